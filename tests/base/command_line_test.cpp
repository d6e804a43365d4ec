// The command-line tokeniser, the option table and the parameter list.
#include "engine/base/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parses the text and copies the parameter list out. The list is global and each parse starts it
// afresh, so one call's tokens do not show up in the next. The game path is thrown away.
std::vector<std::string> Tokens(const std::string& text) {
    std::string gamePath;
    CommandLine_Parse(text, &gamePath);
    std::vector<std::string> out;
    for (size_t i = 0; i < CommandLine_ParameterCount(); ++i)
        out.push_back(CommandLine_Parameter(i));
    return out;
}

// Quotes only switch off splitting and are dropped; they do not end a token, so pre"fix with"post
// is one token. An empty pair of quotes still yields an empty token, and an unclosed quote runs to
// the end of the text.
TEST(CommandLine, TokensSplitOnControlCharactersAndSpacesOutsideQuotes) {
    struct Case {
        std::string text;
        std::vector<std::string> tokens;
    };
    // The literal with \x01 is split in two because a hex escape takes every hex digit that
    // follows, and b is one.
    const Case cases[] = {
        {"", {}},
        {"   \t\r\n ", {}},
        {"a b", {"a", "b"}},
        {"  a\t\tb\n", {"a", "b"}},
        {"\"C:/my games/x.win\" next", {"C:/my games/x.win", "next"}},
        {"pre\"fix with\"post", {"prefix withpost"}},
        {"\"\"", {""}},
        {"\"unclosed quote runs on", {"unclosed quote runs on"}},
        {std::string("a\x01"
                     "b"),
         {"a", "b"}},
        {"x\xc3\xa9y z", {"x\xc3\xa9y", "z"}},  // bytes above 127 are never separators
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST(CommandLine, NextTokenReturnsThePositionAfterTheToken) {
    const std::string text = "  one \"two three\"   ";
    // The token fills positions 2 to 4, so the returned position is 5, right after it and before
    // the space.
    size_t position = CommandLine_NextToken(0, text);
    EXPECT_EQ(CommandLine_Token(), "one");
    EXPECT_EQ(position, 5u);
    position = CommandLine_NextToken(position, text);
    EXPECT_EQ(CommandLine_Token(), "two three");
    // The opening quote is at 6 and the closing one at 16; the position returned is past the
    // closing quote.
    EXPECT_EQ(position, 17u);
    // Each successful CommandLine_NextToken call also appends to the parameter list, so the count
    // is taken just before the last call to show that it adds nothing.
    const size_t before = CommandLine_ParameterCount();
    position = CommandLine_NextToken(position, text);
    EXPECT_EQ(CommandLine_Token(), "");
    EXPECT_EQ(position, text.size());
    EXPECT_EQ(CommandLine_ParameterCount(), before);  // only separators: nothing appended
}

TEST(CommandLine, ManyTokensAndLongTokensAreKeptWhole) {
    std::string text;
    for (int i = 0; i < 250; ++i)
        text += "t" + std::to_string(i) + " ";
    const std::string longToken(5000, 'x');
    text += "-game \"" + longToken + "\"";
    std::string gamePath;
    CommandLine_Parse(text, &gamePath);
    // 250 short tokens plus -game and its argument make 252: options and their arguments stay in
    // the list as well as taking effect.
    ASSERT_EQ(CommandLine_ParameterCount(), 252u);
    EXPECT_EQ(CommandLine_Parameter(0), "t0");
    EXPECT_EQ(CommandLine_Parameter(249), "t249");
    EXPECT_EQ(CommandLine_Parameter(251), longToken);
    EXPECT_EQ(gamePath, longToken);
    EXPECT_EQ(CommandLine_Parameter(252), "");  // outside the list
}

TEST(CommandLine, OptionsWithArguments) {
    // The path goes in as a default and is replaced only when -game is given.
    std::string gamePath = "/beside/data.win";
    CommandLine_Parse(
        "prog -game \"/a b/g.win\" -exit /back.win -dir d -record rec.bin -output out.txt "
        "-debugoutput dbg.txt -profiledump prof.txt 5 -unknown",
        &gamePath);
    // A reference to the live options, so after the second parse below it shows the new values
    // without being fetched again.
    const SCommandLineOptions& o = CommandLine_Options();
    EXPECT_EQ(gamePath, "/a b/g.win");
    EXPECT_EQ(o.exitPath, "/back.win");
    EXPECT_EQ(o.dir, "d");
    EXPECT_TRUE(o.record);
    EXPECT_FALSE(o.playback);
    EXPECT_EQ(o.recordFile, "rec.bin");
    EXPECT_EQ(o.outputFile, "out.txt");
    EXPECT_EQ(o.debugOutputFile, "dbg.txt");
    EXPECT_EQ(o.profileDumpFile, "prof.txt");
    // -profiledump takes two arguments, the file and then the seconds.
    EXPECT_EQ(o.profileDumpSeconds, 5);
    // An option that is not known is kept as a parameter too: prog, eight options and their
    // arguments, with two for -profiledump, make 17.
    EXPECT_EQ(CommandLine_ParameterCount(), 17u);

    // -playback shares the file; an option standing last takes an empty argument.
    CommandLine_Parse("-playback rec.bin -game", &gamePath);
    EXPECT_TRUE(o.playback);
    EXPECT_FALSE(o.record);  // reset by the parse
    EXPECT_EQ(o.recordFile, "rec.bin");
    EXPECT_EQ(gamePath, "");
}

// Some flags switch something off: -oldexec clears newExecution, and -ext sets noExternalCalls.
TEST(CommandLine, FlagOptions) {
    std::string gamePath;
    CommandLine_Parse(
        "-trace -ext -noerrors -oldexec -noaudio -inawindow -steam -software -intel "
        "-vanillaGFX -networkdebug -audiodebug -NOAUDIO",
        &gamePath);
    const SCommandLineOptions& o = CommandLine_Options();
    EXPECT_TRUE(o.trace);
    EXPECT_TRUE(o.noExternalCalls);
    EXPECT_TRUE(o.noErrors);
    EXPECT_FALSE(o.newExecution);
    EXPECT_TRUE(o.noAudio);
    EXPECT_TRUE(o.inAWindow);
    EXPECT_TRUE(o.steam);
    EXPECT_TRUE(o.softwareVertices);
    EXPECT_TRUE(o.intelWorkarounds);
    EXPECT_TRUE(o.vanillaGraphics);
    EXPECT_TRUE(o.networkDebug);
    EXPECT_EQ(o.debugOverlayFlags, 0x10);

    // The next parse resets the per-run options but keeps the others.
    CommandLine_Parse("", &gamePath);
    EXPECT_FALSE(o.noExternalCalls);
    EXPECT_FALSE(o.noAudio);
    EXPECT_FALSE(o.inAWindow);
    EXPECT_TRUE(o.newExecution);
    EXPECT_EQ(o.debugOverlayFlags, 0);
    // noErrors is among the options a parse does not reset, so it stays set until the whole struct
    // is replaced.
    EXPECT_TRUE(o.noErrors);
}

// Tokens act in order, so -debug works only while the game path is still empty. A -game standing
// before it, or a path passed in by the caller, makes it do nothing.
TEST(CommandLine, DebugActsOnlyBeforeAGamePathIsKnown) {
    std::string gamePath;
    CommandLine_Parse("-debug", &gamePath);
    EXPECT_EQ(CommandLine_Options().debugOverlayFlags, 2);
    EXPECT_TRUE(CommandLine_Options().physicsAssertReports);

    // Replaces the whole struct, because a parse alone keeps some options from the one before.
    CommandLine_Options() = SCommandLineOptions{};
    CommandLine_Parse("-game g.win -debug", &gamePath);
    EXPECT_EQ(CommandLine_Options().debugOverlayFlags, 0);

    gamePath = "/beside/data.win";
    CommandLine_Parse("-debug", &gamePath);
    EXPECT_EQ(CommandLine_Options().debugOverlayFlags, 0);
}

// What follows the scheme's colon is kept without the leading slashes and without one trailing
// slash, so a/b// becomes a/b/. With nothing after the colon the result is empty.
TEST(CommandLine, LaunchArgumentsFromTheSchemeToken) {
    struct Case {
        const char* token;
        const char* kept;
    };
    const Case cases[] = {
        {"razazado://name/", "name"}, {"razazado:name", "name"}, {"razazado://name", "name"},
        {"razazado://a/b//", "a/b/"}, {"razazado:", ""},
    };
    for (const Case& c : cases) {
        std::string gamePath;
        CommandLine_Parse(std::string("prog ") + c.token, &gamePath);
        EXPECT_EQ(CommandLine_LaunchArgs(), c.kept) << c.token;
    }
}

// Only arguments that need it are quoted: those with a space, and the empty one, which would
// otherwise vanish between separators. Parsing the text again gives back the same five arguments.
TEST(CommandLine, ArgumentsBecomeOneTextThatParsesBack) {
    const char* argv[] = {"/opt/my game/delvanix", "-game", "/g/a b.win", "", "-noerrors"};
    const std::string text = CommandLine_FromArguments(5, argv);
    EXPECT_EQ(text, "\"/opt/my game/delvanix\" -game \"/g/a b.win\" \"\" -noerrors");
    EXPECT_EQ(Tokens(text), (std::vector<std::string>{"/opt/my game/delvanix", "-game",
                                                      "/g/a b.win", "", "-noerrors"}));
}

}  // namespace
