// The loose gold and gems: their kind, box and worth, the gems' delay before they can be
// collected, and the big gems turning into diamonds where a ghost touches them.
#include "game/resource_index.h"
#include "game/shared/game_code.h"
#include "game/shared/runtime.h"

namespace {

namespace obj = res::object;

struct Box {
    double left, top, right, bottom;
};
constexpr Box kSmall{-2, -2, 2, 2}, kBig{-4, -4, 4, 4};

// The treasure base's defaults, then the kind, the activity and the box.
void Begin(CObjectInstance* self, CObjectInstance* other, const char* type, Box box) {
    gm::Call(self, other, "event_inherited");
    gm::Set(self, "type", type);
    gm::Script(self, other, res::script::makeActive);
    gm::Script(self, other, res::script::setCollisionBounds,
               {box.left, box.top, box.right, box.bottom});
}

// Gold is collectable from the step it appears.
template <const char* Type, const Box& B, int Value>
void GoldCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, Type, B);
    gm::Set(self, "value", Value);
    gm::Set(self, "canCollect", 1);
}

// A gem waits 20 steps; the small ones leave the base's canCollect as it is.
template <const char* Type, const Box& B, int Value, bool Big>
void GemCreate(CObjectInstance* self, CObjectInstance* other) {
    Begin(self, other, Type, B);
    if (Big) gm::Set(self, "canCollect", 0);
    gm::Set(self, "alarm", 20, 0);
    gm::Set(self, "value", Value);
}

void Collectable(CObjectInstance* self, CObjectInstance*) {
    gm::Set(self, "canCollect", 1);
}

// A gem still in its block is left as it is.
void BecomeDiamond(CObjectInstance* self, CObjectInstance* other) {
    const double x = gm::GetReal(self, "x"), y = gm::GetReal(self, "y");
    if (gm::Call(self, other, "position_meeting", {x, y, obj::oSolid}).Truth()) return;
    gm::Call(self, other, "instance_create", {x, y, obj::oDiamond});
    gm::Call(self, other, "instance_destroy");
}

constexpr char kChunk[] = "Gold Chunk", kNugget[] = "Gold Nugget", kBar[] = "Gold Bar",
               kBars[] = "Gold Bars", kEmerald[] = "Emerald", kEmeraldBig[] = "Big Emerald",
               kSapphire[] = "Sapphire", kSapphireBig[] = "Big Sapphire", kRuby[] = "Ruby",
               kRubyBig[] = "Big Ruby", kDiamond[] = "Diamond";
constexpr Box kBarBox{-4, -2, 4, 4}, kBarsBox{-7, -3, 7, 8};

}  // namespace

void Items_RegisterTreasure(CGameCodeTable& table) {
    table.AddEvent("qvs_Object_oGoldChunk_Create_0", GoldCreate<kChunk, kSmall, 100>);
    table.AddEvent("qvs_Object_oGoldNugget_Create_0", GoldCreate<kNugget, kBig, 500>);
    table.AddEvent("qvs_Object_oGoldNugget_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oGoldBar_Create_0", GoldCreate<kBar, kBarBox, 500>);
    table.AddEvent("qvs_Object_oGoldBars_Create_0", GoldCreate<kBars, kBarsBox, 1000>);
    table.AddEvent("qvs_Object_oEmerald_Create_0", GemCreate<kEmerald, kSmall, 200, false>);
    table.AddEvent("qvs_Object_oEmeraldBig_Create_0", GemCreate<kEmeraldBig, kBig, 800, true>);
    table.AddEvent("qvs_Object_oSapphire_Create_0", GemCreate<kSapphire, kSmall, 300, false>);
    table.AddEvent("qvs_Object_oSapphireBig_Create_0", GemCreate<kSapphireBig, kBig, 1200, true>);
    table.AddEvent("qvs_Object_oRuby_Create_0", GemCreate<kRuby, kSmall, 400, false>);
    table.AddEvent("qvs_Object_oRubyBig_Create_0", GemCreate<kRubyBig, kBig, 1600, true>);
    table.AddEvent("qvs_Object_oDiamond_Create_0", GemCreate<kDiamond, kBig, 5000, true>);
    table.AddEvent("qvs_Object_oEmerald_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oEmeraldBig_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oSapphire_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oSapphireBig_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oRuby_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oRubyBig_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oDiamond_Alarm_0", Collectable);
    table.AddEvent("qvs_Object_oEmeraldBig_Collision_19", BecomeDiamond);
    table.AddEvent("qvs_Object_oSapphireBig_Collision_19", BecomeDiamond);
    table.AddEvent("qvs_Object_oRubyBig_Collision_19", BecomeDiamond);
}
