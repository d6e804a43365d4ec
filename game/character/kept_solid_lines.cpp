#include "game/character/kept_solid_lines.h"

#include <vector>

#include "engine/room/family_version.h"
#include "game/resource_index.h"

// An item asks up to six lines a step (four sides, the floor a pixel up, a push-out).
constexpr int kLines = 6;

struct SKeptLines {
    const CObjectInstance* self = nullptr;
    uint64_t version = 0;
    int count = 0, next = 0;
    SProbeLine lines[kLines] = {};
    bool found[kLines] = {};
};

namespace {

// Instances share the slots by their address: one that takes another's slot puts its answers
// out (they are asked again), which keeps the look-up a few instructions.
constexpr int kSlotShift = 11;

SKeptLines& SlotOf(const CObjectInstance* self) {
    static std::vector<SKeptLines> slots(size_t{1} << kSlotShift);
    const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(self));
    return slots[(bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotShift)];
}

uint64_t Version() {
    FamilyVersion_Watch(res::object::oSolid);
    return FamilyVersion_Current();
}

}  // namespace

CKeptSolidLines::CKeptSolidLines(const CObjectInstance* self)
    : self_(self), version_(Version()), kept_(&SlotOf(self)) {}

bool CKeptSolidLines::Find(const SProbeLine& line, bool* found) const {
    if (version_ == 0 || kept_->self != self_ || kept_->version != version_) return false;
    for (int k = 0; k < kept_->count; ++k) {
        if (kept_->lines[k] == line) {
            *found = kept_->found[k];
            return true;
        }
    }
    return false;
}

void CKeptSolidLines::Keep(const SProbeLine& line, bool found) {
    if (version_ == 0) return;
    if (kept_->self != self_ || kept_->version != version_) {
        kept_->self = self_;
        kept_->version = version_;
        kept_->count = kept_->next = 0;
    }
    const int k = kept_->count < kLines ? kept_->count++ : kept_->next;
    kept_->next = (k + 1) % kLines;
    kept_->lines[k] = line;
    kept_->found[k] = found;
}
