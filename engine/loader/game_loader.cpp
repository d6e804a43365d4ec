// The loader steps of start-up and shut-down: finding and copying the game data, options.ini,
// the debug side file, the chunk walk and the preparation chain.
#include "engine/loader/game_loader.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/base/exit_codes.h"
#include "engine/base/game_options.h"
#include "engine/base/program_paths.h"
#include "engine/code/code_compiled.h"
#include "engine/host/paths.h"
#include "engine/loader/game_data.h"
#include "engine/loader/loader_services.h"
#include "engine/platform/console_log.h"
#include "engine/support/ini_file.h"

namespace {

DescriptorSource g_descriptorSource = nullptr;
std::string g_returnGamePath;

TConsole& Log() {
    return RunnerConsole();
}

std::string ExecutablePath() {
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// A file read whole, or why it could not be.
struct SWholeFile {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
    std::string failure;  // empty when read
};

// The data must open with a FORM head whose body length accounts for the file exactly; both
// are checked before the file is read, so a huge file that is not game data, or only claims
// to be small, is never taken into memory.
std::string FormHeadMismatch(std::ifstream& file, uint64_t fileSize) {
    uint8_t head[8] = {};
    if (fileSize < sizeof head || !file.read(reinterpret_cast<char*>(head), sizeof head))
        return "damaged: " + std::to_string(fileSize) + " bytes hold no FORM head";
    file.seekg(0);
    if (std::memcmp(head, "FORM", 4) != 0) return "damaged: its head is not FORM";
    const uint64_t body = uint64_t(head[4]) | uint64_t(head[5]) << 8 | uint64_t(head[6]) << 16 |
                          uint64_t(head[7]) << 24;
    if (body + 8 == fileSize) return std::string();
    return "damaged: its FORM head gives " + std::to_string(body + 8) + " bytes, the file holds " +
           std::to_string(fileSize);
}

// Only a regular file is read: a folder, a device or a pipe is refused without being opened.
SWholeFile ReadWholeFile(const std::string& path, bool checkFormHead) {
    SWholeFile out;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        out.failure = "missing";
        return out;
    }
    if (!std::filesystem::is_regular_file(status)) {
        out.failure = "not a regular file";
        return out;
    }
    const uintmax_t length = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        out.failure = "unreadable";
        return out;
    }
    if (checkFormHead) {
        out.failure = FormHeadMismatch(file, length);
        if (!out.failure.empty()) return out;
    }
    if (length > std::numeric_limits<size_t>::max() / 2) {
        out.failure = "damaged: too large";
        return out;
    }
    out.data = std::make_unique<uint8_t[]>(length ? size_t(length) : 1);
    if (!file.read(reinterpret_cast<char*>(out.data.get()), std::streamsize(length))) {
        out.data.reset();
        out.failure = "unreadable";
        return out;
    }
    out.size = size_t(length);
    return out;
}

// A game that is not at its path is looked for in the save area under its file name, which
// must stay inside the save area. When it is not there either (or no game name, and so no save
// area, is known yet) the path stays as given, so a failure names what was asked for.
std::string SaveAreaGamePath(const std::string& path) {
    const std::optional<std::string> saveArea = GetSavePrePend();
    if (!saveArea) return path;
    const size_t cut = path.find_last_of("/\\");
    const std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    const std::optional<std::string> saved = host::ResolveInside(*saveArea, name);
    return saved && IsRegularFile(*saved) ? *saved : path;
}

// The failure line as it always reads, then why on a line of its own.
void LogLoadFailure(const std::string& path, const std::string& reason) {
    Log().Output("FAILED to load File %s\n", path.c_str());
    Log().Output("  %s\n", reason.c_str());
}

void FatalNoGame(const std::string& path) {
    char text[1024];
    std::snprintf(text, sizeof text, "Unable to find game!!: %s", path.c_str());
    Loader_Services().showMessage(text);
    Loader_Services().exitProcess(exit_code::kNoGame);
}

// options.ini beside the game: everything from the last separator on becomes "/options.ini".
void LoadOptionsFile(SLoaderState& s) {
    size_t cut = s.gamePath.rfind('/');
    if (cut == std::string::npos) cut = s.gamePath.rfind('\\');
    if (cut == std::string::npos) return;
    s.optionsPath = s.gamePath.substr(0, cut) + "/options.ini";
    Log().Output("Checking if INIFile %s Exists\n", s.optionsPath.c_str());
    if (!IsRegularFile(s.optionsPath)) {
        Log().Output("!!!!No INI File %s\n", s.optionsPath.c_str());
        return;
    }
    s.options = std::make_unique<IniFile>(s.optionsPath, true);
    ReadOptionsIni(*s.options);
}

