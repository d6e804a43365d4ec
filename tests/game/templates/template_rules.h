// The rules every area's template sets keep: the checks one template must pass, the rule tables
// of the seven areas, and a validator that names the set and number of each bad string.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/game/templates/template_catalogue.h"

namespace template_rules {

using template_catalogue::Area;
using template_catalogue::Entry;

// What is wrong with one template, or "" when nothing is. The area is the one being checked,
// so that derived templates compare with its other entries.
using Check = std::function<std::string(const Area& area, const std::string& text)>;
// A rule over a whole set, for what one of its templates must hold.
using SetCheck = std::function<std::string(const Area& area, const std::vector<const Entry*>&)>;

struct Rule {
    std::string set;  // without the area's name: "drop"
    int from, to;     // the numbers it covers
    Check check;
};

struct SetRule {
    std::string set;
    SetCheck check;
};

struct AreaRules {
    std::map<std::string, int> sizes;  // set name → number of entries
    std::vector<Rule> rules;
    std::vector<SetRule> setRules;
};

const AreaRules& RulesFor(const std::string& area);

// Every fault of every template of the area, each message naming its set and number.
std::vector<std::string> Validate(const Area& area);

// The door codes an entrance or exit template may hold: exactly one "8" in most, the door
// "9" itself in the few whose door is written into the template.
bool IsDoorTemplate(const Entry& entry);

}  // namespace template_rules
