// Conversion between ds_maps (with their marked lists and maps) and json-c objects.
#include "engine/support/ds_json.h"

#include <json-c/json.h>

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/code/value_rules.h"
#include "engine/code/vm_array.h"
#include "engine/support/ds_list.h"
#include "engine/support/ds_map.h"
#include "engine/support/ds_tables.h"

namespace {

// Builds a json-c tree by recursion: Value picks the JSON form of one script value, and Map and
// List walk a container and call Value for each entry. A returned object belongs to the caller,
// which hands it to its parent. A null pointer stands for a JSON null.
struct SEncoder {
    bool exactReals;
    std::vector<const void*> path;  // containers being written: a cycle of marks gives null

    json_object* Double(double x) const {
        // NaN and the infinities have no decimal digits to format, so json-c chooses their text.
        if (!std::isfinite(x)) return json_object_new_double(x);
        // Six decimals of the largest reals take over 300 characters: a shorter text would cut
        // the number, and what was read back would be another number.
        char text[400];
        // 0.1 becomes "0.100000", or "0.10000000000000001" with exactReals. The largest real needs
        // a sign, 309 digits, a point, six decimals and the closing zero, 318 characters, which
        // fits.
        std::snprintf(text, sizeof text, exactReals ? "%.17g" : "%lf", x);
        // json-c keeps this text beside the number and writes it out unchanged.
        return json_object_new_double_s(x, text);
    }

    bool Enter(const void* container) {
        // Only containers still open are on the path, so a list marked twice side by side is
        // written twice; only one that lies inside itself is refused.
        for (const void* p : path)
            if (p == container) return false;
        path.push_back(container);
        return true;
    }

    json_object* Value(const VMValue* v) {
        // Marks are tested before the switch because a marked kind has extra bits and matches no
        // plain case. The real holds the container's index, and an index that names nothing gives
        // null.
        if (v->kind & KIND_MARK_MAP) {
            const CDS_KeyMap* map = DS_GetMap(Real_ToInt64(v->real));
            return map ? Map(*map) : nullptr;
        }
        if (v->kind & KIND_MARK_LIST) {
            const CDS_List* list = DS_GetList(Real_ToInt64(v->real));
            return list ? List(*list) : nullptr;
        }
        switch (v->kind) {
            case KIND_REAL:
                return Double(v->real);
            case KIND_STRING:
                return json_object_new_string(v->str ? v->str : "");
            case KIND_ARRAY: {
                json_object* array = json_object_new_array();
                // Rows are joined into one flat array: rows of 2 and 3 elements give 5 values. A
                // null array gives an empty one.
                for (int32_t r = 0; v->arr && r < v->arr->rowCount; ++r)
                    for (int32_t c = 0; c < v->arr->rows[r].length; ++c)
                        json_object_array_add(array, Value(&v->arr->rows[r].elements[c]));
                return array;
            }
            case KIND_UNDEFINED:
                return json_object_new_object();
            default:
                return nullptr;
        }
    }

    json_object* Map(const CDS_KeyMap& map) {
        // A refused Enter has pushed nothing, so this return must not pop.
        if (!Enter(&map)) return nullptr;
        json_object* object = json_object_new_object();
        map.ForEach([&](const SMapEntry& e) {
            std::string name;
            // JSON names are texts, so a real key is written as a whole number. Key 1 and key "1"
            // therefore both become "1", which is why a name may already be there.
            if (e.key.kind == KIND_STRING) {
                name = e.key.str ? e.key.str : "";
            } else if (e.key.kind == KIND_REAL) {
                char text[32];
                std::snprintf(text, sizeof text, "%" PRId64, Real_ToInt64(e.key.real));
                name = text;
            } else {
                return;  // keys of other kinds have no name
            }
            // A later equal name replaces the earlier one and takes the later place.
            json_object_object_del(object, name.c_str());
            // The object takes over the reference to the value.
            json_object_object_add(object, name.c_str(), Value(&e.value));
        });
        // Nested calls have removed their own entries by now, so the last one is this map.
        path.pop_back();
        return object;
    }