// The debug side file: the game path with its extension replaced by ".zqdebug".
void LoadSideFile(SLoaderState& s) {
    const size_t dot = s.gamePath.rfind('.');
    if (dot == std::string::npos) return;
    s.sideFilePath = s.gamePath.substr(0, dot) + ".zqdebug";
    if (!IsRegularFile(s.sideFilePath)) return;
    SWholeFile side = ReadWholeFile(s.sideFilePath, false);
    if (!side.data) return;
    s.sideFile.data = std::move(side.data);
    s.sideFile.size = side.size;
    ReadDebugSideFile(s.sideFile);
    const SDebugSideFile& f = s.sideFile;
    Code_SetDebugSide({f.data.get(), f.size, f.dbgi, f.dbgiCount, f.scpt, f.scptCount});
}

}  // namespace

SRunnerSwitches& Loader_Switches() {
    static SRunnerSwitches switches;
    return switches;
}

SLoaderState& Loader_State() {
    static SLoaderState state;
    return state;
}

CompiledGameDescriptor* Loader_Descriptor() {
    return Loader_State().descriptor.get();
}
const std::string& Loader_ReturnGamePath() {
    return g_returnGamePath;
}
void Loader_SetDescriptorSource(DescriptorSource source) {
    g_descriptorSource = source;
}

void Loader_ResetProcessPaths() {
    Paths_ForgetProgramDirectory();
    g_returnGamePath.clear();
}

void ReadOptionsIni(const IniFile& ini) {
    SRunnerSwitches& sw = Loader_Switches();
    sw.orientations[0] = ini.ReadInt("DEFAULT", "OrientLandscape", 1);
    sw.orientations[1] = ini.ReadInt("DEFAULT", "OrientPortrait", 1);
    sw.orientations[2] = ini.ReadInt("DEFAULT", "OrientLandscapeFlipped", 1);
    sw.orientations[3] = ini.ReadInt("DEFAULT", "OrientPortraitFlipped", 1);
    // Debug and Trace change the switches only when present.
    if (ini.FindKey("DEFAULT", "Debug")) {
        sw.debugMode = ini.ReadInt("DEFAULT", "Debug", 0) != 0;
        if (sw.debugMode) {
            sw.debugOverlayFlags = 2;
            sw.physicsAssertReports = true;
        }
    }
    if (ini.FindKey("DEFAULT", "Trace")) sw.trace = ini.ReadInt("DEFAULT", "Trace", 0) != 0;
}

bool ReadDebugSideFile(SDebugSideFile& side) {
    const CFormReader file(side.data.get(), side.size);
    uint32_t body = 0;
    if (!file.U32(4, body) || uint64_t(body) + 8 != side.size) return true;
    uint64_t at = 8;
    while (at + 8 <= side.size) {
        uint32_t tag = 0, size = 0;
        file.U32(at, tag);
        file.U32(at + 4, size);
        const uint64_t data = at + 8;
        if (!file.Has(data, size)) break;
        at = data + size;
        uint32_t count = 0;
        // A chunk is taken only when its count of offsets fits inside it.
        if (size < 4 || !file.U32(data, count) || uint64_t(count) * 4 > size - 4) continue;
        const uint8_t* first = side.data.get() + data + 4;
        if (tag == form_layout::Tag("DBGI")) {
            side.dbgi = first;
            side.dbgiCount = count;
        }
        if (tag == form_layout::Tag("SCPT")) {
            side.scpt = first;
            side.scptCount = count;
        }
        if (tag == form_layout::Tag("INST")) {
            side.inst = first;
            side.instCount = count;
        }
    }
    return true;
}

