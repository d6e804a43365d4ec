// Ini parsing: quoting, comments, values on their key's line, exact names, the newest entry
// first, integer conversion, and damaged text read without harm.
#include "engine/support/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the ini parser and writer on text held in memory, with no files involved. Parse turns
// text into sections and keys, the Find and Read calls look entries up, and BuildText writes them
// out newest first. Each row here is one small text with the value expected for one key of section
// s.
TEST(IniFile, ValuesFollowTheQuotingAndCommentRules) {
    struct SCase {
        const char* text;
        const char* key;
        const char* value;  // null: the key is not there
    };
    // Blanks at the end are trimmed even inside quotes, and text after a closing quote is dropped.
    // A key with nothing before its line end or a comment sign is not stored, and the next line is
    // not taken as its value. A line without = runs into the next key's name, giving "joined\nk".
    const SCase cases[] = {
        {"[s]\nk = 'a b  ' ; note", "k", "a b"},
        {"[s]\nk = a b  ; note", "k", "a b"},
        {"[s]\nk = 'x' rest\nn=1", "k", "x"},
        {"[s]\nk = 'x' rest\nn=1", "n", "1"},
        {"[s]\nk = \"it's\"", "k", "it's"},
        {"[s]\nk = \"open", "k", "open"},
        {"[s]\nk =\r\nv=1", "k", nullptr},
        {"[s]\nk =\r\nv=1", "v", "1"},
        {"[s]\nk=#x", "k", nullptr},
        {"[s]\nk=;x\n", "k", nullptr},
        {"[s]\n  Key\t = value with = sign \r\n", "Key", "value with = sign"},
        {"[s]\njoined\nk=2", "joined\nk", "2"},
        {"k=0\n[s]\nk=1", "k", "1"},
        {"\xef\xbb\xbf[s]\nk=bom", "k", "bom"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        IniFile ini;
        ini.Parse(c.text);
        const IniFile::SKey* key = ini.FindKey("s", c.key);
        if (!c.value) {
            EXPECT_EQ(key, nullptr);
        } else {
            // Stops the test on a missing key, since the next line reads through the pointer.
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->value, c.value);
        }
    }
}

TEST(IniFile, NamesAreExactAndTheNewestEntryWins) {
    IniFile ini;
    ini.Parse("[ sp ]\na=1\n[DEFAULT]\nNum=-12abc\nnum=5\nNum=7\n[DEFAULT]\nBig=99999999999\n");
    // The blanks inside the brackets belong to the name, so only " sp " finds the section.
    EXPECT_NE(ini.FindSection(" sp "), nullptr);
    EXPECT_EQ(ini.FindSection("sp"), nullptr);
    // The later of two sections of one name hides the earlier.
    EXPECT_EQ(ini.ReadInt("DEFAULT", "Num", 0), 0);
    // 99999999999 does not fit an int and is held at the largest one instead of wrapping.
    EXPECT_EQ(ini.ReadInt("DEFAULT", "Big", 0), 2147483647);
    EXPECT_EQ(ini.ReadInt("default", "Big", 3), 3);
    ini.Parse("[DEFAULT]\nNum=-12abc\nnum=5\nNum=7\n");
    // The later Num=7 hides Num=-12abc, while num is a key of its own because case counts.
    EXPECT_EQ(ini.ReadInt("DEFAULT", "Num", 0), 7);
    EXPECT_EQ(ini.ReadInt("DEFAULT", "num", 0), 5);
    EXPECT_EQ(ini.ReadString("DEFAULT", "NUM", "d"), "d");
    ini.Parse("[DEFAULT]\nNum=-12abc\n");
    // Conversion stops at the first character that is no digit, so -12abc gives -12.
    EXPECT_EQ(ini.ReadInt("DEFAULT", "Num", 0), -12);
}

