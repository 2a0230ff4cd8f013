/*
 * Tests the one-line last-data file, which pairs a rating file name with a clock correction.
 * FirstLine cuts the first line out of the file bytes, and ParseLastDataLine turns that line into
 * a LastData or into nothing. FormatLastDataFile writes the form that reads back through both.
 */
#include "core/last_data.h"

#include <gtest/gtest.h>

#include "ansi/ansi.h"

namespace kivo {
namespace {

// Encodes a UTF-8 literal into the ANSI bytes the file holds, so the CP932 cases compare real file
// bytes.
QByteArray Ansi(const char* utf8) { return QByteArray::fromStdString(ansi::FromUtf8(utf8)); }

TEST(LastDataTest, ReadsTheLine) {
  struct Case {
    QByteArray line;
    bool ignored;
    QString name;
    int correction;
  };
  // From these cases: a line under 6 bytes is ignored ("a.rms" has 5, "ab.rms" has 6). A
  // correction that is not a whole number, that overflows or that has a second comma reads as 0. A
  // name that leads out of the folder becomes empty but keeps its correction. In the last case, 48
  // blanks and "12" fill the 50 bytes read after the comma, so "34" is dropped and the correction
  // is 12.
  const std::vector<Case> cases = {
      {"race2017.rms,-30", false, "race2017.rms", -30},
      {"a.rms,5", false, "a.rms", 5},
      {",15", true, {}, 0},
      {"a.rms", true, {}, 0},          // 5 bytes
      {"ab.rms", false, "ab.rms", 0},  // no comma: the name alone
      {",12345", false, {}, 12345},    // no name, 6 bytes
      {" \tx.rms , +8 ", false, "x.rms", 8},
      {"x.rms,12abc", false, "x.rms", 0},
      {"x.rms,", false, "x.rms", 0},
      {"x.rms,99999999999", false, "x.rms", 0},
      {"x.rms,1,2", false, "x.rms", 0},
      // A name that leads out of the rating data folder is none.
      {"../x.rms,4", false, {}, 4},
      {"/etc/passwd,4", false, {}, 4},
      {"..\\x.rms,4", false, {}, 4},
      {" .. ,4", false, {}, 4},
      // Only 50 bytes after the comma are read.
      {"x.rms," + QByteArray(48, ' ') + "12" + "34", false, "x.rms", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.toStdString());
    const std::optional<LastData> data = ParseLastDataLine(c.line);
    // ASSERT ends this case before the empty optional is dereferenced.
    ASSERT_EQ(!data, c.ignored);
    if (!data) continue;
    EXPECT_EQ(data->RmsName, c.name);
    EXPECT_EQ(data->ClockCorrection, c.correction);
  }
}

TEST(LastDataTest, NameIsCp932) {
  const std::optional<LastData> data = ParseLastDataLine(Ansi("レース.rms,3"));
  ASSERT_TRUE(data);
  EXPECT_EQ(data->RmsName, QStringLiteral("レース.rms"));
  EXPECT_EQ(data->ClockCorrection, 3);
}

TEST(LastDataTest, FirstLineEndsAtAnyLineEnd) {
  // CR alone, LF alone or CR LF each ends the first line, and empty input gives an empty array.
  EXPECT_EQ(FirstLine("a,1\r\nb,2\r\n"), QByteArray("a,1"));
  EXPECT_EQ(FirstLine("a,1\nb"), QByteArray("a,1"));
  EXPECT_EQ(FirstLine("a,1\rb"), QByteArray("a,1"));
  EXPECT_EQ(FirstLine("a,1"), QByteArray("a,1"));
  EXPECT_EQ(FirstLine(""), QByteArray());
}

TEST(LastDataTest, TrimsBlanksAndControls) {
  EXPECT_EQ(TrimBlanksAndControls(" \t\x01"
                                  "ab c\x1f "),
            QByteArray("ab c"));
  EXPECT_EQ(TrimBlanksAndControls("   "), QByteArray());
}

TEST(LastDataTest, WritesNameCommaCorrectionAndCrLf) {
  EXPECT_EQ(FormatLastDataFile(QStringLiteral("race2017.rms"), -30), QByteArray("race2017.rms,-30\r\n"));
  EXPECT_EQ(FormatLastDataFile(QString(), 15), QByteArray(",15\r\n"));
  EXPECT_EQ(FormatLastDataFile(QStringLiteral("レース.rms"), 0), Ansi("レース.rms,0\r\n"));
}

TEST(LastDataTest, WrittenLineReadsBack) {
  // Covers both signs and zero, so a written minus sign and a bare 0 both read back.
  for (int correction : {-600, -1, 0, 1, 600}) {
    const QByteArray written = FormatLastDataFile(QStringLiteral("cup.rms"), correction);
    const std::optional<LastData> data = ParseLastDataLine(FirstLine(written));
    ASSERT_TRUE(data);
    EXPECT_EQ(data->RmsName, QStringLiteral("cup.rms"));
    EXPECT_EQ(data->ClockCorrection, correction);
  }
}

}  // namespace
}  // namespace kivo
