/*
 * Tests the byte-level text helpers for rating data lines. They cover trimming, fixed-column
 * cutting, conversion between the ANSI code page and QString, and finding characters the code page
 * cannot hold. Results are checked against ansi::ToUtf8 for ASCII and against literal CP932
 * behaviour for Japanese and invalid bytes.
 */
#include "core/rms_text.h"

#include <gtest/gtest.h>

#include <string>

#include "ansi/ansi.h"

namespace kivo {
namespace {

// Blanks and control bytes go at both ends, and the double blank inside the name stays.
TEST(RmsText, TrimRemovesBlanksAndControlsAtBothEndsOnly) {
  EXPECT_EQ(TrimmedBytes(" \t\r\x01 SEA  BIRD \x1f "), "SEA  BIRD");
  EXPECT_EQ(TrimmedBytes("   "), "");
  EXPECT_EQ(TrimmedBytes(""), "");
  // The second byte of a CP932 double-byte character is never trimmed.
  const QByteArray kana("\x83\x40", 2);
  EXPECT_EQ(TrimmedBytes(" " + kana + " "), kana);
}

struct ColumnCase {
  const char* line;
  int first;
  int width;
  const char* expected;
};

// Columns are 1-based. "ABCDEFGH" from 3 for 4 gives "CDEF", and a width past the end is cut to
// what remains.
TEST(RmsText, ColumnsAreCutShortAtTheLineEnd) {
  const ColumnCase cases[] = {
      {"ABCDEFGH", 3, 4, "CDEF"},  // inside
      {"ABCDEFGH", 6, 10, "FGH"},  // runs past the end
      {"ABCDEFGH", 8, 1, "H"},     // last column
      {"ABCDEFGH", 9, 3, ""},      // starts beyond the end
      {"", 1, 5, ""},
  };
  for (const ColumnCase& c : cases) {
    EXPECT_EQ(ColumnBytes(c.line, c.first, c.width), c.expected) << c.line << " at " << c.first;
  }
  // FieldBytes cuts the same way and then trims. Columns 3 to 8 hold "  ab  ", which gives "ab".
  EXPECT_EQ(FieldBytes("xx  ab  yy", 3, 6), "ab");
}

// Every byte from 1 to 0x7F must decode to the same text as the platform ANSI conversion gives.
TEST(RmsText, AsciiDecodesAsTheCodePageDoes) {
  std::string all;
  for (int c = 1; c < 0x80; ++c) all.push_back(char(c));
  EXPECT_EQ(DecodeAnsi(QByteArrayView(all.data(), qsizetype(all.size()))).toStdString(), ansi::ToUtf8(all));
}

TEST(RmsText, DecodesJapaneseAndShowsInvalidBytesAsQuestionMarks) {
  EXPECT_EQ(DecodeAnsi(EncodeAnsi(QStringLiteral("海風"))), QStringLiteral("海風"));
  // Each of the two characters takes two bytes in the code page.
  EXPECT_EQ(EncodeAnsi(QStringLiteral("海風")).size(), 4);
  EXPECT_EQ(DecodeAnsi("Ren\xE9 B"), QStringLiteral("Ren? B"));
  EXPECT_EQ(DecodeAnsi("end\x82"), QStringLiteral("end?"));  // lead byte cut off by a column
}

// What EncodeAnsi would turn into "?", each character once in the order of
// its first place; "?" itself converts.
TEST(RmsText, CharactersOutsideAnsiAreFoundOnceInOrder) {
  // Unpaired surrogate halves count as characters of their own.
  const QString loneHigh = QString(QChar(0xD83D));
  const QString loneLow = QString(QChar(0xDE00));
  const struct {
    const char* what;
    QString text;
    QStringList outside;
  } cases[] = {
      {"empty", QString(), {}},
      {"ASCII", QStringLiteral("Summer Regatta 2017 ~\\"), {}},
      {"question marks", QStringLiteral("?€?"), {QStringLiteral("€")}},
      {"Japanese that CP932 holds", QStringLiteral("髙﨑 ～ − ㈱ ｶﾞ ¥ ‾"), {}},
      {"mixed",
       QStringLiteral("委員長 김 한 ①€😀"),
       {QStringLiteral("김"), QStringLiteral("한"), QStringLiteral("€"), QStringLiteral("😀")}},
      {"Latin",
       QStringLiteral("Café ＣＵＰ ½ ¦"),
       {QStringLiteral("é"), QStringLiteral("½"), QStringLiteral("¦")}},
      {"repeated", QStringLiteral("€a€b😀€😀"), {QStringLiteral("€"), QStringLiteral("😀")}},
      {"surrogate pairs",
       QStringLiteral("😀🎉𠮷"),
       {QStringLiteral("😀"), QStringLiteral("🎉"), QStringLiteral("𠮷")}},
      {"pair last", QStringLiteral("Cup 🎉"), {QStringLiteral("🎉")}},
      {"lone surrogates",
       QStringLiteral("a") + loneHigh + QStringLiteral("b€") + loneLow + loneHigh,
       {loneHigh, QStringLiteral("€"), loneLow}},
      {"pair reversed", loneLow + loneHigh + QStringLiteral("€"), {loneLow, loneHigh, QStringLiteral("€")}},
      {"combining and kana", QStringLiteral("e\u0301 ゔ"), {QStringLiteral("\u0301"), QStringLiteral("ゔ")}},
      {"byte order mark first", QStringLiteral("\uFEFFCup"), {QStringLiteral("\uFEFF")}},
      {"byte order marks", QStringLiteral("a\uFEFFb\uFEFF"), {QStringLiteral("\uFEFF")}},
      {"null character", QStringLiteral("a") + QChar(0) + QStringLiteral("€"), {QStringLiteral("€")}},
  };
  // Reports each character once, in order of first appearance. A NUL character is not reported,
  // and a byte order mark is.
  for (const auto& c : cases) EXPECT_EQ(CharactersOutsideAnsi(c.text), c.outside) << c.what;
}

}  // namespace
}  // namespace kivo
