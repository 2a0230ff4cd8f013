// Numbers typed with a Japanese input method, as both programs read them.
#include "locale/ascii_number_text.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(AsciiNumberText, FullWidthFormsBecomeAsciiAndNothingElseChanges) {
  struct Case {
    const char* typed;
    const char* ascii;
  };
  const Case cases[] = {
      {"１２", "12"},
      {"６.５", "6.5"},
      {"６．５", "6.5"},
      {"０１２３４５６７８９", "0123456789"},
      {"－３３.８５", "-33.85"},
      {"−３", "-3"},  // the minus sign U+2212
      {"　－１２．５０　", "-12.50"},
      {" 　７\t", "7"},
      {"\r\n８\n", "8"},
      {"３５:１５.８", "35:15.8"},
      {"-1.5", "-1.5"},
      {"1e3", "1e3"},
      // No number stays no number.
      {"ー３", "ー3"},  // the long-vowel mark is no minus
      {"＋５", "＋5"},
      {"６，５", "6，5"},
      {"ａ６", "ａ6"},
      {"１　２", "1　2"},
      {"　", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiNumberText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.ascii)) << c.typed;
  }
}

}  // namespace
}  // namespace platform
