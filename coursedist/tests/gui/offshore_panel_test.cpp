// The offshore panel without a browser: the map page's private folder,
// positions taken into the point list as the page gives them, "再計算" and
// "Clear　All". The real map has its own tests (tests/web).
#include <sys/stat.h>

#include <utility>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/geodesy.h"
#include "core/map_page.h"
#include "form_fixture.h"
#include "form_parts.h"

namespace drevlin::testing {
namespace {

using platform::colors::kYellow;

class OffshorePanelTest : public FormFixture {
 protected:
  // The body runs after temp_ has been built, so the machine's temp path is this test's own
  // temporary folder, and every map-page folder a test makes is removed with the fixture.
  OffshorePanelTest() { machine().SetTempPath(temp_.path()); }

  // Hands the two texts to the form exactly as the page would give them, so each test goes through
  // the form's own reading of position text rather than through numbers.
  static void Click(TForm1& form, const char* lat, const char* lng) {
    form.CapturePoint(PagePosition{QString::fromLatin1(lat), QString::fromLatin1(lng)});
  }

  // Goes through TypeInto rather than setText; the tests that watch the yellow mark on the
  // variation field use this helper.
  static void TypeVariation(TForm1& form, const QString& text) { TypeInto(form.Memo5, text); }

  QTemporaryDir temp_;
};

// A folder left by a run that no longer holds its lock is removed at start, and the page file
// lands one level below the temp path.
TEST_F(OffshorePanelTest, ThePageIsWrittenIntoAFolderOfThisProcessThatGoesWithTheWindow) {
  // What a killed run left: its folder with the lock that nobody holds now.
  const QString stale = temp_.filePath(QStringLiteral("drevlin-kiLLed"));
  ASSERT_TRUE(QDir().mkpath(stale));
  // Each file is created empty by opening it for writing, and the QFile closes it when the loop
  // step ends, so the lock file exists without being held.
  for (const char* name : {"owner.lock", "k.html"}) {
    QFile file(stale + QLatin1Char('/') + QLatin1String(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  TForm1& form = StartForm();
  // The stale folder has gone by the time the form is up.
  EXPECT_FALSE(QFileInfo::exists(stale));
  const QFileInfo page(form.PagePath);
  EXPECT_EQ(page.fileName(), QStringLiteral("k.html"));
  const QString folder = page.absolutePath();
  // The page's folder sits directly in the temp path: its parent must equal that path.
  EXPECT_EQ(QFileInfo(folder).absolutePath(), QDir(temp_.path()).absolutePath());
  struct stat status {};
  ASSERT_EQ(stat(QFile::encodeName(folder).constData(), &status), 0);
  // Only the permission bits are compared: 0700 lets the owner alone read, write and enter the
  // folder.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  QFile file(form.PagePath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The bytes on disk must equal the page text built from the built-in endpoints.
  EXPECT_EQ(file.readAll(), MapPageText(BuiltInMapEndpoints()));
  EXPECT_EQ(form.WebBrowser1->PagePath(), form.PagePath);
  EXPECT_TRUE(dialogs().Events().empty());

  CloseForm();
  // The folder goes when the window closes, not when the fixture ends.
  EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(OffshorePanelTest, ATemporaryFolderThatCannotHoldThePageGivesWayToTheFallback) {
  const QString missing = temp_.filePath(QStringLiteral("missing"));
  const QString fallback = temp_.filePath(QStringLiteral("fallback"));
  ASSERT_TRUE(QDir().mkpath(fallback));
  // The fallback is set with a trailing slash, the form that is compared against after start.
  SetFallbackTempFolder(fallback + QLatin1Char('/'));
  machine().SetTempPath(missing);
  TForm1& form = StartForm();
  // The default is put back straight after start so that later tests see the usual fallback.
  SetFallbackTempFolder(QStringLiteral("/tmp/"));
  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
  // Two levels up from the page is the fallback folder itself: the page's own folder was made
  // inside it.
  EXPECT_EQ(QFileInfo(QFileInfo(form.PagePath).absolutePath()).absolutePath(), fallback);
  EXPECT_TRUE(QFileInfo(form.PagePath).isFile());
}

TEST_F(OffshorePanelTest, WithoutAPlaceForThePageOneMessageNamesBothPathsAndTheRestWorks) {
  const QString missing = temp_.filePath(QStringLiteral("missing"));
  const QString fallback = temp_.filePath(QStringLiteral("fallback"));
  // Unlike the previous test, the fallback folder is never created, so neither place can hold the
  // page.
  SetFallbackTempFolder(fallback + QLatin1Char('/'));
  machine().SetTempPath(missing);
  TForm1& form = StartForm();
  SetFallbackTempFolder(QStringLiteral("/tmp/"));
  ASSERT_EQ(dialogs().Messages().size(), 1);
  const QString message = dialogs().Messages()[0];
  // The message shows each path with a slash appended, followed by ": " and the reason.
  EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot make a folder for the map page in ") + missing +
                                 QStringLiteral("/: ")))
      << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral(", nor in ") + fallback + QStringLiteral("/: ")))
      << message.toStdString();
  // With no place for the page the path stays empty, yet points are taken and Clear All still
  // resets the count, with no second message.
  EXPECT_TRUE(form.PagePath.isEmpty());
  Click(form, "35", "139");
  form.Button1->click();
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("0"));
  EXPECT_EQ(dialogs().Messages().size(), 1);
}

TEST_F(OffshorePanelTest, AVariationStartsInTheLocalesFormAndIsReadBack) {
  // With German defaults the start value reads "7,2", and every number in the rows and totals uses
  // a decimal comma.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  TForm1& form = StartForm();
  EXPECT_EQ(form.Memo5->text(), QStringLiteral("7,2"));
  Click(form, "35", "139");
  EXPECT_EQ(form.Memo5->text(), QStringLiteral("7,2"));
  Click(form, "35", "140");
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  // Worked: the true course is 90; the magnetic course is 90 + 7.2 = 97.2, shown as 97; the wind
  // angle is 180 − 97.2 = −82.8 for the default average wind, shown as 83; the leg is 49,29 miles
  // and 91,28 km.
  EXPECT_EQ(Rows(form).value(1), QStringLiteral("  2  35,000000  140,000000  90  97   83   49,29   91,28"));
  EXPECT_EQ(form.Memo3->text(), QStringLiteral("49,29 Mi"));
}

TEST_F(OffshorePanelTest, TakenPointsFillTheFieldsTheListAndTheTotals) {
  TForm1& form = StartForm();
  Click(form, "35", "139");
  EXPECT_EQ(form.Memo1->text(), QStringLiteral("35"));
  EXPECT_EQ(form.Memo2->text(), QStringLiteral("139"));
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("1"));
  EXPECT_EQ(form.Memo5->text(), QStringLiteral("7.2"));
  // One point makes no leg, so there is no total yet.
  EXPECT_TRUE(form.Memo3->text().isEmpty());

