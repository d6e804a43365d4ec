// Command-line tokens and options. Every store grows with its input.
#include "engine/base/command_line.h"

#include <cstdlib>
#include <vector>

namespace {

SCommandLineOptions g_options;
std::string g_token;
std::vector<std::string> g_parameters;
std::string g_launchArgs;

bool IsSeparator(char c) {
    const unsigned char code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

constexpr std::string_view kLaunchScheme = "razazado:";

void KeepLaunchArgs(const std::string& token) {
    std::string_view rest = std::string_view(token).substr(kLaunchScheme.size());
    if (rest.substr(0, 2) == "//") rest.remove_prefix(2);
    if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
    g_launchArgs.assign(rest);
}

// Options that only set a flag, and options that keep their argument.
struct FlagOption {
    std::string_view word;
    bool SCommandLineOptions::*flag;
    bool value;
};
constexpr FlagOption kFlagOptions[] = {
    {"-trace", &SCommandLineOptions::trace, true},
    {"-ext", &SCommandLineOptions::noExternalCalls, true},
    {"-noerrors", &SCommandLineOptions::noErrors, true},
    {"-oldexec", &SCommandLineOptions::newExecution, false},
    {"-noaudio", &SCommandLineOptions::noAudio, true},
    {"-inawindow", &SCommandLineOptions::inAWindow, true},
    {"-steam", &SCommandLineOptions::steam, true},
    {"-software", &SCommandLineOptions::softwareVertices, true},
    {"-intel", &SCommandLineOptions::intelWorkarounds, true},
    {"-networkdebug", &SCommandLineOptions::networkDebug, true},
    {"-vanillaGFX", &SCommandLineOptions::vanillaGraphics, true},
};

struct TextOption {
    std::string_view word;
    std::string SCommandLineOptions::*text;
};
constexpr TextOption kTextOptions[] = {
    {"-exit", &SCommandLineOptions::exitPath},
    {"-dir", &SCommandLineOptions::dir},
    {"-output", &SCommandLineOptions::outputFile},
    {"-debugoutput", &SCommandLineOptions::debugOutputFile},
};

template <class Option, size_t N>
const Option* Find(const Option (&table)[N], std::string_view word) {
    for (const Option& option : table) {
        if (option.word == word) return &option;
    }
    return nullptr;
}

}  // namespace

SCommandLineOptions& CommandLine_Options() {
    return g_options;
}

const std::string& CommandLine_Token() {
    return g_token;
}

size_t CommandLine_NextToken(size_t position, std::string_view text) {
    g_token.clear();
    while (position < text.size() && IsSeparator(text[position]))
        ++position;
    if (position >= text.size()) return text.size();
    bool quoted = false;
    while (position < text.size()) {
        const char c = text[position];
        if (!quoted && IsSeparator(c)) break;
        if (c == '"')
            quoted = !quoted;
        else
            g_token.push_back(c);
        ++position;
    }
    g_parameters.push_back(g_token);
    return position;
}

void CommandLine_Parse(std::string_view text, std::string* gamePath) {
    SCommandLineOptions& o = g_options;
    o.noExternalCalls = false;
    o.record = false;
    o.playback = false;
    o.noAudio = false;
    o.inAWindow = false;
    o.newExecution = true;
    o.debugOverlayFlags = 0;
    g_parameters.clear();

    size_t position = 0;
    // An option with an argument takes the next token, empty when it stands last.
    auto argument = [&]() -> std::string {
        position = CommandLine_NextToken(position, text);
        return g_token;
    };
    while (position < text.size()) {
        position = CommandLine_NextToken(position, text);
        const std::string token = g_token;
        if (token.empty() && position >= text.size()) break;
        if (const FlagOption* flag = Find(kFlagOptions, token)) {
            o.*(flag->flag) = flag->value;
        } else if (const TextOption* option = Find(kTextOptions, token)) {
            o.*(option->text) = argument();
        } else if (token == "-debug") {
            if (gamePath->empty()) {
                o.debugOverlayFlags = 2;
                o.physicsAssertReports = true;
            }
        } else if (token == "-audiodebug") {
            o.debugOverlayFlags |= 0x10;
        } else if (token == "-game") {
            *gamePath = argument();
        } else if (token == "-record" || token == "-playback") {
            (token == "-record" ? o.record : o.playback) = true;
            o.recordFile = argument();
        } else if (token == "-profiledump") {
            o.profileDumpFile = argument();
            o.profileDumpSeconds = std::atoi(argument().c_str());
        } else if (token.compare(0, kLaunchScheme.size(), kLaunchScheme) == 0) {
            KeepLaunchArgs(token);
        }
    }
}

size_t CommandLine_ParameterCount() {
    return g_parameters.size();
}

const std::string& CommandLine_Parameter(size_t index) {
    static const std::string kEmpty;
    return index < g_parameters.size() ? g_parameters[index] : kEmpty;
}

const std::string& CommandLine_LaunchArgs() {
    return g_launchArgs;
}

std::string CommandLine_FromArguments(int argc, const char* const* argv) {
    std::string text;
    for (int i = 0; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        bool needsQuotes = argument.empty();
        for (char c : argument)
            needsQuotes = needsQuotes || IsSeparator(c);
        if (!text.empty()) text.push_back(' ');
        if (needsQuotes) text.push_back('"');
        text.append(argument);
        if (needsQuotes) text.push_back('"');
    }
    return text;
}
