// Every sprite has the frames the game's code counts on: each comparison of `image_index` with a
// number, and each scale by it, found in the compiled game's sources, is listed below with the
// sprites shown while it runs and their image speed, and the packed sprites must reach it.
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "tests/game/player/player_room.h"
#include "tests/test_paths.h"

namespace game_test {
namespace {

namespace fs = std::filesystem;

const fs::path kGameSources = fs::path(DELVANIX_DATA_DIR).parent_path() / "game";

// What a listed comparison needs of the frame numbers image_index runs through (0, speed,
// 2 x speed ... while below the frame count).
enum class ENeed {
    kExceed,  // a frame past the number
    kReach,   // a frame at or past the number
    kExact,   // the number itself, a whole multiple of the speed
    kScale,   // a scale 1 - index / number: it falls to a fifth or less and never below zero
};

struct SUse {
    std::vector<std::string> sprites;  // a name, or "style:<pose variable>" for every style's
    double speed;
    ENeed need;
    double number;
};

struct SSite {
    const char* file;                   // under game/
    std::vector<std::string> compared;  // what the scan finds there, sorted
    std::vector<SUse> uses;             // none where the frame is not a frame count
};

const std::vector<SSite>& Sites() {
    static const std::vector<SSite> sites = {
        {"bosses/tomb_lord.cpp",
         {"< 7", "> 12"},
         {{{"sTombLordAttackL", "sTombLordAttackR"}, 0.5, ENeed::kReach, 7}}},
        {"bosses/ufo.cpp", {"== 16"}, {{{"sUFOBlast"}, 0.5, ENeed::kExact, 16}}},
        {"bosses/yeti_king.cpp",
         {"<= 12", ">= 7"},
         {{{"sYetiKingYellL", "sYetiKingYellR"}, 0.5, ENeed::kReach, 7}}},
        {"character/character_sprite.cpp", {"/ 50"}, {{{"style:sprExit"}, 0.5, ENeed::kScale, 50}}},
        {"characters/damsel_kiss.cpp", {"== 7"}, {{{"style:sprKiss"}, 0.5, ENeed::kExact, 7}}},
        {"characters/damsel_step.cpp",
         {"< 28", "== 4", "== 7", ">= 19"},
         {{{"sSpearsLeft", "sSpearsRight"}, 0.5, ENeed::kReach, 19},
          {{"style:sprKiss"}, 0.5, ENeed::kExact, 7},
          {{"style:sprYell"}, 0.5, ENeed::kExact, 4}}},
        {"creatures/giant_spider.cpp", {">= 5"}, {{{"sGiantSpiderSquirt"}, 0.4, ENeed::kReach, 5}}},
        {"creatures/man_trap.cpp",
         {"== 6", "== 8"},
         {{{"sManTrapSleepL"}, 0.5, ENeed::kExact, 6},
          {{"style:sprEaten", "sManTrapEatCavemanL", "sManTrapEatShopkeeperL"},
           0.5,
           ENeed::kExact,
           8}}},
        {"items/item_cape.cpp", {"/ 42"}, {{{"style:sprExit"}, 0.5, ENeed::kScale, 42}}},
        {"player/player_combat.cpp",
         {"< 1", "< 2", "> 4"},
         {{{"style:sprAttack"}, 1, ENeed::kExceed, 4}}},
        {"player/player_lights.cpp", {"* 16", "<= 3"}, {{{"sExplosion"}, 0.8, ENeed::kReach, 3}}},
        {"player/player_step_hazards.cpp",
         {"< 24", ">= 20"},
         {{{"sSpearsLeft", "sSpearsRight"}, 0.5, ENeed::kReach, 20}}},
        {"scenes/ending_scenery.cpp", {"== 11"}, {{{"sWalDamsel"}, 0.5, ENeed::kExact, 11}}},
        {"terrain/enemy_base_step.cpp",
         {"< 24", ">= 20"},
         {{{"sSpearsLeft", "sSpearsRight"}, 0.5, ENeed::kReach, 20}}},
        // A character lowering itself to hang has its frame set back to 0 on every step.
        {"traps/trap_arrow_probe.cpp", {"> 6"}, {}},
    };
    return sites;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The comparisons of one source with image_index, read directly or through a variable given
// it, as "op number"; a named constant of the file stands for its value.
std::vector<std::string> Comparisons(const std::string& source) {
    // The statements, without comments; only those naming the frame or a variable given it are
    // searched further.
    std::vector<std::string> statements(1);
    std::istringstream lines(source);
    for (std::string line; std::getline(lines, line);)
        for (const char c : line.substr(0, line.find("//")) + "\n") {
            statements.back() += c;
            if (c == ';' || c == '{' || c == '}') statements.emplace_back();
        }
    const std::string read =
        R"(gm::Get(?:Real|On)?\((?:[^()]|\([^()]*\))*"image_index"\)(?:\.Real\(\))?)";
    std::string subject = "(?:" + read;
    std::vector<std::string> names = {"\"image_index\""};
    const std::regex named(R"((\w+)\s*=\s*)" + read);
    std::smatch m;
    for (const std::string& statement : statements)
        if (statement.find(names[0]) != std::string::npos &&
            std::regex_search(statement, m, named)) {
            subject += "|\\b" + m[1].str() + "\\b";
            names.push_back(m[1].str());
        }
    subject += ")";
    std::string text;
    for (const std::string& statement : statements)
        if (std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                return statement.find(name) != std::string::npos;
            }))
            text += statement;
    const std::string number = R"(([\w.]+))";
    const std::map<std::string, std::string> ops = {{"Eq", "=="}, {"Ne", "!="}, {"Gt", ">"},
                                                    {"Ge", ">="}, {"Lt", "<"},  {"Le", "<="}};
    const std::map<std::string, std::string> swapped = {{"==", "=="}, {"!=", "!="}, {">", "<"},
                                                        {">=", "<="}, {"<", ">"},   {"<=", ">="}};
    std::vector<std::string> found;
    auto each = [&](const std::string& pattern, auto take) {
        const std::regex re(pattern);
        for (auto m = std::sregex_iterator(text.begin(), text.end(), re);
             m != std::sregex_iterator(); ++m)
            found.push_back(take(*m));
    };
    each(R"(Real_Compiled(Eq|Ne|Gt|Ge|Lt|Le)\(\s*)" + subject + R"(\s*,\s*)" + number + R"(\s*\))",
         [&](const std::smatch& m) { return ops.at(m[1]) + " " + m[2].str(); });
    each(R"(Real_Compiled(Eq|Ne|Gt|Ge|Lt|Le)\(\s*)" + number + R"(\s*,\s*)" + subject + R"(\s*\))",
         [&](const std::smatch& m) { return swapped.at(ops.at(m[1])) + " " + m[2].str(); });
    // A helper taking an instance, the variable's name and a number: the comparisons by the
    // operator they stand for, a write skipped, any other helper by its own name.
    const std::regex write("Set|Put|Increase|Decrease|Multiply");
    const std::map<std::string, std::string> helpers = {
        {"Equals", "=="}, {"Above", ">"}, {"Below", "<"}};
    each(R"((\w+)\(\s*[^,()]+,\s*"image_index"\s*,\s*)" + number + R"(\s*\))",
         [&](const std::smatch& m) {
             const auto op = helpers.find(m[1]);
             return op != helpers.end() ? op->second + " " + m[2].str()
                                        : m[1].str() + " " + m[2].str();
         });
    each(subject + R"(\s*(==|!=|<=|>=|<|>|/|\*)\s*)" + number,
         [](const std::smatch& m) { return m[1].str() + " " + m[2].str(); });
    each(number + R"(\s*\*\s*)" + subject, [](const std::smatch& m) { return "* " + m[1].str(); });
    std::erase_if(found, [&](const std::string& f) { return std::regex_search(f, write); });
    for (std::string& f : found) {
        const std::string value = f.substr(f.find(' ') + 1);
        if (!std::isdigit(static_cast<unsigned char>(value[0])) &&
            std::regex_search(source, m,
                              std::regex(R"(constexpr \w+ )" + value + R"( = ([\d.]+);)")))
            f = f.substr(0, f.find(' ') + 1) + m[1].str();
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string Describe(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list)
        out += (out.empty() ? "" : ", ") + s;
    return "{" + out + "}";
}

// The frame numbers a sprite of `frames` frames runs through at `speed` meet the need.
bool Meets(int frames, double speed, ENeed need, double number) {
    const double last = std::ceil(frames / speed - 1e-9) * speed - speed;  // below `frames`
    switch (need) {
        case ENeed::kExceed:
            return last > number + 1e-9;
        case ENeed::kReach:
            return last > number - 1e-9;
        case ENeed::kExact: {
            const double steps = number / speed;
            return std::fabs(steps - std::round(steps)) < 1e-9 && number < frames - 1e-9;
        }
        case ENeed::kScale:
            return last >= 0.8 * number - 1e-9 && last <= number + 1e-9;
    }
    return false;
}

const char* const kStyles[] = {"Delvanaut", "damsel", "tunnel", "cube"};

class FramesCountedOn : public PlayerRoom {
protected:
    // A listed sprite, or the sprite every style gives the pose.
    std::vector<std::string> Sprites(const std::string& name) {
        if (name.rfind("style:", 0) != 0) return {name};
        std::vector<std::string> out;
        for (const char* style : kStyles) {
            Run("scrLoadStyle", self_, {style});
            out.push_back(CallText("sprite_get_name", {GetReal(self_, name.substr(6).c_str())}));
        }
        return out;
    }
    int Frames(const std::string& sprite) {
        return int(
            CallReal("sprite_get_number", {CallReal("asset_get_index", {}, sprite.c_str())}));
    }
};

TEST_F(FramesCountedOn, EveryComparisonOfTheFrameInTheGameIsListed) {
    std::map<std::string, std::vector<std::string>> listed;
    for (const SSite& site : Sites())
        listed[site.file] = site.compared;
    int sources = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kGameSources)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string text = ReadFile(entry.path());
        ++sources;
        if (text.find("\"image_index\"") == std::string::npos) continue;
        const std::string file = fs::relative(entry.path(), kGameSources).string();
        const std::vector<std::string> found = Comparisons(text);
        const auto site = listed.find(file);
        if (site == listed.end()) {
            EXPECT_TRUE(found.empty()) << "game/" << file << " compares image_index "
                                       << Describe(found) << ": list its sprites here";
            continue;
        }
        EXPECT_EQ(Describe(found), Describe(site->second))
            << "game/" << file << " compares image_index otherwise than listed";
        listed.erase(site);
    }
    EXPECT_GT(sources, 300);
    for (const auto& [file, compared] : listed)
        ADD_FAILURE() << "game/" << file << " is listed but compares no image_index";
}