  Click(form, "35", "140");
  Click(form, "35", "140");             // the same position again: nothing
  form.RadioButton7->setChecked(true);  // minutes of arc from the next leg on
  Click(form, "35", "139");
  // The third row, taken with minutes of arc selected, gives 270 + 7.2 = 277.2 shown as 277, and
  // 180 − 277.2 = −97.2 shown as −97, and has no kilometre column.
  EXPECT_EQ(Rows(form),
            (QStringList{QStringLiteral("  1  35.000000  139.000000"),
                         QStringLiteral("  2  35.000000  140.000000  90  97   83   49.29   91.28"),
                         QStringLiteral("  3  35.000000  139.000000 270 277  -97   49.15")}));
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("3"));
  EXPECT_EQ(form.Memo3->text(), QStringLiteral("98.43 Mi"));
  EXPECT_EQ(form.Memo18->text(), QStringLiteral("182.30 Km"));
  EXPECT_FLOAT_EQ(form.MagVar, 7.2f);
  EXPECT_FLOAT_EQ(form.AvgTwd, 180.0f);
  EXPECT_TRUE(dialogs().Events().empty());
}

TEST_F(OffshorePanelTest, RecalculationRebuildsTheRowsAndKeepsThemOnABadField) {
  TForm1& form = StartForm();
  Click(form, "35", "139");
  Click(form, "35", "140");
  // With an average wind of 10, the rebuilt second row gives 10 − 97.2 = −87.2, shown as −87;
  // rebuilt rows use five decimals and wider columns.
  form.Memo6->setText(QStringLiteral("10"));
  form.Button2->click();
  const QStringList rebuilt{QStringLiteral("  1   35.00000   139.00000"),
                            QStringLiteral("  2   35.00000   140.00000    90    97    -87    49.29")};
  EXPECT_EQ(Rows(form), rebuilt);
  EXPECT_EQ(form.Memo3->text(), QStringLiteral("49.29 Mi"));

  // A field that is no number gives one message, and the rows keep the values from the last good
  // rebuild.
  form.Memo6->setText(QStringLiteral("east"));
  form.Button2->click();
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("'east' is not a valid floating point value")});
  EXPECT_EQ(Rows(form), rebuilt);
}

