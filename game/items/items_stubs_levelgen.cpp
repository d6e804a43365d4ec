// The shop weapons' Creates the level generator's stock and random items rely on, standing in
// until the items package replaces them: each names itself, sets its price and its sale text.
#include <iterator>
#include <string>
#include <utility>

#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

struct SArticle {
    const char* event;
    const char* type;
    double cost;
    const char* shopDesc;
};

constexpr SArticle kArticles[] = {
    {"qvs_Object_oMattock_Create_0", "Mattock", 8000, ""},
    {"qvs_Object_oMachete_Create_0", "Machete", 7000, ""},
    {"qvs_Object_oBow_Create_0", "Bow", 1000, "BOW AND ARROWS"},
    {"qvs_Object_oTeleporter_Create_0", "Teleporter", 10000, ""},
};

// The sale text the article offers before any level's price rise.
void Name(CObjectInstance* self, const SArticle& a) {
    gm::Set(self, "type", a.type);
    gm::Set(self, "cost", a.cost);
    gm::Set(self, "shopDesc", a.shopDesc);
    gm::Set(self, "forSale", 0);
    std::string message = a.shopDesc;
    if (message.empty())
        message = std::string("A ") + gm::Call(self, self, "string_upper", {a.type}).Text();
    message += " FOR $" + gm::Value(a.cost).Str() + ".";
    gm::Set(self, "buyMessage", message);
}

template <size_t K>
void ArticleCreate(CObjectInstance* self, CObjectInstance*) {
    Name(self, kArticles[K]);
}

template <size_t... K>
void RegisterArticles(CGameCodeTable& table, std::index_sequence<K...>) {
    (table.AddEvent(kArticles[K].event, ArticleCreate<K>), ...);
}

}  // namespace

void Items_RegisterStubsLevelgen(CGameCodeTable& table) {
    RegisterArticles(table, std::make_index_sequence<std::size(kArticles)>());
}
