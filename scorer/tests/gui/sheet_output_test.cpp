// "スクラッチシート出力" and "レース結果出力" through the widgets, after "計算"
// with the real module: the settings and issued dates, the results test,
// the HTML page and the CSV sheet with what is opened, the logo copies and
// the failures that leave nothing opened.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QRegularExpression>

#include "core/race_xml.h"
#include "core/rms_text.h"
#include "qt/jpeg.h"
#include "race_typing.h"

namespace kivo::testing {
namespace {

using platform::Answer;
using platform::testing::ShellCall;

// The exact question both CSV commands ask before opening a sheet; the tests compare it character
// for character. Answering Yes opens the sheet as a document, No opens it in the text editor, and
// Cancel opens nothing.
const QString kCsvQuestion =
    QStringLiteral("エクセルで表示しますか？\n\n( 「いいえ」を押すとメモ帳で表示します)");

// Fixture helpers build paths into the HTML and CSV output folders and read back a written sheet.
class SheetOutputTest : public RaceTypingFixture {
 protected:
  QString HtmlPath(const char* name) const {
    return PathOf(QStringLiteral("KIVODATA/OUTPUTDATA/HTML/") + name);
  }
  QString CsvPath(const char* name) const {
    return PathOf(QStringLiteral("KIVODATA/OUTPUTDATA/CSV/") + name);
  }
  // A file that cannot be opened reads as an empty string, so later checks fail as missing text
  // rather than aborting the test.
  QString Cp932File(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? DecodeAnsi(file.readAll()) : QString();
  }
};

TEST_F(SheetOutputTest, PagesInTheBrowser) {
  // Each test except the no-finisher one begins from a form whose race has already been
  // calculated, so both sheet commands have data to use.
  TForm1& form = StartCalculated();
  // RadioButton2 selects HTML output here and RadioButton3 selects CSV, judging by the files each
  // choice produces; CheckBox1 sets the provisional mark.
  form.RadioButton2->setChecked(true);
  form.RadioButton7->setChecked(true);  // Japanese
  form.CheckBox1->setChecked(true);
  form.DateTimePicker7->setDate(QDate(2017, 6, 30));
  form.DateTimePicker8->setDate(QDate(2017, 7, 2));
  // The beep count is taken now, so only beeps caused by the two clicks below are measured.
  const int beeps = machine().Beeps();

  // Button18 writes the scratch sheet and Button19 writes the result sheet; the shell calls below
  // come in this click order.
  form.Button18->click();
  form.Button19->click();

  EXPECT_TRUE(dialogs().Events().empty()) << dialogs().Messages().join('|').toStdString();
  // In HTML mode both pages open as documents with no question asked, scratch first and then
  // result.
  EXPECT_EQ(shell().Calls(),
            (std::vector<ShellCall>{{ShellCall::Kind::OpenDocument, HtmlPath("Cup_R1_scratch.html")},
                                    {ShellCall::Kind::OpenDocument, HtmlPath("Cup_R1_result.html")}}));
  EXPECT_EQ(machine().Beeps(), beeps + 1) << "only the result page beeps";
  EXPECT_EQ(form.Model.ScratchHtmlFile, HtmlPath("Cup_R1_scratch.html"));
  EXPECT_EQ(form.Model.ResultHtmlFile, HtmlPath("Cup_R1_result.html"));
  // The widget settings are stored in the model: Japanese as language 0, the checked CheckBox1 as
  // provisional 1, and the HTML choice as sheet kind 1.
  EXPECT_EQ(form.Model.Language, 0);
  EXPECT_EQ(form.Model.Provisional, 1);
  EXPECT_EQ(form.Model.SheetKind, 1);
  EXPECT_EQ(form.Model.EventIssued, QStringLiteral("2017/07/01"));  // the machine's today
  EXPECT_EQ(form.Model.ScratchIssued, QStringLiteral("2017/06/30"));
  EXPECT_EQ(form.Model.ResultIssued, QStringLiteral("2017/07/02"));

  const QString result = Cp932File(form.Model.ResultHtmlFile);
  EXPECT_TRUE(result.contains(QStringLiteral("<span id=\"reportTitle\">レース結果 (暫定)</span>")));
  EXPECT_TRUE(result.contains(QStringLiteral("<p>発行日: <b>2017/07/02</b></p>")));
  // Finished after 1:55, 2:00 and 2:10: the elapsed positions follow.
  for (int entry = 1; entry <= 3; ++entry) {
    // The three entries finish in entry order, so each elapsed position equals its entry number.
    EXPECT_EQ(form.Model.BoatElapsedPos[1][entry], entry);
    EXPECT_TRUE(result.contains(
        QStringLiteral("<td class=\"col_YachtName\">%1</td>").arg(form.Model.EntryName[entry])));
  }
  // 6900 is the first finisher's 1:55 elapsed time in seconds (115 × 60).
  EXPECT_TRUE(result.contains(QStringLiteral("<td class=\"col_ElapsedSecs\">6900</td>")));
  const QString scratch = Cp932File(form.Model.ScratchHtmlFile);
  EXPECT_TRUE(scratch.contains(QStringLiteral("<p>発行日: <b>2017/06/30</b></p>")));
  // The scratch page has exactly 21 right-aligned cells carrying an hc attribute for this race;
  // adding or removing rows or columns changes this count.
  EXPECT_EQ(scratch.count(QStringLiteral("style=\"text-align:right;\" hc=\"")), 21);
}

TEST_F(SheetOutputTest, CsvSheetsOpenByTheAnswer) {
  TForm1& form = StartCalculated();
  form.RadioButton3->setChecked(true);
  // One queued answer is used per question, in order: Yes for the first result click, No for the
  // scratch click, and Cancel for the second result click.
  dialogs().QueueAnswers({Answer::Yes, Answer::No, Answer::Cancel});

  form.Button19->click();
  form.Button18->click();
  // The result CSV is deleted before the Cancel round. It exists afterwards, which shows the sheet
  // is written before the question is asked.
  QFile::remove(CsvPath("Cup_R1_result.csv"));
  form.Button19->click();

  EXPECT_EQ(dialogs().Questions(), (QStringList{kCsvQuestion, kCsvQuestion, kCsvQuestion}));
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  EXPECT_EQ(shell().Calls(),
            (std::vector<ShellCall>{{ShellCall::Kind::OpenDocument, CsvPath("Cup_R1_result.csv")},
                                    {ShellCall::Kind::OpenInTextEditor, CsvPath("Cup_R1_scratch.csv")}}));
  EXPECT_TRUE(QFileInfo::exists(CsvPath("Cup_R1_result.csv"))) << "written before the question";
  EXPECT_EQ(form.Model.ResultCsvFile, CsvPath("Cup_R1_result.csv"));
  EXPECT_EQ(form.Model.ScratchCsvFile, CsvPath("Cup_R1_scratch.csv"));

  // The sheet uses CRLF line endings, and the lines are indexed from 0.
  const QStringList lines = Cp932File(CsvPath("Cup_R1_result.csv")).split(QStringLiteral("\r\n"));
  // Fifteen lines guarantee that the header indices below and the entry rows are present.
  ASSERT_GE(lines.size(), 15);
  EXPECT_EQ(lines[0], QStringLiteral("Summer Regatta"));
  // Empty fields pad the header row, so the jury item lands in a later spreadsheet column.
  EXPECT_EQ(lines[4], QStringLiteral("Race Name: Race One,,,,,Chief Jury: Jury Member"));
  EXPECT_EQ(lines[7], QStringLiteral("Distance: 10 NM"));
  // The entry name is escaped, so names with regex characters match literally; the trailing comma
  // prevents matching a longer name.
  const QStringList first =
      lines.filter(QRegularExpression("^" + QRegularExpression::escape(form.Model.EntryName[1]) + ","));
  ASSERT_EQ(first.size(), 1);
  // The fields read finish date, finish time, status, elapsed seconds and position: 11:55:00 minus
  // 6900 seconds gives a 10:00:00 start.
  EXPECT_EQ(first[0].section(QLatin1Char(','), 2, 6), QStringLiteral("17/07/01,11:55:00,OK,6900,1"));
}

// "No" opens the CSV sheet in the text editor; when that does not open it,
// the message names the file, and the editor that was found and did not
// start with the desktop's reason.
TEST_F(SheetOutputTest, ACsvSheetTheTextEditorDidNotOpenIsTold) {
  // The desktop-style reason text, with curly quotes, must appear unchanged in the message.
  const QString reason = QStringLiteral("Failed to change to directory “/gone” (No such file or directory)");
  const QString csv = CsvPath("Cup_R1_scratch.csv");
  // Each case sets what the fake shell reports when the editor fails. The editor name and the
  // reason are added to the message only when they are present; with neither, the message is the
  // same generic one shown when a document cannot be opened.
  const struct {
    const char* what;
    QString editor;
    QString reason;
    QString message;
  } cases[] = {
      {"an editor that did not start", QStringLiteral("テキストエディター"), reason,
       QStringLiteral("テキストエディタ「テキストエディター」を起動できませんでした。\n") + csv + "\n" +
           reason},
      {"no reason given", QStringLiteral("gedit"), QString(),
       QStringLiteral("テキストエディタ「gedit」を起動できませんでした。\n") + csv},
      {"no editor, nor the desktop", QString(), QString(),
       QStringLiteral("ファイルを開けませんでした。\n") + csv},
  };
  TForm1& form = StartCalculated();
  form.RadioButton3->setChecked(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both fakes are cleared each round, so calls and messages are compared for this case only;
    // SetResult(false) makes every open fail.
    dialogs().Clear();
    shell().Clear();
    shell().SetResult(false);
    shell().SetTextEditorFailure(c.editor, c.reason);
    dialogs().QueueAnswer(Answer::No);
    form.Button18->click();
    // A failed editor open does not fall back to opening the sheet as a document.
    EXPECT_EQ(shell().Calls(), (std::vector<ShellCall>{{ShellCall::Kind::OpenInTextEditor, csv}}));
    EXPECT_EQ(dialogs().Messages(), QStringList{c.message});
  }
}

TEST_F(SheetOutputTest, TheResultSheetNeedsComputedResults) {
  TForm1& form = StartCalculated();
  form.RadioButton2->setChecked(true);
  form.DateTimePicker8->setDate(QDate(2017, 7, 9));
  // The race XML written again holds only the placeholders of the results.
  form.WriteRaceXml();

  // The result command reads the rewritten XML, finds no computed results, shows one message,
  // writes no page and opens nothing.
  form.Button19->click();
  EXPECT_EQ(dialogs().Messages(),
            QStringList{QStringLiteral("データが不足しているか、または計算がされていません")});
  EXPECT_TRUE(shell().Calls().empty());
  EXPECT_FALSE(QFileInfo::exists(HtmlPath("Cup_R1_result.html")));
  // The picker's issued date is stored before the check that stops the command.
  EXPECT_EQ(form.Model.ResultIssued, QStringLiteral("2017/07/09")) << "kept although the command stopped";
  EXPECT_EQ(form.Model.ResultsFlags, 0);

  // The scratch sheet needs none.
  dialogs().Clear();
  // The scratch sheet is still written and opened from the same rewritten XML.
  form.Button18->click();
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  EXPECT_EQ(shell().Calls(),
            (std::vector<ShellCall>{{ShellCall::Kind::OpenDocument, HtmlPath("Cup_R1_scratch.html")}}));
}

TEST_F(SheetOutputTest, AScoredRaceWithoutAFinisherPublishesEveryBoatWithItsStatus) {
  // This race is built from an empty form: the event, course 1 at 10, four boats, and then one
  // 12:00 finish record per boat, each with a non-finishing status.
  TForm1& form = StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(1, QStringLiteral("10"));
  EnterBoats({0, 1, 2, 3});
  for (const char* status : {"DNF", "RET", "DNS", "DNC"})
    RecordFinish(QTime(12, 0, 0), QString::fromLatin1(status));
  // Panel6 followed by Button12 runs the calculation; "OK" in Memo1 and an enabled result button
  // confirm it succeeded.
  form.Panel6->Click();
  form.Button12->click();
  ASSERT_EQ(form.Memo1->toPlainText(), QStringLiteral("OK"));
  ASSERT_TRUE(form.Button19->isEnabled());
  dialogs().Clear();
  form.RadioButton3->setChecked(true);
  // Cancel lets the CSV be written without opening it, so its rows can be read.
  dialogs().QueueAnswer(Answer::Cancel);

  form.Button19->click();

  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  EXPECT_TRUE(form.Model.ResultsScored);
  // Flags below kResultsHaveCorrected mean that flag and any higher one are not set.
  EXPECT_LT(form.Model.ResultsFlags, kResultsHaveCorrected) << "no boat has a corrected time";
  const QStringList lines = Cp932File(CsvPath("Cup_R1_result.csv")).split(QStringLiteral("\r\n"));
  QStringList statuses;
  // The first 12 lines are the header. Lines with fewer than 10 fields are not boat rows.
  for (const QString& line : lines.mid(12)) {
    const QStringList fields = line.split(QLatin1Char(','));
    if (fields.size() < 10) continue;
    statuses << fields[4];
    // Non-finishers leave the five fields after the status empty.
    EXPECT_EQ(fields.mid(5), QStringList(5, QString())) << line.toStdString();
  }
  // The status list is sorted because row order is not tested.
  statuses.sort();
  EXPECT_EQ(statuses, (QStringList{"DNC", "DNF", "DNS", "RET"}));

  // Saved again, the race XML holds only the placeholders: not scored.
  form.WriteRaceXml();
  dialogs().Clear();
  form.Button19->click();
  EXPECT_EQ(dialogs().Messages(),
            QStringList{QStringLiteral("データが不足しているか、または計算がされていません")});
  EXPECT_FALSE(form.Model.ResultsScored);
}

TEST_F(SheetOutputTest, ALockedEventKeepsItsIssuedDate) {
  TForm1& form = StartCalculated();
  form.RadioButton2->setChecked(true);
  form.Model.EventIssued = QStringLiteral("2017/05/05");
  // Locking asks a question, and Yes confirms it; Panel19 toggles between lock and unlock.
  dialogs().QueueAnswer(Answer::Yes);
  form.Panel19->Click();  // lock
  ASSERT_EQ(form.Model.Locked, 1);
  form.DateTimePicker8->setDate(QDate(2017, 7, 3));

  form.Button19->click();
  // While locked, the event's issued date keeps its earlier value, but the result's issued date
  // still comes from the picker.
  EXPECT_EQ(form.Model.EventIssued, QStringLiteral("2017/05/05"));
  EXPECT_EQ(form.Model.ResultIssued, QStringLiteral("2017/07/03"));

  dialogs().QueueAnswer(Answer::Yes);
  form.Panel19->Click();  // unlock
  form.Button19->click();
  // After unlocking, the event's issued date is set again to the machine's today.
  EXPECT_EQ(form.Model.EventIssued, QStringLiteral("2017/07/01"));
}

TEST_F(SheetOutputTest, LogosAreCopiedBesideThePage) {
  MakeFolder("KIVODATA/LOGO");
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(platform::EncodeJpegFile(picture, PathOf("KIVODATA/LOGO/Club.JPG")));
  picture.fill(Qt::blue);
  ASSERT_TRUE(platform::EncodeJpegFile(picture, PathOf("KIVODATA/LOGO/right.jpg")));
  // A file named "-" exists in the logo folder. The checks below show it is neither copied nor
  // placed on the page.
  WriteFile("KIVODATA/LOGO/-", "not a logo");
  MakeFolder("KIVODATA/OUTPUTDATA/HTML");
  // A stale file already sits at the copy's destination and must be overwritten.
  WriteFile("KIVODATA/OUTPUTDATA/HTML/right.jpg", "an earlier picture");
  TForm1& form = StartCalculated();
  form.RadioButton2->setChecked(true);
  // The copy takes the stored lower-case name even though the source is Club.JPG, so the lookup in
  // the logo folder ignores case.
  form.Model.LogoLeft = QStringLiteral("club.jpg");  // as the picture dialog stores "Club.JPG"
  form.Model.LogoMiddle = QStringLiteral("-");
  form.Model.LogoRight = QStringLiteral("right.jpg");

  form.Button18->click();
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/club.jpg"), ReadFile("KIVODATA/LOGO/Club.JPG"));
  EXPECT_FALSE(QFileInfo::exists(HtmlPath("-")));
  // An earlier picture of that name is replaced by the logo folder's.
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/right.jpg"), ReadFile("KIVODATA/LOGO/right.jpg"));
  const QString page = Cp932File(HtmlPath("Cup_R1_scratch.html"));
  EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"club.jpg\" id=\"logo_left\">")));
  EXPECT_TRUE(page.contains(QStringLiteral("<img src=\"right.jpg\" id=\"logo_right\">")));
  EXPECT_FALSE(page.contains(QStringLiteral("logo_center\">")));
}

