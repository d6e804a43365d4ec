// String references of the game data: the length word before the characters, the text up to
// its first zero, and references the data cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/form/form_reader.h"

namespace {

// A pool entry at offset 8: a length word, then the given bytes.
std::vector<uint8_t> PoolEntry(uint32_t length, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> image(8, 0);
    const uint8_t* word = reinterpret_cast<const uint8_t*>(&length);
    image.insert(image.end(), word, word + 4);
    image.insert(image.end(), bytes.begin(), bytes.end());
    return image;
}

TEST(FormStrings, AReferenceReadsItsTextUpToTheFirstZero) {
    struct SCase {
        const char* what;
        uint32_t length;
        std::vector<uint8_t> bytes;
        bool read;
        std::string text;
    };
    const SCase cases[] = {
        {"plain", 3, {'a', 'b', 'c', 0}, true, "abc"},
        {"empty", 0, {0}, true, ""},
        {"a zero inside", 5, {'a', 'b', 0, 'c', 'd', 0}, true, "ab"},
        {"no terminator", 3, {'a', 'b', 'c', 'd'}, false, ""},
        {"length past the end", 40, {'a', 0}, false, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> image = PoolEntry(c.length, c.bytes);
        const CFormReader form(image.data(), image.size());
        std::string text = "unchanged";
        bool isNull = true;
        ASSERT_EQ(form.String(12, text, &isNull), c.read);
        if (!c.read) continue;
        EXPECT_EQ(text, c.text);
        EXPECT_FALSE(isNull);
        uint32_t length = 0;
        ASSERT_TRUE(form.U32(8, length));  // the word before the reference
        EXPECT_EQ(length, c.length);
    }
    const std::vector<uint8_t> image = PoolEntry(3, {'a', 'b', 'c', 0});
    const CFormReader form(image.data(), image.size());
    std::string text = "unchanged";
    bool isNull = false;
    EXPECT_TRUE(form.String(0, text, &isNull));
    EXPECT_TRUE(isNull);
    EXPECT_EQ(text, "");
}

}  // namespace
