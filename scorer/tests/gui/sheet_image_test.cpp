// The image sheet drawn offscreen and read back from its pixels and its
// drawn texts: the page and its JPEG, the table's geometry under logos of
// every size, logos that shrink into their boxes, titles, header lines and
// cells that shrink to their rooms before they are cut; the output of the
// page as a file with every readable logo; and the two sheet buttons with
// the image target after a calculation by the real module.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QTemporaryDir>

#include "core/number_text.h"
#include "core/sheet_image_text.h"
#include "form_fixture.h"
#include "qt/jpeg.h"
#include "race_typing.h"
#include "sheet_image_drawing.h"
#include "testing/sheet_model.h"

namespace kivo::testing {
namespace {

using fixtures::SheetModel;
using platform::testing::ShellCall;

// A solid-colour RGB32 image of the given size, used as a logo.
QImage Filled(int width, int height, const QColor& colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The locale is fixed to English (United States), so the drawing does not depend on the machine's
// locale.
SheetImage Draw(const EventModel& model, const SheetLogos& logos = {}) {
  return DrawSheetImage(model, logos, QLocale(QLocale::English, QLocale::UnitedStates));
}

// The page as it comes back from its JPEG file.
QImage ThroughJpeg(const QImage& page) {
  // The temporary folder is deleted on return, after the page has been decoded into memory.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("sheet.jpg"));
  platform::FileFailure failure;
  EXPECT_TRUE(platform::EncodeJpegFile(page, path, 90, &failure))
      << platform::EnglishReason(failure).toStdString();
  return platform::DecodeJpegFile(path, &failure);
}

// True when every channel lies within the tolerance of one grey level, which allows for JPEG's
// shifting of flat colours.
bool Near(QRgb pixel, int level, int tolerance = 20) {
  return std::abs(qRed(pixel) - level) <= tolerance && std::abs(qGreen(pixel) - level) <= tolerance &&
         std::abs(qBlue(pixel) - level) <= tolerance;
}
bool IsBand(QRgb pixel) { return Near(pixel, 128); }
bool IsRule(QRgb pixel) { return Near(pixel, 192); }
// White uses a narrower tolerance, 12, so that a light rule of 192 can never pass as white.
bool IsWhite(QRgb pixel) { return Near(pixel, 255, 12); }

// The top of the heading band: the frame's top line lies on it, the grey
// starts one row below and fills 33 rows at least (the frame's bottom line
// takes the 35th row of a table without entries). -1 when there is none.
int FindTableTop(const QImage& page) {
  // Scans column x 35 from y 1, so the returned frame row y - 1 is never negative. The bound keeps
  // all 33 band rows on the page. If the band fills rows 101..133, the result is 100.
  for (int y = 1; y + 34 < page.height(); ++y) {
    int dy = 0;
    while (dy < 33 && IsBand(page.pixel(35, y + dy))) ++dy;
    if (dy == 33) return y - 1;
  }
  return -1;
}

// Checks the ruled table of `rows` rows whose band starts at `top`, read
// from the pixels: row lines, frame and column lines.
void ExpectTable(const QImage& page, int top, int rows, int sheetKind) {
  // One band row plus one row per entry, 35 px each. For 3 rows at top 200, bottom = 200 + 140 - 1
  // = 339.
  const int bottom = top + 35 * (rows + 1) - 1;
  ASSERT_LT(bottom, page.height());
  EXPECT_TRUE(IsRule(page.pixel(35, top)));
  EXPECT_TRUE(IsBand(page.pixel(35, top + 33)));
  for (int k = 1; k <= rows; ++k) {
    SCOPED_TRACE(k);
    // Each entry row's line lies 35 px below the previous one, and the row is white 3 px under it.
    EXPECT_TRUE(IsRule(page.pixel(35, top + 35 * k)));
    EXPECT_TRUE(IsWhite(page.pixel(35, top + 35 * k + 3)));
  }
  EXPECT_TRUE(IsRule(page.pixel(35, bottom)));
  // The bottom line is checked at x 500 as well, so it must span the table, not just touch the
  // left edge.
  EXPECT_TRUE(IsRule(page.pixel(500, bottom)));
  if (bottom + 1 < page.height()) {
    EXPECT_TRUE(IsWhite(page.pixel(35, bottom + 1)));
  }
  // Inside a row (or the band of an empty table), above the texts.
  const int y = rows > 0 ? top + 38 : top + 17;
  const auto isInside = rows > 0 ? IsWhite : IsBand;
  const std::vector<SheetColumn>& columns = SheetColumns(sheetKind);
  // Each column line is one rule-coloured pixel with inside colour 2 px to either side.
  for (std::size_t c = 1; c < columns.size(); ++c) {
    const int x = 30 + columns[c].offset;
    SCOPED_TRACE(x);
    EXPECT_TRUE(IsRule(page.pixel(x, y)));
    EXPECT_TRUE(isInside(page.pixel(x - 2, y)));
    EXPECT_TRUE(isInside(page.pixel(x + 2, y)));
  }
  // The frame runs from x 30 to x 989, with white just outside it on both sides.
  EXPECT_TRUE(IsRule(page.pixel(30, y)));
  EXPECT_TRUE(IsRule(page.pixel(989, y)));
  EXPECT_TRUE(IsWhite(page.pixel(991, y)));
  EXPECT_TRUE(IsWhite(page.pixel(28, y)));
}

TEST(SheetImageTest, PageIsABaselineJpegOfFixedSize) {
  // Nineteen boats give a full table; the page must still be exactly 1000 x 1414 in RGB32.
  const SheetImage sheet = Draw(SheetModel(19));
  EXPECT_EQ(sheet.page.size(), QSize(1000, 1414));
  EXPECT_EQ(sheet.page.format(), QImage::Format_RGB32);

  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("Cup_R1_result.jpg"));
  ASSERT_TRUE(platform::EncodeJpegFile(sheet.page, path, 90));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.contains(QByteArray("\xFF\xC0", 2)));   // baseline frame
  EXPECT_FALSE(bytes.contains(QByteArray("\xFF\xC2", 2)));  // no progressive one
  EXPECT_EQ(platform::DecodeJpegFile(path).size(), QSize(1000, 1414));
}

TEST(SheetImageTest, TableGeometryUnderLogosOfEverySize) {
  struct Case {
    const char* name;
    int boats;
    int sheetKind;
    std::vector<int> logoHeights;  // left, middle, right; 0 none
    int expectedShift;             // of the table against the same race without logos
  };
  // The shift follows the tallest logo: 40, 80 and 120 give 120. A 900 px logo shifts the table by
  // only 150, so 19 boats still fit. Logo widths are height / 3 + 10.
  const Case cases[] = {
      {"no logo", 3, kResultSheet, {}, 0},
      {"a 100 px logo", 3, kResultSheet, {100}, 100},
      {"logos of 40, 80 and 120 px", 3, kResultSheet, {40, 80, 120}, 120},
      {"a 900 px logo with 19 boats", 19, kResultSheet, {0, 900}, 150},
      {"no entries", 0, kResultSheet, {}, 0},
      {"19 boats on the result sheet", 19, kResultSheet, {}, 0},
      {"19 boats on the scratch sheet", 19, kScratchSheet, {60, 0, 60}, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const EventModel model = SheetModel(c.boats, c.sheetKind);
    // The baseline is the same model drawn without logos and passed through JPEG, just like the
    // logo page.
    const int plainTop = FindTableTop(ThroughJpeg(Draw(model).page));
    SheetLogos logos;
    // Maps each index of logoHeights to its box; a 0 or a missing entry leaves that box empty.
    QImage* places[] = {&logos.left, &logos.middle, &logos.right};
    for (std::size_t i = 0; i < c.logoHeights.size(); ++i)
      if (c.logoHeights[i] > 0) *places[i] = Filled(c.logoHeights[i] / 3 + 10, c.logoHeights[i], Qt::blue);
    const SheetImage sheet = Draw(model, logos);
    const QImage page = ThroughJpeg(sheet.page);
    const int top = FindTableTop(page);
    ASSERT_GT(plainTop, 0);
    // The tableTop the drawing reports must match the top found in the decoded pixels.
    EXPECT_EQ(top, sheet.tableTop);
    EXPECT_EQ(top - plainTop, c.expectedShift);
    EXPECT_TRUE(sheet.TableFits());
    // 19 boats at top T end at T + 35 * 20 - 1 = T + 699.
    EXPECT_EQ(sheet.tableBottom, top + 35 * (c.boats + 1) - 1);
    ExpectTable(page, top, c.boats, c.sheetKind);
    EXPECT_EQ(sheet.rows.size(), c.boats);
  }
}

TEST(SheetImageTest, LogosSitAtTheirPlacesAndLargeOnesShrinkIntoTheirBoxes) {
  SheetLogos small;
  small.left = Filled(80, 40, Qt::red);
  small.middle = Filled(100, 50, Qt::green);
  small.right = Filled(90, 60, Qt::blue);
  QImage page = Draw(SheetModel(1), small).page;
  // Alpha is masked off, so exact RGB values can be compared. This page is not passed through
  // JPEG, so the colours stay exact.
  const auto colourAt = [&page](int x, int y) { return page.pixel(x, y) & 0xFFFFFF; };
  const QRgb red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF, white = 0xFFFFFF;
  // Small logos keep their size: left at x 30 and y 20, middle centred across 960 px, right ending
  // at x 989.
  EXPECT_EQ(colourAt(30, 20), red);
  EXPECT_EQ(colourAt(109, 59), red);
  EXPECT_EQ(colourAt(110, 20), white);
  EXPECT_EQ(colourAt(29, 20), white);
  EXPECT_EQ(colourAt(460, 20), green);  // 30 + (960 - 100) / 2
  EXPECT_EQ(colourAt(459, 20), white);
  EXPECT_EQ(colourAt(559, 69), green);
  EXPECT_EQ(colourAt(560, 20), white);
  EXPECT_EQ(colourAt(900, 20), blue);  // 990 - 90
  EXPECT_EQ(colourAt(989, 79), blue);
  EXPECT_EQ(colourAt(899, 20), white);
  EXPECT_EQ(colourAt(990, 20), white);
  EXPECT_EQ(colourAt(500, 19), white);

  // Three wide logos share the width without overlapping: 600 x 200 shrinks
  // to 320 x 107.
  SheetLogos wide;
  wide.left = Filled(600, 200, Qt::red);
  wide.middle = Filled(600, 200, Qt::green);
  wide.right = Filled(600, 200, Qt::blue);
  page = Draw(SheetModel(1), wide).page;
  // Rows 20 and 126 are the first and last of a logo 107 high starting at y 20, and row 127 below
  // is white.
  for (int y : {20, 126}) {
    EXPECT_EQ(colourAt(30, y), red);
    EXPECT_EQ(colourAt(349, y), red);
    EXPECT_EQ(colourAt(350, y), green);
    EXPECT_EQ(colourAt(669, y), green);
    EXPECT_EQ(colourAt(670, y), blue);
    EXPECT_EQ(colourAt(989, y), blue);
  }
  EXPECT_EQ(colourAt(500, 127), white);
}

// The non-white pixels of rows y0 .. y1: their leftmost and rightmost x.
std::pair<int, int> InkSpan(const QImage& page, int y0, int y1) {
  // Returns (page width, -1) when the rows hold no ink at all.
  int left = page.width(), right = -1;
  for (int y = y0; y <= y1; ++y)
    for (int x = 0; x < page.width(); ++x)
      if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) left = std::min(left, x), right = std::max(right, x);
  return {left, right};
}

TEST(SheetImageTest, ATitleWiderThanThePageShrinksUntilItFits) {
  struct Case {
    const char* name;
    QString title;
    bool shrinks;
  };
  const Case cases[] = {
      {"a short title keeps its size", QStringLiteral("Summer Regatta"), false},
      {"a long Japanese title",
       QStringLiteral("第45回 関東ミドルボート選手権大会 兼 秋季オーシャンレース 第3戦 城ヶ島沖"), true},
      {"a title too long for any size", QString(300, QChar(0x6D77)), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EventModel model = SheetModel(2);
    model.EventName = c.title;
    const SheetImage sheet = Draw(model);
    // 47 px is the unshrunk title size, and a title that does not fit may still go no lower than
    // 12.
    EXPECT_EQ(sheet.titlePixelSize == 47, !c.shrinks) << sheet.titlePixelSize;
    EXPECT_GE(sheet.titlePixelSize, 12);
    // No logo: the title starts at y 50; the subtitle follows.
    const auto [left, right] = InkSpan(sheet.page, 50, 50 + sheet.titlePixelSize);
    EXPECT_GE(left, 30);
    EXPECT_LE(right, 989);
  }
}

// Long texts in every cell of row 1 leave the column lines untouched.
TEST(SheetImageTest, CellTextsStayInsideTheirCells) {
  for (int kind : {kResultSheet, kScratchSheet}) {
    SCOPED_TRACE(kind);
    EventModel model = SheetModel(2, kind);
    // Entry 1 gets overlong text in every column, from name through allowance vector.
    model.EntryName[1] = QString(40, QLatin1Char('W'));
    model.EntrySailNo[1] = QStringLiteral("JPN-1234567890123");
    model.EntryClass[1] = QString(40, QChar(0x8266));
    model.EntryGph[1] = QStringLiteral("612.345678901234");
    model.BoatFinish[1][1] = QStringLiteral("2017/07/01 12:04:20 and some words");
    model.BoatStatus[1][1] = QStringLiteral("OKOKOKOKOK");
    model.BoatPenalty[1][1] = QStringLiteral("000000000000010");
    model.BoatElapsedPos[1][1] = 1234567890;
    model.BoatCorrectedPos[1][1] = 1234567890;
    model.BoatVector[1][1] = QStringLiteral("WWWWWWWWWW,812.345678901234,0,1,2,3,4");
    const SheetImage sheet = Draw(model);
    // The first entry row begins one 35 px band below the table top.
    const int rowTop = sheet.tableTop + 35;
    const std::vector<SheetColumn>& columns = SheetColumns(kind);
    // One pass beyond the last column checks x 989, the right frame.
    for (std::size_t c = 0; c <= columns.size(); ++c) {
      const int x = c < columns.size() ? 30 + columns[c].offset : 989;
      for (int y = rowTop; y < rowTop + 35; ++y)
        ASSERT_EQ(sheet.page.pixel(x, y) & 0xFFFFFF, 0xC0C0C0u) << "column line x " << x << ", y " << y;
    }
    // Left of the table nothing was drawn either.
    EXPECT_EQ(InkSpan(sheet.page, rowTop, rowTop + 34).first, 30);
  }
}

TEST(SheetImageTest, TooWideAllowancesShowOneDecimalOthersAsWritten) {
  EventModel model = SheetModel(2, kScratchSheet);
  model.BoatVector[1][1] = QStringLiteral("812.345678901234,701.5,650.123456789012,620,0,1.25,3");
  model.BoatVector[1][2] = QStringLiteral("0");
  const SheetImage sheet = Draw(model);
  ASSERT_EQ(sheet.rows.size(), 2);
  // mid(4) skips the first four cells. The long values 812.345678901234 and 650.123456789012
  // appear as 812.3 and 650.1, while 701.5, 620, 0, 1.25 and 3 stay as written.
  EXPECT_EQ(sheet.rows[0].mid(4), (QStringList{"812.3", "701.5", "650.1", "620", "0", "1.25", "3"}));
  // A vector of "0" alone fills the first allowance cell and leaves the other six empty.
  EXPECT_EQ(sheet.rows[1].mid(4), (QStringList{"0", "", "", "", "", "", ""}));
}

TEST(SheetImageTest, ATableThatWouldPassThePageEndIsReported) {
  // Without logos 28 rows fit.
  const SheetImage sheet = Draw(SheetModel(35));
  EXPECT_FALSE(sheet.TableFits());
  // 1413 is the page's last pixel row, so the table runs off the page.
  EXPECT_GT(sheet.tableBottom, 1413);
}

TEST(SheetImageTest, APenaltyThatIsNoNumberStopsTheDrawing) {
  EventModel model = SheetModel(2);
  model.BoatPenalty[1][2] = QStringLiteral("ten");
  // The non-numeric penalty makes the drawing throw EConvertError instead of returning a page.
  EXPECT_THROW(Draw(model), EConvertError);
}

// The drawn text whose source is `text`; fails when there is none.
const SheetText* Drawn(const SheetImage& sheet, const QString& text) {
  // The first drawn text with that source wins. On a miss, ADD_FAILURE lets the caller's ASSERT_NE
  // stop the test.
  for (const SheetText& drawn : sheet.texts)
    if (drawn.text == text) return &drawn;
  ADD_FAILURE() << "not drawn: " << text.toStdString();
  return nullptr;
}

// Where the glyphs of a drawn text lie on the page.
QRect Ink(const SheetText& drawn) {
  const QFontMetrics metrics(SheetFont(drawn.pixelSize));
  // tightBoundingRect is measured from the baseline, so it is moved to the box's left edge and to
  // its top plus the ascent.
  return metrics.tightBoundingRect(drawn.shown)
      .translated(drawn.box.left(), drawn.box.top() + metrics.ascent());
}

// Every text keeps inside its room and the page, and no two overlap.
void ExpectEveryTextApart(const SheetImage& sheet) {
  const QRect page(0, 0, kSheetPageWidth, kSheetPageHeight);
  for (qsizetype i = 0; i < sheet.texts.size(); ++i) {
    const SheetText& a = sheet.texts[i];
    SCOPED_TRACE(a.shown.toStdString());
    EXPECT_GE(a.box.left(), a.room.left());
    EXPECT_LE(a.box.right(), a.room.right());
    EXPECT_TRUE(page.contains(a.box));
    // Each pair is compared once, j > i, so no text is tested against itself.
    for (qsizetype j = i + 1; j < sheet.texts.size(); ++j)
      EXPECT_FALSE(Ink(a).intersects(Ink(sheet.texts[j]))) << "over " << sheet.texts[j].shown.toStdString();
  }
}

// Each header line and each kind of cell with a text at its room, just over
// it and far over it: whole at its size, whole and smaller, cut with "…" at
// the least size; always within its room.
TEST(SheetImageTest, EachTextShrinksToItsRoomAndIsCutOnlyBelowTheLeastSize) {
  // A header line or cell to vary: the sheet kind and language, the label printed before the
  // value, the full text size and a setter that writes the value into the model.
  struct Slot {
    const char* name;
    int sheetKind;
    int language;
    const char* label;  // drawn before the value
    int size;           // the size of its line or row
    std::function<void(EventModel&, const QString&)> set;
  };
  const Slot places[] = {
      {"class, line 1 left", kResultSheet, 1, "Class: ", 19,
       [](EventModel& m, const QString& v) { m.EventClass = v; }},
      {"issued, line 1 right", kResultSheet, 0, "発行日: ", 19,
       [](EventModel& m, const QString& v) { m.ResultIssued = v; }},
      {"race name, line 2 left", kScratchSheet, 0, "レース名: ", 19,
       [](EventModel& m, const QString& v) { m.RaceName[1] = v; }},
      {"committee member, line 2 right", kResultSheet, 1, "Chief Jury:      ", 19,
       [](EventModel& m, const QString& v) { m.RaceJury[1] = v; }},
      {"course type, line 7", kResultSheet, 1, "Course Type: ", 19,
       [](EventModel& m, const QString& v) { m.RaceTypeText[1] = v; }},
      {"result name", kResultSheet, 1, "", 15, [](EventModel& m, const QString& v) { m.EntryName[2] = v; }},
      {"result sail number", kResultSheet, 1, "", 15,
       [](EventModel& m, const QString& v) { m.EntrySailNo[2] = v; }},
      {"scratch name", kScratchSheet, 0, "", 16, [](EventModel& m, const QString& v) { m.EntryName[2] = v; }},
      {"scratch type", kScratchSheet, 1, "", 16,
       [](EventModel& m, const QString& v) { m.EntryClass[2] = v; }},
      {"scratch sail number", kScratchSheet, 1, "", 16,
       [](EventModel& m, const QString& v) { m.EntrySailNo[2] = v; }},
  };
  // One Latin and one Japanese script, so both narrow and wide glyphs are measured.
  const QString scripts[] = {QStringLiteral("JPN-Spring Series 2017 "),
                             QStringLiteral("関東ミドルボート選手権大会")};
  for (const Slot& slot : places) {
    for (const QString& script : scripts) {
      SCOPED_TRACE(std::string(slot.name) + ", " + script.toStdString());
      const QString label = QString::fromUtf8(slot.label);
      EventModel model = SheetModel(3, slot.sheetKind, slot.language);
      const auto draw = [&](const QString& value) {
        slot.set(model, value);
        return Draw(model);
      };
      // The script is repeated cyclically to the length; length 3 of the Latin script gives "JPN".
      const auto valueOf = [&script](int length) {
        QString value;
        while (value.size() < length) value += script.at(value.size() % script.size());
        return value;
      };
      // A one-character value is drawn first to learn the room's width.
      const SheetImage first = draw(valueOf(1));
      const SheetText* sample = Drawn(first, label + valueOf(1));
      ASSERT_NE(sample, nullptr);
      const int room = sample->room.width();
      const QFontMetrics metrics(SheetFont(slot.size));
      int fits = 1;
      while (metrics.horizontalAdvance(label + valueOf(fits + 1)) <= room) ++fits;

      struct Length {
        const char* name;
        int length;
        bool whole;
      };
      // At fits, the text is whole at full size. At fits + 1, it is whole but smaller. At 300, it
      // is cut with U+2026 at the least size.
      for (const Length& length : {Length{"at its room", fits, true}, Length{"just over", fits + 1, true},
                                   Length{"far over", 300, false}}) {
        SCOPED_TRACE(length.name);
        const QString text = label + valueOf(length.length);
        const SheetImage sheet = draw(valueOf(length.length));
        const SheetText* drawn = Drawn(sheet, text);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->room.width(), room);
        EXPECT_GE(drawn->box.left(), drawn->room.left());
        EXPECT_LE(drawn->box.right(), drawn->room.right());
        if (length.whole) {
          EXPECT_EQ(drawn->shown, text);
          // The full size is kept exactly when the length equals fits.
          EXPECT_EQ(drawn->pixelSize == slot.size, length.length == fits) << drawn->pixelSize;
          EXPECT_GE(drawn->pixelSize, kLeastTextSize);
        } else {
          EXPECT_EQ(drawn->pixelSize, kLeastTextSize);
          ASSERT_TRUE(drawn->shown.endsWith(QChar(0x2026))) << drawn->shown.toStdString();
          // With the ellipsis dropped, what remains must be the text's own start, and it must be
          // longer than the label.
          EXPECT_TRUE(text.startsWith(drawn->shown.chopped(1)));
          EXPECT_GT(drawn->shown.size(), label.size());
        }
        ExpectEveryTextApart(sheet);
      }
    }
  }
}

// The longest texts a race brings, on both sheets in both languages: every
// text is shown whole, in its own room.
TEST(SheetImageTest, TheLongestTextsOfARaceShowWholeAndApart) {
  for (int kind : {kResultSheet, kScratchSheet}) {
    for (int language : {1, 0}) {
      // Kind and language are folded into one trace number.
      SCOPED_TRACE(kind * 10 + language);
      EventModel model = SheetModel(19, kind, language);
      model.EventClass = QStringLiteral("IRC-KIVO 混合艇 Cruiser Division A 2017 Spring Series");        // 50
      model.RaceName[1] = QStringLiteral("第45回 関東ミドルボート選手権 第1レース 下2周 (予備日使用)");  // 34
      model.RaceJury[1] =
          QStringLiteral("公益社団法人日本セーリング連盟外洋関東支部レース委員会委員長 山田太郎様");  // 36
      model.EntrySailNo[3] = QStringLiteral("JPN-12345678");
      model.EntryName[4] = QStringLiteral("Wind Spirit of the Northern Sea");
      model.EntryClass[5] = QStringLiteral("ヤマハ 33S カスタム仕様");
      const SheetImage sheet = Draw(model);
      for (const SheetText& drawn : sheet.texts) EXPECT_EQ(drawn.shown, drawn.text);
      ExpectEveryTextApart(sheet);
    }
  }
}

// RenderSheetImage on a race put straight into the model of a started window.
class SheetImageOutputTest : public FormFixture {
 protected:
  // The race's model replaces the started one, but the started form's folders are kept so output
  // lands in the test folder. The sheet files take their names from the race file's name, as the
  // expected paths show.
  TForm1& StartWithSheet(int boats, int sheetKind) {
    TForm1& form = StartForm();
    EventModel sheet = SheetModel(boats, sheetKind);
    sheet.PicturesFolder = form.Model.PicturesFolder;
    sheet.LogoFolder = form.Model.LogoFolder;
    sheet.RaceXmlFile = form.Model.XmlFolder + QStringLiteral("/Cup_R1.xml");
    form.Model = sheet;
    return form;
  }
  QString PicturePath(const char* name) const {
    return PathOf(QStringLiteral("KIVODATA/OUTPUTDATA/PICTURES/") + QString::fromUtf8(name));
  }
};

TEST_F(SheetImageOutputTest, EachSheetIsWrittenAndOpenedInTheImageViewer) {
  for (int kind : {kResultSheet, kScratchSheet}) {
    TForm1& form = StartWithSheet(3, kind);
    const QString path = PicturePath(kind == kResultSheet ? "Cup_R1_result.jpg" : "Cup_R1_scratch.jpg");
    // Clearing the shell leaves only this render's call to compare.
    shell().Clear();
    form.RenderSheetImage();
    EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
    EXPECT_EQ(platform::DecodeJpegFile(path).size(), QSize(1000, 1414));
    EXPECT_EQ(shell().Calls(), (std::vector<ShellCall>{{ShellCall::Kind::OpenImage, path}}));
  }
}

TEST_F(SheetImageOutputTest, EveryLogoThePictureReaderReadsIsDrawn) {
  TForm1& form = StartWithSheet(3, kResultSheet);
  MakeFolder("KIVODATA/LOGO");
  // The file is "Club.JPEG", while the model holds "club.jpeg". The logo must be found regardless
  // of case.
  ASSERT_TRUE(platform::EncodeJpegFile(Filled(60, 40, Qt::red), PathOf("KIVODATA/LOGO/Club.JPEG")));
  ASSERT_TRUE(Filled(60, 40, Qt::green).save(PathOf("KIVODATA/LOGO/crest.png"), "PNG"));
  ASSERT_TRUE(Filled(60, 40, Qt::blue).save(PathOf("KIVODATA/LOGO/flag.bmp"), "BMP"));
  form.Model.LogoLeft = QStringLiteral("club.jpeg");
  form.Model.LogoMiddle = QStringLiteral("crest.png");
  form.Model.LogoRight = QStringLiteral("flag.bmp");
  form.RenderSheetImage();
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  const QImage page = platform::DecodeJpegFile(PicturePath("Cup_R1_result.jpg"));
  ASSERT_EQ(page.size(), QSize(1000, 1414));
  // These points lie inside the left, middle and right 60 x 40 logos.
  const QRgb left = page.pixel(60, 40), middle = page.pixel(510, 40), right = page.pixel(960, 40);
  EXPECT_TRUE(qRed(left) > 200 && qGreen(left) < 60 && qBlue(left) < 60) << std::hex << left;
  EXPECT_TRUE(qGreen(middle) > 200 && qRed(middle) < 60 && qBlue(middle) < 60) << std::hex << middle;
  EXPECT_TRUE(qBlue(right) > 200 && qRed(right) < 60 && qGreen(right) < 60) << std::hex << right;
  // The 40 px logos push the table down by exactly their height.
  EXPECT_EQ(FindTableTop(page), FindTableTop(ThroughJpeg(Draw(form.Model).page)) + 40);
}

TEST_F(SheetImageOutputTest, ALogoThatCannotBeReadStopsTheSheetWithItsPath) {
  // A missing file, a BMP with a bogus body and text under a .png name each stop the sheet.
  for (const char* name : {"missing.jpg", "broken.bmp", "notes.png"}) {
    SCOPED_TRACE(name);
    TForm1& form = StartWithSheet(3, kResultSheet);
    WriteFile("KIVODATA/LOGO/broken.bmp", "BM not really");
    WriteFile("KIVODATA/LOGO/notes.png", "a text, no picture");
    form.Model.LogoMiddle = QString::fromUtf8(name);
    dialogs().Clear();
    shell().Clear();
    form.RenderSheetImage();
    // The message must name the full path the logo was looked up at.
    const QString looked = form.Model.LogoFolder + QLatin1Char('/') + QString::fromUtf8(name);
    ASSERT_EQ(dialogs().Messages().size(), 1);
    EXPECT_TRUE(
        dialogs().Messages()[0].startsWith(QStringLiteral("ロゴ画像を読み込めませんでした。\n") + looked))
        << dialogs().Messages()[0].toStdString();
    EXPECT_FALSE(QFile::exists(PicturePath("Cup_R1_result.jpg")));
    EXPECT_TRUE(shell().Calls().empty());
  }
}

TEST_F(SheetImageOutputTest, ASheetThatCannotBeSavedIsReportedAndNotOpened) {
  struct Case {
    const char* name;
    std::function<void(const QString& picturesFolder)> spoil;
  };
  // Either the pictures folder is gone, or a folder stands at the result file's path.
  const Case cases[] = {
      {"the pictures folder is gone", [](const QString& folder) { QDir(folder).removeRecursively(); }},
      {"a folder holds the file's name",
       [](const QString& folder) { QDir(folder).mkpath(QStringLiteral("Cup_R1_result.jpg/x")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TForm1& form = StartWithSheet(3, kResultSheet);
    c.spoil(form.Model.PicturesFolder);
    dialogs().Clear();
    shell().Clear();
    form.RenderSheetImage();
    const QString path = PicturePath("Cup_R1_result.jpg");
    ASSERT_EQ(dialogs().Messages().size(), 1);
    // The path is followed by a line break, and the reason comes after it.
    EXPECT_TRUE(dialogs().Messages()[0].startsWith(QStringLiteral("画像ファイルを書き込めませんでした。\n") +
                                                   path + "\n"))
        << dialogs().Messages()[0].toStdString();
    EXPECT_FALSE(QFileInfo(path).isFile());
    EXPECT_TRUE(shell().Calls().empty());
  }
}

TEST_F(SheetImageOutputTest, AViewerThatDoesNotStartIsReportedWithThePath) {
  TForm1& form = StartWithSheet(2, kScratchSheet);
  shell().SetResult(false);
  form.RenderSheetImage();
  const QString path = PicturePath("Cup_R1_scratch.jpg");
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("画像ソフトを起動できませんでした。\n") + path});
  // The viewer failure comes after the write, so the file stays.
  EXPECT_TRUE(QFileInfo(path).isFile());
}

TEST_F(SheetImageOutputTest, ATableThatWouldPassThePageEndWritesNothing) {
  // 35 rows run past the page, so the render reports once and writes and opens nothing.
  TForm1& form = StartWithSheet(35, kResultSheet);
  form.RenderSheetImage();
  ASSERT_EQ(dialogs().Messages().size(), 1);
  EXPECT_FALSE(QFile::exists(PicturePath("Cup_R1_result.jpg")));
  EXPECT_TRUE(shell().Calls().empty());
}

// The sheet buttons with "画像ソフトに出力" (checked from the start) after
// "計算" of the three-boat race.
class ImageSheetCommandTest : public RaceTypingFixture {
 protected:
  QString PicturePath(const char* name) const {
    return PathOf(QStringLiteral("KIVODATA/OUTPUTDATA/PICTURES/") + QString::fromUtf8(name));
  }
};

TEST_F(ImageSheetCommandTest, BothButtonsWriteTheirJpegAndOpenItInTheImageViewer) {
  // A logo picked as "Club.JPG" is kept as "club.jpg" and still found; a
  // name that leads out of the logo folder is no logo.
  QImage logo(200, 100, QImage::Format_RGB32);
  logo.fill(Qt::red);
  MakeFolder("KIVODATA/LOGO");
  ASSERT_TRUE(platform::EncodeJpegFile(logo, PathOf("KIVODATA/LOGO/Club.JPG")));
  TForm1& form = StartCalculated();
  // The image target must already be chosen after the start.
  ASSERT_TRUE(form.RadioButton1->isChecked());
  dialogs().QueueFile(PathOf("KIVODATA/LOGO/Club.JPG"));
  form.Image2->Click();
  ASSERT_EQ(form.Model.LogoLeft, QStringLiteral("club.jpg"));
  form.Model.LogoMiddle = QStringLiteral("../Club.JPG");
  form.RadioButton7->setChecked(true);  // Japanese

  // The result sheet is produced first and the scratch sheet second, matching the order of the two
  // expected shell calls.
  form.Button19->click();
  form.Button18->click();

  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  const QString result = PicturePath("Cup_R1_result.jpg");
  const QString scratch = PicturePath("Cup_R1_scratch.jpg");
  EXPECT_EQ(shell().Calls(), (std::vector<ShellCall>{{ShellCall::Kind::OpenImage, result},
                                                     {ShellCall::Kind::OpenImage, scratch}}));
  for (const QString& path : {result, scratch}) {
    SCOPED_TRACE(path.toStdString());
    const QImage page = platform::DecodeJpegFile(path);
    ASSERT_EQ(page.size(), QSize(1000, 1414));
    // (130, 70) is the middle of the 200 x 100 logo drawn from x 30, y 20.
    EXPECT_GT(qRed(page.pixel(130, 70)), 200);  // the left logo
    EXPECT_LT(qGreen(page.pixel(130, 70)), 60);
    EXPECT_TRUE(IsWhite(page.pixel(500, 70)));  // no middle logo
    const int top = FindTableTop(page);
    // The table must begin below the logo's bottom at y 120.
    ASSERT_GT(top, 100 + 20);
    ExpectTable(page, top, 3, path == result ? kResultSheet : kScratchSheet);
  }
}

TEST_F(ImageSheetCommandTest, AMissingLogoIsNamedAndNothingIsWrittenOrOpened) {
  TForm1& form = StartCalculated();
  // Only the right logo is missing; one unreadable logo is enough to stop the result sheet.
  form.Model.LogoRight = QStringLiteral("gone.jpg");
  form.Button19->click();
  ASSERT_EQ(dialogs().Messages().size(), 1);
  EXPECT_TRUE(dialogs().Messages()[0].startsWith(QStringLiteral("ロゴ画像を読み込めませんでした。\n") +
                                                 form.Model.LogoFolder + QStringLiteral("/gone.jpg")))
      << dialogs().Messages()[0].toStdString();
  EXPECT_FALSE(QFile::exists(PicturePath("Cup_R1_result.jpg")));
  EXPECT_TRUE(shell().Calls().empty());
}

}  // namespace
}  // namespace kivo::testing