TEST_F(SheetOutputTest, FailuresLeaveNothingOpened) {
  TForm1& form = StartCalculated();

  // A sheet that cannot be written: one message naming it, nothing asked.
  MakeFolder("KIVODATA/OUTPUTDATA/HTML/Cup_R1_result.html");
  MakeFolder("KIVODATA/OUTPUTDATA/CSV/Cup_R1_scratch.csv");
  const int beeps = machine().Beeps();
  form.RadioButton2->setChecked(true);
  form.Button19->click();
  form.RadioButton3->setChecked(true);
  form.Button18->click();
  const QStringList messages = dialogs().Messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains(HtmlPath("Cup_R1_result.html"))) << messages[0].toStdString();
  EXPECT_TRUE(messages[1].contains(CsvPath("Cup_R1_scratch.csv"))) << messages[1].toStdString();
  EXPECT_TRUE(dialogs().Questions().isEmpty());
  EXPECT_TRUE(shell().Calls().empty());
  // A result page that was never written does not beep, and no CSV question is asked.
  EXPECT_EQ(machine().Beeps(), beeps);

  // The desktop cannot open the page: its path is shown.
  dialogs().Clear();
  // Writing succeeds here, but the desktop's open fails, so only the message naming the page is
  // shown.
  shell().SetResult(false);
  form.RadioButton2->setChecked(true);
  form.Button18->click();
  EXPECT_EQ(dialogs().Messages(),
            QStringList{QStringLiteral("ファイルを開けませんでした。\n") + HtmlPath("Cup_R1_scratch.html")});
}

