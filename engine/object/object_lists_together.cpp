// A batch of instances leaving their objects' lists together, and joining them again: a frozen
// world leaves hundreds of lists a step and comes back to them. A list the batch left whole and
// held in the batch's order is what a later wake of the same batch rebuilds node for node, when
// nothing joined or left it since: the wake takes the list's chain back at once instead. Such a
// list, untouched again until the same batch leaves once more, leaves whole again.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/object/instance_prefetch.h"
#include "engine/object/instance_presence.h"
#include "engine/object/join_stamps.h"
#include "engine/object/object_instance.h"
#include "engine/object/object_table.h"
#include "engine/object/object_type.h"

namespace {

using SInstanceChain = SLinkedList<CObjectInstance>;

// What the last batch to leave together left behind.
struct SLeftBatch {
    bool valid = false;  // left, not yet woken
    bool woken = false;  // woken by the same batch, its whole lists taken back whole
    uint32_t batch = 0;
    uint32_t familyEpoch = 0;
    uint32_t objectsDestroyed = 0;
    std::vector<std::pair<CObjectInstance*, CObjectType*>> left;  // each with the object listing it
    std::vector<CObjectType*> wholeOwn;                           // objects whose own list it left
    std::vector<CObjectType*> wholeFamily;                        // and whose family list
    // The lists it left in part, in the order it left them: (object, the family's list).
    std::vector<std::pair<CObjectType*, bool>> partial;
    // The whole lists' versions once taken back, own lists first.
    std::vector<uint64_t> wokenVersions;
    // The count of object nodes dropped when it left: the same at the wake, the nodes it kept
    // are those of the lists it left whole.
    uint64_t nodesDropped = 0;
};
SLeftBatch g_left;
uint32_t g_batch = 0;

// The join stamps the last wake that took lists back whole gave its batch, in its order, and
// the places in it of those that have left their lists alone since (each at most once: it
// leaves listed under its wake's stamp, and any join after gives it a later one).
struct SWokenStamps {
    uint64_t first = 0;
    uint64_t count = 0;
    std::vector<uint64_t> leftAlone;
};
SWokenStamps g_woken;

SInstanceChain& ListOf(CObjectType* object, bool family) {
    return family ? object->familyInstances : object->instances;
}

// The same instances, listed in the same objects as the record's, through the same family links.
bool SameBatch(const SLeftBatch& record, const std::vector<CObjectInstance*>& instances,
               CObjectType* (*listed)(const CObjectInstance*)) {
    if (record.left.size() != instances.size() || record.familyEpoch != Object_FamilyEpoch() ||
        record.objectsDestroyed != CObjectType::destroyedCount)
        return false;
    for (size_t k = 0; k < instances.size(); ++k) {
        Instance_PrefetchAhead(instances.data(), k, instances.size(),
                               [](CObjectInstance* at) { return &at->object; });
        if (instances[k] != record.left[k].first || listed(instances[k]) != record.left[k].second)
            return false;
    }
    return true;
}

// By object index: the objects up its chain (itself and its parents, as the joins walk it, a
// chain that comes round again included) whose family lists the batch did not leave whole, in
// that order; found with the chain's answer below and kept as long as that is.
std::vector<std::vector<CObjectType*>> g_partialFamilies;

// The object's chain with every family list and its own left whole by the batch.
bool ChainLeftWhole(CObjectType* object, uint32_t batch) {
    if (object->chainCheckedMark != batch) {
        object->chainCheckedMark = batch;
        const auto index = static_cast<size_t>(object->index);
        if (index >= g_partialFamilies.size()) g_partialFamilies.resize(index + 1);
        std::vector<CObjectType*>& partial = g_partialFamilies[index];
        partial.clear();
        int steps = Object_Count() + 1;
        for (CObjectType* up = object; up && steps > 0; up = up->parent, --steps)
            if (up->familyListWholeMark != batch) partial.push_back(up);
        object->chainWhole = object->ownListWholeMark == batch && partial.empty();
    }
    return object->chainWhole;
}

// The family lists to join one by one for an object whose chain was not left whole.
const std::vector<CObjectType*>& PartialFamilies(const CObjectType* object) {
    return g_partialFamilies[static_cast<size_t>(object->index)];
}

uint32_t NewBatch() {
    if (++g_batch == 0) ++g_batch;
    return g_batch;
}

// Every node of a leaving instance leaves the list: a list holds it as often as its chain
// reaches the list, and leaving one by one takes that many. Where the list leaves whole its
// nodes are met in its order, each once: it is in the batch's order if their places rise. Noted
// as left whole in that order, or in part.
void LeaveList(SLeftBatch& record, CObjectType* object, bool family) {
    SInstanceChain& list = ListOf(object, family);
    uint32_t last = 0;
    bool inOrder = true;
    list.RemoveEach([&](const CObjectInstance* value) {
        if (!value->leavingObjectLists) return false;
        inOrder = inOrder && value->leavePosition > last;
        last = value->leavePosition;
        return true;
    });
    if (inOrder && list.ParkedWhole())
        (family ? record.wholeFamily : record.wholeOwn).push_back(object);
    else
        record.partial.emplace_back(object, family);
}

// The lists left whole carry the batch's mark.
void MarkWhole(const SLeftBatch& record) {
    for (CObjectType* object : record.wholeOwn)
        object->ownListWholeMark = record.batch;
    for (CObjectType* object : record.wholeFamily)
        object->familyListWholeMark = record.batch;
}

// A freeze after a wake that took lists back whole, of a batch that differs from the woken one
// (instances made, destroyed or changed since): a list taken back whole and neither joined nor
// left since holds woken instances alone, in their stamps' order. Where those leaving leave in
// their stamps' order, such a list leaves whole in the batch's order, as its walk would find,
// unless it holds a woken instance that stays (one destroyed and not yet removed): the lists
// changed since and those of each staying one lose their whole marks, the others keep them.
// Answers whether the order holds.
bool WokenWholeListsLeaveWhole(SLeftBatch& record, const std::vector<CObjectInstance*>& leaving) {
    if (record.familyEpoch != Object_FamilyEpoch() ||
        record.objectsDestroyed != CObjectType::destroyedCount)
        return false;
    const std::vector<uint64_t>& leftAlone = g_woken.leftAlone;
    // A woken one neither leaving now nor gone alone since is still listed where the wake put
    // it, so still alive: its lists are walked.
    const auto stayingFrom = [&](uint64_t from, uint64_t to) {
        for (uint64_t place = from; place < to; ++place) {
            if (std::find(leftAlone.begin(), leftAlone.end(), place) != leftAlone.end()) continue;
            CObjectType* object = record.left[place].first->ListedIn();
            if (!object) return false;
            object->ownListWholeMark = 0;
            int steps = Object_Count() + 1;
            for (CObjectType* up = object; up && steps > 0; up = up->parent, --steps)
                up->familyListWholeMark = 0;
        }
        return true;
    };
    uint64_t next = 0;  // the first place not yet met
    for (const CObjectInstance* at : leaving) {
        if (!at->ListedIn()) return false;
        const uint64_t place = at->JoinStamp() - g_woken.first;
        if (place >= g_woken.count) continue;  // joined since the wake
        if (place < next || !stayingFrom(next, place)) return false;
        next = place + 1;
    }
    if (!stayingFrom(next, g_woken.count)) return false;
    size_t version = 0;
    for (CObjectType* object : record.wholeOwn)
        if (object->instances.version != record.wokenVersions[version++])
            object->ownListWholeMark = 0;
    for (CObjectType* object : record.wholeFamily)
        if (object->familyInstances.version != record.wokenVersions[version++])
            object->familyListWholeMark = 0;
    return true;
}

}  // namespace