TEST(IniFile, WrittenTextPutsTheNewestFirstInDoubleQuotes) {
    IniFile ini;
    ini.Parse("[a]\nx=1\ny=2\n[b]\nz=3\n");
    // Both sections and keys come out in reverse: b before a, and y before x.
    EXPECT_EQ(ini.BuildText(), "[b]\r\nz=\"3\"\r\n[a]\r\ny=\"2\"\r\nx=\"1\"\r\n");
    // An existing key keeps its place and gets the new value. The new section c goes to the front,
    // and Z goes ahead of z as a separate key.
    ini.WriteString("a", "x", "one");
    ini.WriteString("c", "w", "");
    ini.WriteString("b", "Z", "4");
    EXPECT_TRUE(ini.DeleteKey("a", "y"));
    EXPECT_FALSE(ini.DeleteKey("a", "y"));
    EXPECT_FALSE(ini.DeleteSection("none"));
    EXPECT_EQ(ini.BuildText(),
              "[c]\r\nw=\"\"\r\n[b]\r\nZ=\"4\"\r\nz=\"3\"\r\n[a]\r\nx=\"one\"\r\n");
    // The section goes together with both of its keys, Z and z.
    EXPECT_TRUE(ini.DeleteSection("b"));
    EXPECT_EQ(ini.BuildText(), "[c]\r\nw=\"\"\r\n[a]\r\nx=\"one\"\r\n");
}

TEST(IniFile, AValueWithADoubleQuoteIsWrittenInSingleQuotesAndReadsBackWhole) {
    IniFile ini;
    ini.Parse("[s]\nk=a\"b\nn=it's\n");
    EXPECT_EQ(ini.ReadString("s", "k", ""), "a\"b");
    // k holds a double quote and so gets single quotes. The apostrophe in n is no problem within
    // double quotes.
    EXPECT_EQ(ini.BuildText(), "[s]\r\nn=\"it's\"\r\nk='a\"b'\r\n");
    IniFile again;
    again.Parse(ini.BuildText());
    EXPECT_EQ(again.ReadString("s", "k", ""), "a\"b");
}

TEST(IniFile, DamagedTextIsReadWithoutHarm) {
    const std::string damaged[] = {"[unclosed\nx=1",
                                   "[]",
                                   "=",
                                   "====",
                                   "[s]\n=v",
                                   "[s]\n\"",
                                   "[s]k",
                                   "[s]\nk='",
                                   std::string("[s]\0k=1\0", 8),
                                   "\xef\xbb",
                                   "#;#;\r\r\n\n[",
                                   "[s]\nk=\"a\"\"b\"]"};
    for (const std::string& text : damaged) {
        IniFile ini;
        ini.Parse(text);
        // The result is not looked at: the point is that parsing and writing both finish.
        ini.BuildText();
    }
    // Bytes from a fixed generator: any text parses, and once written back its text reads
    // again to the same thing. Each write reverses the order, so two rounds are compared.
    const auto roundTrip = [](const std::string& text) {
        IniFile ini;
        ini.Parse(text);
        return ini.BuildText();
    };
    // A fixed start value gives the same texts in every run, so a failure can be repeated.
    uint32_t state = 12345;
    for (int round = 0; round < 200; ++round) {
        std::string text;
        for (int n = 0; n < 64; ++n) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence does not depend
            // on the platform.
            state = state * 1103515245u + 12345u;
            // The literal has 14 characters, and index 14 is its closing zero byte, so zero bytes
            // get into the text as well. The shift uses the upper bits because the low bits of
            // such a generator repeat quickly.
            text += "[]=#;'\"\r\n ab\t\xef"[(state >> 16) % 15];
        }
        SCOPED_TRACE(text);
        // Two rounds first settle the damaged text into what the parser keeps. Two more must then
        // change nothing: sections a, b become b, a and then a, b again.
        const std::string twice = roundTrip(roundTrip(text));
        EXPECT_EQ(roundTrip(roundTrip(twice)), twice);
    }
}

}  // namespace
