// The shop articles' Creates the level generator's stock and random items rely on, standing in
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
    {"qvs_Object_oBombBag_Create_0", "Bomb Bag", 2500, "A BAG OF 3 BOMBS"},
    {"qvs_Object_oBombBox_Create_0", "Bomb Box", 10000, "A BOX OF 12 BOMBS"},
    {"qvs_Object_oPaste_Create_0", "Paste", 3000, "BOMB PASTE"},
    {"qvs_Object_oRopePile_Create_0", "Rope Pile", 2500, ""},
    {"qvs_Object_oParaPickup_Create_0", "Parachute", 2000, ""},
    {"qvs_Object_oCompass_Create_0", "Compass", 3000, ""},
    {"qvs_Object_oSpringShoes_Create_0", "Spring Shoes", 5000, "SPRINGY SHOES"},
    {"qvs_Object_oSpikeShoes_Create_0", "Spike Shoes", 4000, ""},
    {"qvs_Object_oSpectacles_Create_0", "Spectacles", 8000, ""},
    {"qvs_Object_oGloves_Create_0", "Gloves", 8000, "CLIMBING GLOVES"},
    {"qvs_Object_oMitt_Create_0", "Mitt", 4000, "PITCHER'S MITT"},
    {"qvs_Object_oCapePickup_Create_0", "Cape", 12000, ""},
    {"qvs_Object_oJetpack_Create_0", "Jetpack", 20000, ""},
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