// The batch the last wake brought back whole leaves again, its whole lists untouched since:
// they leave whole as they are, the others as ever (and are left whole from now on where they
// leave whole in the batch's order, as those the wake joined afresh do).
bool CObjectInstance::LeaveAsWoken(const std::vector<CObjectInstance*>& leaving) {
    SLeftBatch& record = g_left;
    if (!SameBatch(record, leaving, [](const CObjectInstance* at) { return at->listedIn_; }))
        return false;
    size_t version = 0;
    for (CObjectType* object : record.wholeOwn)
        if (object->instances.version != record.wokenVersions[version++]) return false;
    for (CObjectType* object : record.wholeFamily)
        if (object->familyInstances.version != record.wokenVersions[version++]) return false;
    // Only the walks of the lists left in part read the leaving marks.
    const bool walks = !record.partial.empty();
    uint32_t position = 0;
    for (size_t k = 0; walks && k < leaving.size(); ++k) {
        leaving[k]->leavingObjectLists = true;
        leaving[k]->leavePosition = ++position;
    }
    for (CObjectType* object : record.wholeOwn)
        object->instances.ParkWhole();
    for (CObjectType* object : record.wholeFamily)
        object->familyInstances.ParkWhole();
    static std::vector<std::pair<CObjectType*, bool>> partial;
    partial.swap(record.partial);
    record.partial.clear();
    const size_t whole = record.wholeOwn.size() + record.wholeFamily.size();
    for (const auto& [object, family] : partial)
        LeaveList(record, object, family);
    if (walks) {
        ForgetLeaving(leaving);
    } else {
        for (size_t k = 0; k < leaving.size(); ++k) {
            Instance_PrefetchAhead(leaving.data(), k, leaving.size(),
                                   [](CObjectInstance* at) { return &at->object; });
            leaving[k]->listedIn_ = nullptr;
        }
    }
    if (record.wholeOwn.size() + record.wholeFamily.size() != whole) {
        record.batch = NewBatch();  // the chains' answers change
        MarkWhole(record);
    }
    record.nodesDropped = JoinStamps_NodesDropped();
    record.valid = true;
    return true;
}