bool RunnerLoadGame(const char* gamePath) {
    SLoaderState& s = Loader_State();
    const std::string given = gamePath ? gamePath : "";
    Log().Output("RunnerLoadGame: %s\n", given.c_str());

    s.descriptor = std::make_unique<CompiledGameDescriptor>();
    *s.descriptor = CompiledGameDescriptor{};
    (g_descriptorSource ? g_descriptorSource : CompiledGame_GetDescriptor)(s.descriptor.get());
    s.codeEntryCount = s.descriptor->compiledEntryCount;
    s.embedded = s.descriptor->formImage != nullptr;

    if (s.embedded) {
        s.gamePath = ExecutablePath();
    } else if (!given.empty()) {
        Variable_InitProgramDirectory(given);
        s.gamePath = IsRegularFile(given) ? given : SaveAreaGamePath(given);
        Log().Output("RunnerLoadGame() - %s\n", s.gamePath.c_str());
    } else {
        // No open-file dialog here: headless or not, it answers cancelled. The one place
        // looked at is named, so the player learns what to pass.
        const std::string besideProgram = host::ExecutableDirectory() + "data.win";
        LogLoadFailure(besideProgram, "missing, and no -game was given");
        FatalNoGame(besideProgram);
        return false;
    }
    Variable_InitProgramDirectory(s.gamePath);

    LoadOptionsFile(s);
    LoadSideFile(s);

    Log().Output("Reading File %s\n", s.gamePath.c_str());
    if (s.embedded) {
        // A fresh writable copy per pass: the readers patch the data in place.
        s.gameSize = size_t(s.descriptor->formSize);
        s.gameData = std::make_unique<uint8_t[]>(s.gameSize ? s.gameSize : 1);
        std::memcpy(s.gameData.get(), s.descriptor->formImage, s.gameSize);
    } else {
        SWholeFile game = ReadWholeFile(s.gamePath, true);
        s.gameData = std::move(game.data);
        s.gameSize = game.size;
        if (s.gameData)
            Log().Output("Loaded File %s(%zu)\n", s.gamePath.c_str(), s.gameSize);
        else
            LogLoadFailure(s.gamePath, game.failure);
    }
    if (!s.gameData) {
        FatalNoGame(s.gamePath);
        return false;
    }

    if (s.gameSize >= 4) {
        const uint8_t* d = s.gameData.get();
        if (std::memcmp(d, "FORM", 4) == 0 || std::memcmp(d, "MROF", 4) == 0)
            Log().Output("IFF wad found\n");
    }
    if (g_returnGamePath.empty()) g_returnGamePath = s.gamePath;
    return true;
}

bool InitGraphics() {
    SLoaderServices& sv = Loader_Services();
    const SGameData& d = GameData();
    const SGameOptionState& options = g_GameOptions;
    if (options.ChangeDisplayMode()) {
        static constexpr int kDepths[] = {-1, 16, 32};
        static constexpr int kSizes[][2] = {{-1, -1},    {320, 240},   {640, 480},  {800, 600},
                                            {1024, 768}, {1280, 1024}, {1600, 1200}};
        static constexpr int kRates[] = {-1, 60, 70, 85, 100, 120};
        const auto pick = [](int value, int count) {
            return value >= 0 && value < count ? value : 0;
        };
        const int depth = kDepths[pick(options.colourDepth, 3)];
        const auto& size = kSizes[pick(options.resolution, 7)];
        const int rate = kRates[pick(options.frequency, 6)];
        sv.setDisplayMode(depth, size[0], size[1], rate);  // a failed change is ignored
    }
    Log().Output("GR_D3D_Init()\n");
    if (!sv.graphicsInit(d.header.windowWidth, d.header.windowHeight, d.header.infoFlags))
        return false;
    Log().Output("Background_InitTextures()\n");
    sv.backgroundInitTextures();
    Log().Output("Sprite_InitTextures()\n");
    sv.spriteInitTextures();
    Log().Output("Font_InitTextures()\n");
    sv.fontInitTextures();
    return true;
}

bool LoadGameData() {
    Log().Output("LoadGameData()\n");
    SLoaderState& s = Loader_State();
    return ReadGameChunks(s.gameData.get(), s.gameSize);
}

bool PrepareGame() {
    SLoaderServices& sv = Loader_Services();
    struct SStep {
        const char* line;
        const std::function<bool()>& run;
        const char* failure;
    };
    const SStep steps[] = {
        {"Extension_Prepare() ", sv.extensionPrepare, "Failed to prepare extension packages."},
        {"Code_Constant_Prepare() ", sv.constantPrepare, "Failed to define the constants."},
        {"Script_Prepare() ", sv.scriptPrepare, "Failed to compile the scripts."},
        {"TimeLine_Prepare() ", sv.timelinePrepare,
         "Failed to compile the actions in the time lines."},
        {"Object_Prepare() ", sv.objectPrepare, "Failed to compile the actions in the objects."},
        {"Room_Prepare() ", sv.roomPrepare, "Failed to compile the actions in the objects."},
        {"Sound_Prepare() ", sv.soundPrepare, "Failed to prepare the sounds."},
    };
    for (const SStep& step : steps) {
        Log().Output("%s\n", step.line);
        if (!step.run()) {
            sv.showMessage(step.failure);
            return false;
        }
    }
    sv.audioPrepare();
    Log().Output("InitGraphics() \n");
    Log().Output("Finished PrepareGame() \n");
    return true;
}

void RunnerUnloadGame() {
    SLoaderState& s = Loader_State();
    SGameData& d = GameData();
    d.paths.clear();
    d.timelines.clear();
    Loader_Services().freeTables();
    // The data copy is this pass's own; nothing may keep pointing into it.
    d.base = nullptr;
    d.size = 0;
    s.gameData.reset();
    s.gameSize = 0;
    s.descriptor.reset();
    Code_SetDebugSide({});
    s.sideFile = SDebugSideFile{};
    s.options.reset();
}
