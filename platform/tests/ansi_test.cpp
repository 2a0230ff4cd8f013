#include "ansi/ansi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ansi/testing/missing_code_page.h"

TEST(Ansi, RoundTripsJapaneseAndCountsBytes) {
  const std::string name = "\xE3\x81\x8B\xE3\x81\xBF\xE3\x81\x8B\xE3\x81\x9C";  // かみかぜ
  std::string sjis = ansi::FromUtf8(name);
  EXPECT_EQ(sjis.size(), 8u);
  EXPECT_EQ(ansi::ToUtf8(sjis), name);
  EXPECT_EQ(ansi::ByteLength("SUN " + name), 12u);
}

TEST(Ansi, UndecodableBytesBecomeOneQuestionMarkEach) {
  // Latin-1 names as found in real rating files; 0xA0 and 0xFD are not CP932,
  // and 0xE9 is a lead byte that a blank cannot follow.
  EXPECT_EQ(ansi::ToUtf8("Ren\xE9 B"), "Ren? B");
  EXPECT_EQ(ansi::ToUtf8(std::string("A\xA0"
                                     "B\xFD",
                                     4)),
            "A?B?");
  EXPECT_EQ(ansi::ToUtf8("end\x82"), "end?");  // lead byte cut off at the end
}

TEST(Ansi, UnmappableUtf8BecomesQuestionMark) {
  EXPECT_EQ(ansi::FromUtf8("a\xC3\xA9z"), "a?z");  // é has no CP932 form
  EXPECT_EQ(ansi::FromUtf8("a\xFFz"), "a?z");      // malformed UTF-8
  EXPECT_EQ(ansi::FromUtf8("plain ASCII"), "plain ASCII");
}

TEST(Ansi, LatinBytesThatPairIntoCp932KeepTheirByteLength) {
  // "\xE9r" happens to be a valid double-byte character: decoding and
  // encoding again must give the same bytes, so columns do not move.
  const std::string raw = "G\xE9rard";
  EXPECT_EQ(ansi::FromUtf8(ansi::ToUtf8(raw)), raw);
}

TEST(Ansi, OffsetsOutsideCp932AreWhereFromUtf8PutsItsQuestionMarks) {
  const struct {
    std::string utf8;
    std::vector<std::size_t> offsets;
  } cases[] = {
      {"", {}},
      {"plain ASCII ?", {}},
      {"\xE6\xB5\xB7\xE9\xA2\xA8", {}},                          // 海風
      {"a\xC3\xA9z\xE2\x82\xAC", {1, 4}},                        // é, €
      {"\xF0\x9F\x98\x80\xE6\xB5\xB7\xF0\x9F\x98\x80", {0, 7}},  // 😀海😀
      {"a\xFFz\xE6\xB5", {1, 3, 4}},                             // a stray byte, a sequence cut off
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ansi::OffsetsOutsideCp932(c.utf8), c.offsets) << c.utf8;
    const std::string cp932 = ansi::FromUtf8(c.utf8);
    EXPECT_EQ(std::count(cp932.begin(), cp932.end(), '?') - std::count(c.utf8.begin(), c.utf8.end(), '?'),
              static_cast<std::ptrdiff_t>(c.offsets.size()))
        << c.utf8;
  }
}

TEST(Ansi, EveryConversionFailsWithoutTheConverter) {
  ansi::testing::MissingCodePage missing;
  EXPECT_THROW(ansi::FromUtf8("Cup"), std::runtime_error);
  EXPECT_THROW(ansi::ToUtf8("Cup"), std::runtime_error);
  EXPECT_THROW(ansi::ByteLength("Cup"), std::runtime_error);
  EXPECT_THROW(ansi::OffsetsOutsideCp932("Cup"), std::runtime_error);
}