TEST_F(OffshorePanelTest, ABadFieldRefusesTheClickWithOneMessage) {
  TForm1& form = StartForm();
  Click(form, "35", "139");
  // "1e300" reads as a number but is out of range for the variation: the click is refused, the
  // count stays at 1, and the position fields keep the previous point.
  form.Memo5->setText(QStringLiteral("1e300"));
  Click(form, "35", "140");
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("Invalid value in MagVar.")});
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("1"));
  EXPECT_EQ(form.ListBox1->count(), 1);
  EXPECT_EQ(form.Memo2->text(), QStringLiteral("139"));
}

TEST_F(OffshorePanelTest, ClearAllEmptiesTheListAndTakesTheLastSpotAgain) {
  TForm1& form = StartForm();
  Click(form, "35", "139");
  Click(form, "35", "140");
  // The average wind is set before Clear All to show that it survives, together with the
  // variation.
  form.Memo6->setText(QStringLiteral("200"));
  form.Button1->click();
  EXPECT_EQ(form.ListBox1->count(), 0);
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("0"));
  for (const QLineEdit* empty : {form.Memo1, form.Memo2, form.Memo3, form.Memo18})
    EXPECT_TRUE(empty->text().isEmpty()) << empty->objectName().toStdString();
  EXPECT_EQ(form.Memo5->text(), QStringLiteral("7.2"));
  EXPECT_EQ(form.Memo6->text(), QStringLiteral("200"));

  // Clear All also forgets the last position, so clicking the same spot again starts a new list
  // instead of being ignored as a repeat.
  Click(form, "35", "140");
  EXPECT_EQ(Rows(form), QStringList{QStringLiteral("  1  35.000000  140.000000")});
  EXPECT_EQ(form.Memo4->text(), QStringLiteral("1"));
}