void JoinStamps_NoteLeftAlone(uint64_t joinStamp) {
    const uint64_t place = joinStamp - g_woken.first;
    if (place < g_woken.count) g_woken.leftAlone.push_back(place);
}

void CObjectInstance::ForgetLeaving(const std::vector<CObjectInstance*>& leaving) {
    for (size_t k = 0; k < leaving.size(); ++k) {
        Instance_PrefetchAhead(leaving.data(), k, leaving.size(),
                               [](CObjectInstance* at) { return at; });
        Instance_PrefetchAhead(leaving.data(), k, leaving.size(),
                               [](CObjectInstance* at) { return &at->object; });
        CObjectInstance* at = leaving[k];
        at->leavingObjectLists = false;
        at->leavePosition = 0;
        at->listedIn_ = nullptr;
    }
}

void CObjectInstance::LeaveObjectListsTogether(const std::vector<CObjectInstance*>& leaving) {
    SLeftBatch& record = g_left;
    if (leaving.empty()) return;
    const bool woken = std::exchange(record.woken, false);
    if (woken && LeaveAsWoken(leaving)) return;
    // Lists taken back whole by the wake, still whole: they leave without a walk.
    const uint32_t keptWhole =
        woken && WokenWholeListsLeaveWhole(record, leaving) ? record.batch : 0;
    // Kept between calls so that a freeze allocates nothing once it has grown.
    static std::vector<std::pair<CObjectType*, bool>> lists;
    const uint32_t batch = NewBatch();
    record.left.clear();
    record.wholeOwn.clear();
    record.wholeFamily.clear();
    record.partial.clear();
    lists.clear();
    bool allListed = true;
    uint32_t position = 0;
    for (size_t k = 0; k < leaving.size(); ++k) {
        Instance_PrefetchAhead(leaving.data(), k, leaving.size(),
                               [](CObjectInstance* at) { return &at->object; });
        CObjectInstance* at = leaving[k];
        CObjectType* object = at->listedIn_;
        record.left.emplace_back(at, object);
        if (!object) {
            allListed = false;
            continue;
        }
        at->leavePosition = ++position;
        if (object->ownListLeaveMark != batch) {
            object->ownListLeaveMark = batch;
            lists.emplace_back(object, false);
        }
        // Above a marked one all are marked: its walk went up from there already (and a chain
        // that comes round again stops where it started).
        for (CObjectType* up = object; up && up->familyListLeaveMark != batch; up = up->parent) {
            up->familyListLeaveMark = batch;
            lists.emplace_back(up, true);
        }
        at->leavingObjectLists = true;
    }
    for (const auto& [object, family] : lists) {
        if (keptWhole != 0 &&
            (family ? object->familyListWholeMark : object->ownListWholeMark) == keptWhole) {
            ListOf(object, family).ParkWhole();
            (family ? record.wholeFamily : record.wholeOwn).push_back(object);
        } else {
            LeaveList(record, object, family);
        }
    }
    ForgetLeaving(leaving);
    record.batch = batch;
    MarkWhole(record);
    record.valid = allListed;
    record.woken = false;
    record.familyEpoch = Object_FamilyEpoch();
    record.objectsDestroyed = CObjectType::destroyedCount;
    record.nodesDropped = JoinStamps_NodesDropped();
}

