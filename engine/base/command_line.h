// The command line: its tokens, the option table and the parameter list scripts read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What the options of the command line set. Reset by each CommandLine_Parse.
struct SCommandLineOptions {
    bool trace = false;                 // "-trace": the interpreter's call trace
    bool noExternalCalls = false;       // "-ext": external library calls return at once
    bool noErrors = false;              // "-noerrors": no error dialog, no variable dumps
    bool newExecution = true;           // cleared by "-oldexec": run compiled text as a tree
    bool noAudio = false;               // "-noaudio"
    bool inAWindow = false;             // "-inawindow": full screen forced off
    bool steam = false;                 // "-steam"
    bool softwareVertices = false;      // "-software"
    bool intelWorkarounds = false;      // "-intel"
    bool vanillaGraphics = false;       // "-vanillaGFX"
    bool networkDebug = false;          // "-networkdebug"
    bool physicsAssertReports = false;  // "-debug": physics assertions become error reports
    int debugOverlayFlags = 0;          // "-debug" sets 2, "-audiodebug" adds 0x10
    bool record = false;                // "-record" file
    bool playback = false;              // "-playback" file
    std::string recordFile;             // shared by -record and -playback
    std::string dir;                    // "-dir": read and kept, nothing uses it
    std::string outputFile;             // "-output": debug console mirror
    std::string debugOutputFile;        // "-debugoutput": runner console mirror
    std::string profileDumpFile;        // "-profiledump" file, seconds
    int profileDumpSeconds = 0;
    std::string exitPath;  // "-exit": the game to return to; empty when none
};

SCommandLineOptions& CommandLine_Options();

// Reads one token from the position: separators (codes 1..32) are skipped, double quotes
// toggle quoting and are dropped. The token goes to CommandLine_Token() and, unless only
// separators remained, to the parameter list. Returns the position after it.
size_t CommandLine_NextToken(size_t position, std::string_view text);
const std::string& CommandLine_Token();

// Resets the options and the parameter list, then reads every token. "-game" writes
// *gamePath; "-debug" acts only while *gamePath is empty (no game known yet).
void CommandLine_Parse(std::string_view text, std::string* gamePath);

// The parameter list: every token read, in order (parameter_count, parameter_string).
size_t CommandLine_ParameterCount();
// The token at the index, empty outside the list.
const std::string& CommandLine_Parameter(size_t index);

// The text kept from a "razazado:" token (zqw_player_launch_args); empty when none.
const std::string& CommandLine_LaunchArgs();

// One command-line text from the program's arguments; arguments that hold separators or
// are empty are put between double quotes.
std::string CommandLine_FromArguments(int argc, const char* const* argv);
