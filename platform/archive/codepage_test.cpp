/*
 * Checks the conversion in both directions. A round trip alone would also pass with wrong table
 * entries, since both directions share the table, so single known values are pinned as well.
 */
#include "codepage.h"

#include <gtest/gtest.h>

TEST(Codepage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(Codepage, KnownMappings)
{
    EXPECT_EQ(cp1252ToUtf8("\xE9"), "\xC3\xA9");          // é
    EXPECT_EQ(cp1252ToUtf8("\x80"), "\xE2\x82\xAC");      // €
    EXPECT_EQ(utf8ToCp1252("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(utf8ToCp1252("\xE2\x82\xAC"), "\x80");
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");         // not in Windows-1252
    // The literal is split because b is a hex digit and would join the escape.
    EXPECT_EQ(utf8ToCp1252("a\xFF" "b"), "a\xFF" "b");     // malformed UTF-8 kept as bytes
}