TEST_F(SheetOutputTest, AFinishBeforeTheStartIsRefused) {
  TForm1& form = StartCalculated();
  form.RadioButton2->setChecked(true);
  const QString boat = form.Model.EntryName[2];
  QByteArray xml = ReadFile("KIVODATA/XML/Cup_R1.xml");
  // The search for the second boat element starts one byte past the first one.
  const qsizetype second = xml.indexOf("<boat ", xml.indexOf("<boat ") + 1);
  const qsizetype finish = xml.indexOf("finish=\"2017-07-01T12:00:00\"", second);
  ASSERT_GT(finish, second);
  // 28 is the length of the finish attribute text that is replaced; the new 09:00 time is before
  // the start.
  xml.replace(finish, 28, "finish=\"2017-07-01T09:00:00\"");
  WriteFile("KIVODATA/XML/Cup_R1.xml", xml);

  form.Button19->click();
  const QStringList messages = dialogs().Messages();
  ASSERT_EQ(messages.size(), 1);
  // The refusal names the offending boat, and no result page is written or opened.
  EXPECT_TRUE(messages[0].contains(boat)) << messages[0].toStdString();
  EXPECT_TRUE(shell().Calls().empty());
  EXPECT_FALSE(QFileInfo::exists(HtmlPath("Cup_R1_result.html")));
}

}  // namespace
}  // namespace kivo::testing