TEST_F(OffshorePanelTest, ACorrectedVariationReachesEveryLegAtRecalculation) {
  // Off Sydney no variation is computed: the officer types one, takes the
  // course, corrects the variation, in full width as an input method types
  // it, and presses "再計算". The list is the one that the corrected value
  // gives from the start.
  const auto takeCourse = [this](const QString& variation) {
    TForm1& form = StartForm();
    TypeVariation(form, variation);
    for (const auto& [lat, lng] : {std::pair{"-33.85", "151.25"}, {"-34.2", "151.5"}, {"-34.0", "152.2"}})
      Click(form, lat, lng);
    EXPECT_EQ(form.ListBox1->count(), 3);
    return &form;
  };
  TForm1& corrected = *takeCourse(QStringLiteral("15"));
  const QStringList taken = Rows(corrected);
  // The variation is typed in full-width digits and minus sign, and must read as −1.5: the rows it
  // gives match those from a plain "-1.5".
  TypeVariation(corrected, QStringLiteral("－１.５"));
  corrected.Button2->click();
  const QStringList rebuilt = Rows(corrected);
  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
  CloseForm();

  TForm1& fromStart = *takeCourse(QStringLiteral("-1.5"));
  fromStart.Button2->click();
  EXPECT_EQ(rebuilt, Rows(fromStart));
  // The magnetic courses changed, the true courses stayed.
  EXPECT_NE(rebuilt.value(1).mid(37, 3), taken.value(1).mid(31, 3));
  EXPECT_EQ(rebuilt.value(1).mid(31, 3), taken.value(1).mid(27, 3));
  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
}

TEST_F(OffshorePanelTest, AnEmptyVariationIsMarkedOnceACourseHasBegun) {
  TForm1& form = StartForm();
  const auto yellow = [&] { return form.Memo5->palette().color(QPalette::Base) == QColor(kYellow); };
  TypeVariation(form, QString());
  // With no point taken yet, an empty variation is not marked.
  EXPECT_FALSE(yellow()) << "no point yet";
  TypeVariation(form, QStringLiteral("-12.8"));
  Click(form, "-33.85", "151.25");
  Click(form, "-34.2", "151.5");
  EXPECT_FALSE(yellow());
  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();

  // Rubbed out: yellow, as after a first point far from Japan; the next leg
  // and "再計算" have no magnetic course; a typed value clears the mark.
  TypeVariation(form, QString());
  EXPECT_TRUE(yellow());
  Click(form, "-34.0", "152.2");
  EXPECT_TRUE(yellow());
  // The third leg, taken while the variation was empty, has blanks where its magnetic course and
  // wind angle would stand.
  EXPECT_EQ(Rows(form).value(2).mid(30, 9), QStringLiteral("         "));
  form.Button2->click();
  // After the rebuild, every leg row has blanks in the magnetic and wind-angle columns.
  for (const QString& row : Rows(form).mid(1))
    EXPECT_EQ(row.mid(34, 13).trimmed(), QString()) << row.toStdString();
  TypeVariation(form, QStringLiteral("－１２.８"));
  EXPECT_FALSE(yellow());
  // A lone full-width space counts as empty and brings the mark back.
  TypeVariation(form, QStringLiteral("　"));
  EXPECT_TRUE(yellow());
  form.Button1->click();  // Clear All: no course, nothing wanted
  EXPECT_FALSE(yellow());
  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
}

TEST_F(OffshorePanelTest, TheVariationFieldsAndTheirMessageTellTheSign) {
  TForm1& form = StartForm();
  // Both variation fields carry the same sign text in their tooltips, and the request for a value
  // ends with it in brackets.
  const QString sign = QString::fromLatin1(kVariationSign);
  EXPECT_TRUE(sign.startsWith(QStringLiteral("W +, E -")));
  for (const QLineEdit* field : {form.Memo5, form.Memo19}) {
    SCOPED_TRACE(field->objectName().toStdString());
    EXPECT_EQ(field->toolTip(), QStringLiteral("Magnetic variation in degrees (") + sign + QLatin1Char(')'));
  }
  // A first point far from Japan asks for one.
  Click(form, "-33.85", "151.25");
  ASSERT_EQ(dialogs().Messages().size(), 1);
  EXPECT_TRUE(dialogs().Messages()[0].endsWith(QLatin1Char('(') + sign + QLatin1Char(')')))
      << dialogs().Messages()[0].toStdString();
}

}  // namespace
}  // namespace drevlin::testing