void CObjectInstance::JoinObjectListsTogether(const std::vector<CObjectInstance*>& joining) {
    SLeftBatch& record = g_left;
    record.woken = false;
    // The same instances in the same order, to the objects they left, joined nowhere since; no
    // list left whole joined or left since.
    bool same = std::exchange(record.valid, false) &&
                SameBatch(record, joining, [](const CObjectInstance* at) {
                    return at->listedIn_ ? nullptr : at->object;
                });
    for (size_t k = 0; same && k < record.wholeOwn.size(); ++k)
        same = record.wholeOwn[k]->instances.ParkedWhole();
    for (size_t k = 0; same && k < record.wholeFamily.size(); ++k)
        same = record.wholeFamily[k]->familyInstances.ParkedWhole();
    if (!same) {
        for (CObjectInstance* at : joining)
            at->JoinObjectLists(at->object);
        return;
    }
    const uint32_t batch = record.batch;
    // The joins take their stamps in turn, as one by one they would.
    uint64_t stamp = JoinStamps_Take(joining.size());
    // No reader clears a presence mark during the joins: a run of one object's instances sets
    // it once.
    const CObjectType* noted = nullptr;
    CObjectInstance* const* const each = joining.data();
    const size_t count = joining.size();
    for (size_t k = 0; k < count; ++k) {
        // A run of those whose chains are known to be left whole: listed and stamped alone.
        for (; k < count; ++k) {
            Instance_PrefetchAhead(each, k, count, [](CObjectInstance* at) { return &at->object; });
            CObjectInstance* at = each[k];
            CObjectType* object = at->object;
            if (object->chainCheckedMark != batch || !object->chainWhole) break;
            at->listedIn_ = object;
            at->joinStamp_ = stamp + k;
        }
        if (k == count) break;
        CObjectInstance* at = each[k];
        CObjectType* object = at->object;
        if (!ChainLeftWhole(object, batch)) {
            // The lists not taken back whole are joined as AddInstance joins them.
            if (object != noted) Object_NoteInstanceJoined(object->index);
            noted = object;
            if (object->ownListWholeMark != batch) at->objectNode_ = object->instances.Append(at);
            for (CObjectType* up : PartialFamilies(object))
                up->familyInstances.Append(at);
        }
        at->listedIn_ = object;
        at->joinStamp_ = stamp + k;
    }
    stamp += count;
    g_woken.first = stamp - joining.size();
    g_woken.count = joining.size();
    g_woken.leftAlone.clear();
    record.wokenVersions.clear();
    // Each instance of a list taken back whole kept its node there while it was away.
    const bool nodesKept = record.nodesDropped == JoinStamps_NodesDropped();
    for (CObjectType* object : record.wholeOwn) {
        Object_NoteInstanceJoined(object->index);
        object->instances.TakeParkedWhole();
        for (SLinkedNode<CObjectInstance>* node = nodesKept ? nullptr : object->instances.first;
             node; node = node->next)
            node->value->objectNode_ = node;
        record.wokenVersions.push_back(object->instances.version);
    }
    for (CObjectType* object : record.wholeFamily) {
        object->familyInstances.TakeParkedWhole();
        record.wokenVersions.push_back(object->familyInstances.version);
    }
    record.woken = true;
}