TEST_F(FramesCountedOn, EverySpriteReachesTheFramesItsCodeCountsOn) {
    StartRoom();
    std::vector<std::string> short_;
    for (const SSite& site : Sites())
        for (const SUse& use : site.uses)
            for (const std::string& listed : use.sprites)
                for (const std::string& sprite : Sprites(listed)) {
                    const int frames = Frames(sprite);
                    ASSERT_GT(frames, 0) << sprite << " is not a sprite of the game";
                    if (!Meets(frames, use.speed, use.need, use.number))
                        short_.push_back(sprite + " (" + std::to_string(frames) + " frames, " +
                                         site.file + ")");
                }
    std::sort(short_.begin(), short_.end());
    short_.erase(std::unique(short_.begin(), short_.end()), short_.end());
    EXPECT_TRUE(short_.empty()) << "too few frames: " << Describe(short_);
}

TEST(FramesCountedOnNeeds, FrameNumbersAtTheImageSpeed) {
    struct SCase {
        int frames;
        double speed;
        ENeed need;
        double number;
        bool meets;
    } const cases[] = {
        {6, 1, ENeed::kExceed, 4, true},    {5, 1, ENeed::kExceed, 4, false},
        {1, 1, ENeed::kExceed, 4, false},   {5, 1, ENeed::kReach, 4, true},
        {8, 0.5, ENeed::kExact, 7, true},   {7, 0.5, ENeed::kExact, 7, false},
        {20, 0.4, ENeed::kExact, 7, false},  // 7 is no multiple of 0.4
        {6, 0.4, ENeed::kReach, 5, true},   {42, 0.5, ENeed::kScale, 42, true},
        {42, 0.5, ENeed::kScale, 50, true}, {43, 0.5, ENeed::kScale, 42, false},
        {1, 0.5, ENeed::kScale, 42, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Meets(c.frames, c.speed, c.need, c.number), c.meets)
            << c.frames << " frames at " << c.speed << ", need " << int(c.need) << " " << c.number;
}

TEST(FramesCountedOnNeeds, TheScanReadsEachFormOfComparison) {
    const std::string source = R"(
        constexpr double kFrame = 5;
        // Real_CompiledGt(gm::GetReal(self, "image_index"), 99) in a comment
        bool a = Real_CompiledGt(gm::GetReal(self, "image_index"), 4);
        const double frame = gm::GetOn(spears.Int(), "image_index").Real();
        bool b = Real_CompiledGe(frame, kFrame) && Real_CompiledLt(28, frame);
        bool c = Equals(self, "image_index", 7) || gm::GetReal(o, "image_index") == 3;
        bool e = Above(self, "image_index", 2) && Reaches(self, "image_index", 9);
        double d = 1 - gm::GetReal(o, "image_index") / 42 + 16 * frame;
        gm::Set(self, "image_index", 0);
    )";
    EXPECT_EQ(Describe(Comparisons(source)), Describe({"* 16", "/ 42", "== 3", "== 7", "> 2",
                                                       "> 28", "> 4", ">= 5", "Reaches 9"}));
}

}  // namespace
}  // namespace game_test