    json_object* List(const CDS_List& list) {
        if (!Enter(&list)) return nullptr;
        json_object* array = json_object_new_array();
        for (int32_t i = 0; i < list.Size(); ++i)
            json_object_array_add(array, Value(list.GetItem(i)));
        path.pop_back();
        return array;
    }
};

// Declared ahead because ToValue and the two fillers call each other.
void FillMap(CDS_KeyMap* map, json_object* object);
void FillList(CDS_List* list, json_object* array);

// The script value of a JSON value; nested objects and arrays become owned containers.
void ToValue(json_object* json, VMValue* out) {
    switch (json_object_get_type(json)) {
        case json_type_object: {
            auto* map = new CDS_KeyMap();
            // The map is filled before it gets its slot, so nested containers are registered
            // before the one that holds them.
            FillMap(map, json);
            VMValue_SetReal(out, DS_NewMapSlot(map));
            // The mark is added to the real that holds the index; the encoder and DS_DestroyMarked
            // recognise a nested container by it.
            out->kind |= KIND_MARK_MAP;
            return;
        }
        case json_type_array: {
            auto* list = new CDS_List();
            FillList(list, json);
            VMValue_SetReal(out, DS_NewListSlot(list));
            out->kind |= KIND_MARK_LIST;
            return;
        }
        case json_type_boolean:
            VMValue_SetReal(out, json_object_get_boolean(json) ? 1 : 0);
            return;
        case json_type_double:
            VMValue_SetReal(out, json_object_get_double(json));
            return;
        case json_type_int: {
            // 64 bits (and unsigned beyond them), never cut to 32: 3000000000 stays exact.
            const int64_t whole = json_object_get_int64(json);
            // json-c caps the signed read at INT64_MAX for larger numbers, so that value triggers
            // a second, unsigned read. 18446744073709551615 then becomes about 1.8e19 and not
            // 9.2e18.
            VMValue_SetReal(out, whole == INT64_MAX
                                     ? static_cast<double>(json_object_get_uint64(json))
                                     : static_cast<double>(whole));
            return;
        }
        case json_type_string:
            VMValue_SetString(out, json_object_get_string(json));
            return;
        default:
            // A null inside an array arrives here and becomes 0, which keeps later positions in
            // place: [1,null,3] gives 1, 0, 3.
            VMValue_SetReal(out, 0.0);
            return;
    }
}

void FillMap(CDS_KeyMap* map, json_object* object) {
    json_object_object_foreach(object, name, member) {
        if (member == nullptr) continue;  // null members are left out
        VMValue key, value;
        VMValue_SetString(&key, name);
        ToValue(member, &value);
        // If the map refuses the entry, nothing else knows the index of a container just built for
        // it, so that container is destroyed here.
        if (!map->Add(&key, &value)) DS_DestroyMarked(&value);
        VMValue_Free(&key);
        VMValue_Free(&value);
    }
}

void FillList(CDS_List* list, json_object* array) {
    const size_t length = json_object_array_length(array);
    for (size_t i = 0; i < length; ++i) {
        VMValue value;
        ToValue(json_object_array_get_idx(array, i), &value);
        list->Add(&value);
        VMValue_Free(&value);
    }
}

}  // namespace

bool Json_EncodeMapToString(int mapIndex, std::string* out, bool exactReals) {
    out->clear();
    const CDS_KeyMap* map = DS_GetMap(mapIndex);
    if (!map) return false;
    SEncoder encoder{exactReals, {}};
    // The path is empty at this point, so Enter cannot refuse and the object is not null.
    json_object* object = encoder.Map(*map);
    *out = json_object_to_json_string(object);
    // The text belongs to the object, so it had to be copied into out before this release.
    json_object_put(object);
    return true;
}

int Json_DecodeIntoMap(const char* text, int mapIndex) {
    // A null text is parsed as an empty one and ends in the parse error result.
    json_object* parsed = json_tokener_parse(text ? text : "");
    if (parsed == nullptr) return -1;
    int result = -1;
    if (json_object_get_type(parsed) == json_type_object) {
        if (mapIndex < 0) {
            auto* map = new CDS_KeyMap();
            FillMap(map, parsed);
            result = DS_NewMapSlot(map);
        } else if (CDS_KeyMap* map = DS_GetMap(mapIndex)) {
            FillMap(map, parsed);
        }
    }
    // Reached by each path that got a parsed value, also when its top value was no object.
    json_object_put(parsed);
    return result;
}
