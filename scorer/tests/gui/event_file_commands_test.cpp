// The event file commands through the widgets: save, new, open (every page
// shows the race again), the lock on saving, the logo copies, the questions
// at close, and the event page's field handlers.
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeEdit>

#include "ansi/ansi.h"
#include "core/rms_text.h"
#include "event_commands.h"
#include "form_building.h"
#include "qt/jpeg.h"
#include "testing/rms_fixtures.h"

namespace kivo::testing {

using platform::colors::kWhite;

namespace {

using platform::Answer;
using platform::testing::DialogEvent;

// The message a successful save shows. Tests expect it as the only message after a save, and its
// absence after a failed one.
const QString kSaved = QStringLiteral("データが保存されました");
// The one question a save asks on an unlocked event. Save(Answer::No) answers it, so the tests
// that save expect exactly this question.
const QString kLockOnSave = QStringLiteral("データロックしますか？");
// Asked when Button21 saves an event that is already locked. No writes nothing and shows no
// message. Yes writes the race XML again while the event file keeps its bytes.
const QString kLockedSave = QStringLiteral("データがロックされています\n保存するとデータが更新されます。");
// The first question at close. It is followed by kLockAtClose only when the last check found
// results computable (ReadinessState 3), not when only the scratch sheet was (ReadinessState 1).
const QString kSaveAtClose = QStringLiteral("データを保存しますか？");
const QString kLockAtClose = QStringLiteral("データをロックしますか？");
// Shown once for each character the save-name field drops. QStringList(n, kForbidden) builds the
// expected list of n copies.
const QString kForbidden = QStringLiteral("この文字は使わないでください");

// Converts typed text to the bytes ansi::FromUtf8 produces. A hand-written event file with
// Japanese names then holds the same bytes as one the program writes.
QByteArray Ansi(const QString& text) { return QByteArray::fromStdString(ansi::FromUtf8(text.toStdString())); }

// Adds nothing to EventCommandsFixture. It gives CloseQuestionsTest and FieldHandlersTest a common
// base for its helpers.
class EventFileCommandsTest : public EventCommandsFixture {};

TEST_F(EventFileCommandsTest, ASavedEventComesBackOnEveryPageAfterARestart) {
  TForm1& first = StartForm();
  TypeThreeBoatRace();
  // Both lists are captured before the save, so that after the restart the reopened lists can be
  // compared line for line, times included.
  const QStringList entries = Items(first.ListBox2);
  const QStringList finished = Items(first.ListBox4);
  ASSERT_EQ(entries.size(), 3);
  ASSERT_EQ(finished.size(), 3);
  Calculate();
  dialogs().Clear();
  // A successful save beeps once. The failed write in
  // AnEventFileThatCannotBeWrittenIsReportedByNameAndLeftUnlocked expects no beep at all.
  const int beepsBefore = machine().Beeps();
  Save(Answer::No);

  EXPECT_EQ(dialogs().Questions(), QStringList{kLockOnSave});
  EXPECT_EQ(dialogs().Messages(), QStringList{kSaved});
  EXPECT_EQ(machine().Beeps(), beepsBefore + 1);
  // The save name "Cup" typed by the fixture becomes the absolute path of Cup.kivo under RACEDATA.
  EXPECT_EQ(first.Model.EventFile, PathOf("KIVODATA/RACEDATA/Cup.kivo"));
  const QByteArray eventFile = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_TRUE(eventFile.startsWith("<event name=\"Summer Regatta\" rms=\"sample.rms\""))
      << eventFile.toStdString();
  EXPECT_TRUE(eventFile.contains("xml=\"Cup_R1.xml\""));
  // Each element line ends in CRLF, and the file ends with the closing races and event tags on one
  // line.
  EXPECT_TRUE(eventFile.contains("locked=\"0\"/>\r\n"));
  EXPECT_TRUE(eventFile.endsWith("</races> </event>\r\n"));
  const QByteArray raceXml = ReadFile("KIVODATA/XML/Cup_R1.xml");
  EXPECT_EQ(raceXml.count("<boat "), 3);

  // Restart drops the first window. Open goes through the file dialog, so the first dialog event
  // records the folder it starts in and the filter.
  Restart();
  TForm1& form = this->form();
  dialogs().Clear();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  ASSERT_FALSE(dialogs().Events().empty());
  EXPECT_EQ(dialogs().Events().front().kind, DialogEvent::Kind::OpenFile);
  EXPECT_EQ(dialogs().Events().front().text, PathOf("KIVODATA/RACEDATA"));
  EXPECT_EQ(dialogs().Events().front().filter, QStringLiteral("KIVO (*.kivo)"));

  EXPECT_EQ(form.ShownPage(), 1);
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  // Event and race names are mirrored into the top bar (Label16, Label17) and the course page
  // (Panel15), as FieldHandlersTest also checks for typing.
  EXPECT_EQ(form.Label16->text(), QStringLiteral("Summer Regatta"));
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("Race One"));
  EXPECT_EQ(form.Label17->text(), QStringLiteral("Race One"));
  EXPECT_EQ(form.Panel15->Caption(), QStringLiteral("Race One"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("Cup"));
  EXPECT_EQ(form.Edit6->text(), QStringLiteral("TarvelC"));
  EXPECT_EQ(form.Edit7->text(), QStringLiteral("Chair Person"));
  // The model keeps the save name with its extension, while Edit3 shows it without one.
  EXPECT_EQ(form.Model.SaveName, QStringLiteral("Cup.kivo"));

  // Course type, distance, jury and the four date and time pickers come back as the fixture typed
  // them.
  EXPECT_EQ(form.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("10"));
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("Jury Member"));
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2017, 7, 1));
  EXPECT_EQ(form.DateTimePicker2->time(), QTime(10, 0, 0));
  EXPECT_EQ(form.DateTimePicker3->date(), QDate(2017, 7, 1));
  EXPECT_EQ(form.DateTimePicker4->time(), QTime(16, 0, 0));

  EXPECT_EQ(form.Memo3->text(), QStringLiteral("sample.rms"));
  EXPECT_GT(form.ListBox1->count(), 0);
  EXPECT_EQ(Items(form.ListBox2), entries);
  EXPECT_EQ(form.Memo5->text(), QStringLiteral("3"));
  // No boat is still racing, because all three finished before the save, so ListBox3 is empty and
  // ListBox4 holds the same three lines.
  EXPECT_EQ(form.ListBox3->count(), 0);
  EXPECT_EQ(Items(form.ListBox4), finished);
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("UNLOCKED"));
  EXPECT_TRUE(form.pnlEVENT->isEnabled());

  // The race is whole again: it computes as before.
  dialogs().Clear();
  Calculate();
  form.ReadRaceResults();
  // The reopened race reaches the same ResultsFlags value 3 that a fresh calculation reaches, so
  // nothing the module needs was lost in the save.
  EXPECT_EQ(form.Model.ResultsFlags, 3);
}

TEST_F(EventFileCommandsTest, AReopenedCourseShowsItsNumbersAsTypedAndScoresTheSame) {
  StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(0, QStringLiteral("4.9"));
  TypeLeg(1, {"3.2", "45.5", "10.1", "12.3"});
  TypeLeg(2, {"1.7", "225.5", "350.7", "0.1"});
  EnterBoats({0, 1, 2});
  RecordFinish(QTime(11, 5, 0));
  RecordFinish(QTime(11, 10, 30));
  RecordFinish(QTime(11, 20, 0));
  Calculate();
  const QByteArray computed = ReadFile("KIVODATA/XML/Cup_R1.xml");
  // The typed 3.2 reaches the XML widened from single precision: 3.2f is 3.2000000476837158…,
  // which prints as 3.20000004768372 at 15 significant digits.
  ASSERT_TRUE(computed.contains("distance=\"3.20000004768372\"")) << computed.toStdString();
  Save(Answer::No);

  Restart();
  TForm1& form = this->form();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  // The course distance field shows the typed text 4.9, not a widened value.
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("4.9"));
  // Rows 1 and 2 of StringGrid1 hold the two legs and columns 1 to 4 hold the four numbers, so
  // legs[row - 1][column - 1] is the expected cell.
  const QStringList legs[] = {{"3.2", "45.5", "10.1", "12.3"}, {"1.7", "225.5", "350.7", "0.1"}};
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= 4; ++column)
      EXPECT_EQ(form.StringGrid1->Cells(column, row), legs[row - 1][column - 1]) << row << "," << column;
  // The grid opens for the constructed course as a pick of the type opens
  // it, with the leg count; the distance stays as typed.
  EXPECT_TRUE(form.StringGrid1->isEnabled());
  EXPECT_EQ(form.StringGrid1->Color(), kWhite);
  EXPECT_TRUE(form.Label22->isVisibleTo(form.pnlCOURSE));
  EXPECT_TRUE(form.Memo12->isVisibleTo(form.pnlCOURSE));
  // The leg count shown equals the two TypeLeg calls.
  EXPECT_EQ(form.Memo12->text(), QStringLiteral("2"));
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("4.9"));

  // The race XML keeps its general-format numbers: computed again, the
  // file comes out byte for byte as before.
  Calculate();
  // Byte equality shows that reading the numbers back and scoring again changes no digit in the
  // race XML.
  EXPECT_EQ(ReadFile("KIVODATA/XML/Cup_R1.xml"), computed);
}

// The names hold &, quotes and angle brackets, which an XML attribute must escape. Both must come
// back unchanged from the module and from the event file.
TEST_F(EventFileCommandsTest, NamesWithAmpersandAndQuotesSurviveTheModuleAndTheReopening) {
  const QString eventName = QStringLiteral("R&D \"Summer\" Cup <2017>");
  const QString raceName = QStringLiteral("Tom & \"Jerry\"");
  TForm1& first = StartForm();
  TypeThreeBoatRace(eventName, raceName);
  Calculate();
  first.ReadRaceResults();
  // Race arrays in the model are indexed from 1.
  EXPECT_EQ(first.Model.RaceName[1], raceName);
  EXPECT_EQ(first.Model.ResultsFlags, 3);
  Save(Answer::No);

  Restart();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(form().Edit2->text(), eventName);
  EXPECT_EQ(form().Edit4->text(), raceName);
  // All three finishes come back, so the escaped names did not break the reading of the race XML.
  EXPECT_EQ(form().ListBox4->count(), 3);
  Calculate();
}

TEST_F(EventFileCommandsTest, LockingOnSaveIsKeptInTheFile) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  dialogs().Clear();
  Save(Answer::Yes);
  // Answering Yes to the lock question sets Locked to 1, shows LOCKED and writes locked="1" into
  // the event file.
  EXPECT_EQ(form.Model.Locked, 1);
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("LOCKED"));
  EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/Cup.kivo").contains("locked=\"1\"/>"));

  // Button9 is the "新規" command. It resets the window to UNLOCKED, so the LOCKED shown after the
  // Open comes from the file.
  form.Button9->click();
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("UNLOCKED"));
  dialogs().Clear();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(form.Model.Locked, 1);
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("LOCKED"));
  // A locked event opens with the event and finish panels disabled.
  EXPECT_FALSE(form.pnlEVENT->isEnabled());
  EXPECT_FALSE(form.pnlFINISH->isEnabled());
}

TEST_F(EventFileCommandsTest, SavingALockedEventAsksFirst) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::Yes);  // locks
  const QByteArray eventFile = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  // Removing the race XML makes its reappearance the sign that the second save wrote anything.
  QFile::remove(PathOf("KIVODATA/XML/Cup_R1.xml"));

  dialogs().Clear();
  dialogs().QueueAnswer(Answer::No);
  form.Button21->click();
  // No at the locked-save question leaves only the question: no message and no race XML written.
  EXPECT_EQ(dialogs().Questions(), QStringList{kLockedSave});
  EXPECT_TRUE(dialogs().Messages().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(PathOf("KIVODATA/XML/Cup_R1.xml")));

  dialogs().Clear();
  dialogs().QueueAnswer(Answer::Yes);
  form.Button21->click();
  EXPECT_EQ(dialogs().Messages(), QStringList{kSaved});
  EXPECT_TRUE(QFileInfo::exists(PathOf("KIVODATA/XML/Cup_R1.xml")));
  // Yes writes the race XML again, but the event file stays byte for byte as the locking save left
  // it.
  EXPECT_EQ(ReadFile("KIVODATA/RACEDATA/Cup.kivo"), eventFile);
}

TEST_F(EventFileCommandsTest, SaveBeforeAnyCalculationWritesTheRaceXmlThenTheEventFile) {
  TForm1& form = StartForm();
  // The "新規" command is run first, so the save below starts from an event that was never
  // calculated.
  form.Button9->click();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(1, QStringLiteral("10"));
  EnterBoats({0, 1});
  Save(Answer::No);
  // The race XML name is built from the save name and the race number: "Cup" and race 1 give
  // Cup_R1.xml.
  EXPECT_EQ(form.Model.RaceXmlName[1], QStringLiteral("Cup_R1.xml"));
  const QByteArray raceXml = ReadFile("KIVODATA/XML/Cup_R1.xml");
  EXPECT_EQ(raceXml.count("<boat "), 2);
  // Boats with no finish yet are written with finish="0".
  EXPECT_TRUE(raceXml.contains("finish=\"0\""));
  EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/Cup.kivo").contains("xml=\"Cup_R1.xml\""));
}

TEST_F(EventFileCommandsTest, ASaveKeepsTheComputedResultsInTheRaceXml) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Calculate();
  // A calculation leaves ReadinessState at 3, so the save below writes the module's results.
  ASSERT_EQ(form.Model.ReadinessState, 3);
  Save(Answer::Yes);  // locked on save
  const QByteArray raceXml = ReadFile("KIVODATA/XML/Cup_R1.xml");
  // The module's version attribute and nonzero corrected times show that the save kept the
  // calculated results and did not write blanks.
  EXPECT_TRUE(raceXml.contains("KivoModuleVersion=\"1.3.0.5\""));
  EXPECT_FALSE(raceXml.contains("correctedSeconds=\"0\""));

  // Reopened, the locked event has its results for the sheets without a
  // new calculation.
  form.Button9->click();
  // "新規" clears ResultsFlags to 0, so the 3 after the Open comes from the saved XML and not from
  // the earlier calculation.
  ASSERT_EQ(form.Model.ResultsFlags, 0);
  Open(QStringLiteral("KIVODATA/RACEDATA/Cup.kivo"));
  EXPECT_EQ(form.Model.Locked, 1);
  EXPECT_EQ(form.Model.ResultsFlags, 3);
}

TEST_F(EventFileCommandsTest, ASaveNameOfOneByteIsRefused) {
  TForm1& form = StartForm();
  // The one-byte save name "x" is refused before any question: the message is shown, and neither
  // folder gets a file.
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("x"));
  dialogs().Clear();
  form.Button21->click();
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("保存するファイル名が指定されていません")});
  EXPECT_TRUE(dialogs().Questions().isEmpty());
  EXPECT_TRUE(QDir(PathOf("KIVODATA/RACEDATA")).isEmpty());
  EXPECT_TRUE(QDir(PathOf("KIVODATA/XML")).isEmpty());
}

TEST_F(EventFileCommandsTest, AnEventFileThatCannotBeWrittenIsReportedByNameAndLeftUnlocked) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  // A folder at the event file's path makes the write fail, while the race XML path stays
  // writable.
  MakeFolder("KIVODATA/RACEDATA/Cup.kivo");
  dialogs().Clear();
  const int beepsBefore = machine().Beeps();
  Save(Answer::Yes);
  // Not saved, so not locked: the close still asks.
  EXPECT_EQ(form.Model.Locked, 0);
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("UNLOCKED"));
  // The save failed, so the event still counts as changed and the close asks to save again.
  EXPECT_TRUE(form.EventChanged());
  const QStringList messages = dialogs().Messages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages.first().contains(PathOf("KIVODATA/RACEDATA/Cup.kivo")))
      << messages.first().toStdString();
  EXPECT_EQ(machine().Beeps(), beepsBefore);
  // The failed write leaves the folder in place and does not replace it with a file.
  EXPECT_TRUE(QFileInfo(PathOf("KIVODATA/RACEDATA/Cup.kivo")).isDir());
}

TEST_F(EventFileCommandsTest, LogosAreNamedCopiedAndShownAgain) {
  // A 30 by 20 red JPEG is written as both the left and the right logo in the logo folder.
  QImage picture(30, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  MakeFolder("KIVODATA/LOGO");
  ASSERT_TRUE(platform::EncodeJpegFile(picture, PathOf("KIVODATA/LOGO/left.jpg")));
  ASSERT_TRUE(platform::EncodeJpegFile(picture, PathOf("KIVODATA/LOGO/right.jpg")));
  MakeFolder("KIVODATA/OUTPUTDATA/HTML");
  // A stale right.jpg already in the HTML folder checks that the save overwrites it with the logo
  // folder's copy.
  WriteFile("KIVODATA/OUTPUTDATA/HTML/right.jpg", "an earlier picture");

  TForm1& form = StartForm();
  TypeThreeBoatRace();
  form.Model.LogoLeft = QStringLiteral("left.jpg");
  // "ab" names no file in the logo folder. It is saved as "-" and nothing is copied under that
  // name.
  form.Model.LogoMiddle = QStringLiteral("ab");
  form.Model.LogoRight = QStringLiteral("right.jpg");
  Save(Answer::No);
  const QByteArray eventFile = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_TRUE(eventFile.contains("logol=\"left.jpg\" logom=\"-\" logor=\"right.jpg\""))
      << eventFile.toStdString();
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/left.jpg"), ReadFile("KIVODATA/LOGO/left.jpg"));
  EXPECT_FALSE(QFileInfo::exists(PathOf("KIVODATA/OUTPUTDATA/HTML/ab")));
  // The web page shows the logo folder's picture, not an earlier one of
  // that name.
  EXPECT_EQ(ReadFile("KIVODATA/OUTPUTDATA/HTML/right.jpg"), ReadFile("KIVODATA/LOGO/right.jpg"));

  // A logo gone from the folder comes back as none.
  QFile::remove(PathOf("KIVODATA/LOGO/right.jpg"));
  // After right.jpg is removed from the logo folder, the reopened event shows only one image box
  // filled, and LogoRight comes back as "-".
  form.Button9->click();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_FALSE(form.Image2->IsEmpty());
  EXPECT_TRUE(form.Image3->IsEmpty());
  EXPECT_TRUE(form.Image4->IsEmpty());
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("left.jpg"));
  EXPECT_EQ(form.Model.LogoRight, QStringLiteral("-"));
}

TEST_F(EventFileCommandsTest, AnEventWhoseRaceXmlIsMissingShowsItsOwnFieldsOnly) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::No);
  QFile::remove(PathOf("KIVODATA/XML/Cup_R1.xml"));
  form.Button9->click();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("Race One"));
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("Jury Member"));
  // Event-file fields still show when the race XML is missing, but the three boat lists stay
  // empty.
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("ocean course"));
  EXPECT_EQ(form.ListBox2->count(), 0);
  EXPECT_EQ(form.ListBox3->count(), 0);
  EXPECT_EQ(form.ListBox4->count(), 0);
}

TEST_F(EventFileCommandsTest, AnEventFileWithTwoRacesReadsBothAndShowsTheFirst) {
  // The file is written by hand in ANSI bytes with CRLF lines and two race elements, the second
  // with its own issued dates.
  WriteFile("KIVODATA/RACEDATA/Two.kivo",
            Ansi(QStringLiteral(
                "<event name=\"二つのレース\" rms=\"sample.rms\" classname=\"ORC\" chiefjury=\"Chief\" "
                "eventissued=\"2017/07/01\" logol=\"-\" logom=\"-\" logor=\"-\" locked=\"0\"/>\r\n"
                "<races>\r\n"
                "<race name=\"First\" xml=\"Two_R1.xml\" pointcoef=\"1\" seacondx=\"-\" windcondx=\"-\" "
                "jury=\"J1\" scratchissued=\"2017/07/02\" resultissued=\"2017/07/03\"/>\r\n"
                "<race name=\"Second\" xml=\"Two_R2.xml\" pointcoef=\"2\" seacondx=\"-\" windcondx=\"-\" "
                "jury=\"J2\" scratchissued=\"2017/07/05\" resultissued=\"2017/07/06\"/>\r\n"
                "</races> </event>\r\n")));
  TForm1& form = StartForm();
  Open("KIVODATA/RACEDATA/Two.kivo");
  // The second race is read into index 2 of the race arrays.
  EXPECT_EQ(form.Model.RaceName[2], QStringLiteral("Second"));
  EXPECT_EQ(form.Model.RaceXmlName[2], QStringLiteral("Two_R2.xml"));
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("二つのレース"));
  // The name, save name, class and jury fields show the first race, while the issued-date pickers
  // hold 2017/07/05 and 2017/07/06 from the second race element.
  EXPECT_EQ(form.Edit4->text(), QStringLiteral("First"));
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("Two"));
  EXPECT_EQ(form.Edit6->text(), QStringLiteral("ORC"));
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("J1"));
  EXPECT_EQ(form.DateTimePicker7->date(), QDate(2017, 7, 5));
  EXPECT_EQ(form.DateTimePicker8->date(), QDate(2017, 7, 6));
}

// The issued dates of an event saved under US English settings open as the
// same days on a machine with other settings (a backup restored there), and
// the sheets print them in the one form they are kept in.
TEST_F(EventFileCommandsTest, IssuedDatesOpenAsTheSameDaysUnderOtherSettings) {
  TForm1& form = StartCalculated();
  // The locale is switched after the start, so the sheets and the save below run under US English
  // settings.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  form.RadioButton2->setChecked(true);
  form.DateTimePicker7->setDate(QDate(2017, 6, 4));
  form.DateTimePicker8->setDate(QDate(2017, 6, 5));
  // With RadioButton2, these two clicks write the scratch and result HTML pages that are read
  // below.
  form.Button18->click();
  form.Button19->click();
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  const QString scratch = DecodeAnsi(ReadFile("KIVODATA/OUTPUTDATA/HTML/Cup_R1_scratch.html"));
  const QString result = DecodeAnsi(ReadFile("KIVODATA/OUTPUTDATA/HTML/Cup_R1_result.html"));
  // The sheets print the dates as yyyy/MM/dd even under US English settings.
  EXPECT_TRUE(scratch.contains(QStringLiteral("<p>Issued Date: <b>2017/06/04</b></p>")));
  EXPECT_TRUE(result.contains(QStringLiteral("<p>Issued: <b>2017/06/05</b></p>")));
  Save(Answer::No);
  const QByteArray eventFile = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_TRUE(eventFile.contains("eventissued=\"2017/07/01\"")) << eventFile.toStdString();
  // The event file keeps the issued dates in the same yyyy/MM/dd form as the sheets.
  EXPECT_TRUE(eventFile.contains("scratchissued=\"2017/06/04\" resultissued=\"2017/06/05\""));

  // Four other settings are tried, including the C locale. Under each one the restored file must
  // open to the same days.
  for (const QLocale& locale :
       {QLocale(QLocale::English, QLocale::UnitedKingdom), QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Japanese, QLocale::Japan), QLocale::c()}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    Restart();
    dialogs().Clear();
    Open("KIVODATA/RACEDATA/Cup.kivo");
    EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
    EXPECT_EQ(this->form().DateTimePicker7->date().toString(Qt::ISODate).toStdString(), "2017-06-04");
    EXPECT_EQ(this->form().DateTimePicker8->date().toString(Qt::ISODate).toStdString(), "2017-06-05");
    // The event issued date is kept as its stored text and is not re-read through the locale.
    EXPECT_EQ(this->form().Model.EventIssued, QStringLiteral("2017/07/01"));
  }
}

// An event file saved before, with the issued dates in the US short form,
// opens as it did under those settings, and is saved in the kept form.
TEST_F(EventFileCommandsTest, IssuedDatesOfAnEarlierFileReadInTheirOwnFormAndAreSavedInTheKeptOne) {
  StartForm();
  TypeThreeBoatRace();
  Save(Answer::No);
  // Latin-1 maps each byte to one character and back, so fromLatin1 and toLatin1 keep any ANSI
  // bytes in the file unchanged while the three attributes are edited.
  QString text = QString::fromLatin1(ReadFile("KIVODATA/RACEDATA/Cup.kivo"));
  const auto setAttribute = [&text](const char* name, const char* value) {
    const QString attribute = QString::fromLatin1(name);
    // Replaces the whole quoted value of the named attribute, for example eventissued="2017/07/01"
    // becomes eventissued="6/3/17".
    text.replace(QRegularExpression(attribute + QStringLiteral("=\"[^\"]*\"")),
                 attribute + QStringLiteral("=\"") + QString::fromLatin1(value) + QLatin1Char('"'));
  };
  // The US short form M/d/yy: 6/3/17 is 3 June 2017, as the checks below expect.
  setAttribute("eventissued", "6/3/17");
  setAttribute("scratchissued", "6/4/17");
  setAttribute("resultissued", "6/5/17");
  WriteFile("KIVODATA/RACEDATA/Cup.kivo", text.toLatin1());

  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Restart();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(form().DateTimePicker7->date().toString(Qt::ISODate).toStdString(), "2017-06-04");
  EXPECT_EQ(form().DateTimePicker8->date().toString(Qt::ISODate).toStdString(), "2017-06-05");
  Save(Answer::No);
  const QByteArray saved = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  // The save writes the US-form date back in the kept form: 6/3/17 becomes 2017/06/03.
  EXPECT_TRUE(saved.contains("eventissued=\"2017/06/03\"")) << saved.toStdString();
  EXPECT_TRUE(saved.contains("scratchissued=\"2017/06/04\" resultissued=\"2017/06/05\""));
}

TEST_F(EventFileCommandsTest, CancellingTheOpenDialogChangesNothing) {
  TForm1& form = StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  // An empty file name stands for a cancelled dialog.
  dialogs().QueueFile(QString());
  form.Button10->click();
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  // The window stays on page 0 and keeps the typed event.
  EXPECT_EQ(form.ShownPage(), 0);
}

TEST_F(EventFileCommandsTest, NewEmptiesASavedEventWithoutAsking) {
  TForm1& form = StartForm();
  TypeThreeBoatRace(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Saved"));
  Save(Answer::Yes);  // locked on save
  ASSERT_EQ(form.Panel19->Caption(), QStringLiteral("LOCKED"));
  dialogs().Clear();
  form.Button9->click();
  // No dialog at all: a saved event is emptied without the save question.
  EXPECT_TRUE(dialogs().Events().empty());
  EXPECT_EQ(form.ShownPage(), 1);
  EXPECT_TRUE(form.Edit2->text().isEmpty());
  EXPECT_TRUE(form.Label16->text().isEmpty());
  EXPECT_EQ(form.ListBox2->count(), 0);
  EXPECT_EQ(form.ListBox4->count(), 0);
  EXPECT_EQ(form.Model.EntryCount, 0);
  EXPECT_EQ(form.Panel19->Caption(), QStringLiteral("UNLOCKED"));
  // The event was saved as Saved.kivo, and "新規" writes nothing under the fixture's name Cup.
  EXPECT_FALSE(QFileInfo::exists(PathOf("KIVODATA/RACEDATA/Cup.kivo")));
}

// Clubs have two boats of one name: each is its own entry, shown with its
// sail number wherever entries are listed by name, and keeps its own finish
// through the save, the reopening and the sheets.
TEST_F(EventFileCommandsTest, TwoBoatsOfOneNameKeepTheirOwnFinishesThroughSaveReopenAndSheets) {
  using fixtures::SyntheticRecord;
  // Records 2 and 3 share the boat name FREEDOM, so entries can only be told apart by sail number.
  WriteFile("KIVODATA/RMS/sample.rms",
            fixtures::RmsContent(fixtures::HeaderLine("LOA GPH"),
                                 {SyntheticRecord(1, "ALPHA"), SyntheticRecord(2, "FREEDOM"),
                                  SyntheticRecord(3, "FREEDOM"), SyntheticRecord(4, "ZULU")}));
  TForm1& form = StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(1, QStringLiteral("10"));
  EnterBoats({0, 1, 2, 3});
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  ASSERT_EQ(form.Model.EntryCount, 4);
  const QStringList entries = Items(form.ListBox2);
  // Entries of the shared name carry their sail number in parentheses. The order of the two lines
  // follows which record became entry 2, so both orders are allowed.
  EXPECT_EQ(QStringList(entries).filter(QStringLiteral("FREEDOM")).join('|'),
            form.Model.EntrySailNo[2] == QStringLiteral("JPN-1002")
                ? QStringLiteral("FREEDOM (JPN-1002)|FREEDOM (JPN-1003)")
                : QStringLiteral("FREEDOM (JPN-1003)|FREEDOM (JPN-1002)"));
  EXPECT_TRUE(entries.contains(QStringLiteral("ALPHA")));
  // The same record once more is the same boat.
  EnterBoats({1});
  // The same record entered again is refused with a message, and the entry count stays at 4.
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("この艇は既に登録済みです")});
  EXPECT_EQ(form.Model.EntryCount, 4);

  // Selects one line of the racing list, checks the finish panel's caption, and records the time
  // and status through Button4.
  const auto finish = [&form](const QString& racingLine, const QTime& time, const QString& status) {
    const QList<QListWidgetItem*> lines = form.ListBox3->findItems(racingLine, Qt::MatchExactly);
    ASSERT_EQ(lines.size(), 1) << racingLine.toStdString();
    form.ListBox3->setCurrentItem(lines.first());
    // Racing lines put the sail number in the first 8 characters and the name from column 10:
    // "JPN-1003  FREEDOM" gives "FREEDOM" and "JPN-1003".
    const QString name = racingLine.mid(10);
    EXPECT_EQ(form.Panel12->Caption(),
              name == QStringLiteral("FREEDOM") ? name + " (" + racingLine.left(8) + ")" : name);
    form.DateTimePicker6->setTime(time);
    form.ComboBox2->setCurrentText(status);
    form.Button4->click();
  };
  finish(QStringLiteral("JPN-1003  FREEDOM"), QTime(11, 50, 0), QStringLiteral("OK"));
  finish(QStringLiteral("JPN-1002  FREEDOM"), QTime(12, 0, 0), QStringLiteral("OK"));
  const QStringList finished = Items(form.ListBox4);
  // Finished lines show the name with its sail number, the finish date and time, and the status
  // padded to a fixed width.
  EXPECT_EQ(finished, (QStringList{"FREEDOM (JPN-1003)  2017/07/01 11:50:00  OK   ",
                                   "FREEDOM (JPN-1002)  2017/07/01 12:00:00  OK   "}));
  finish(QStringLiteral("JPN-1001  ALPHA"), QTime(12, 10, 0), QStringLiteral("OK"));
  finish(QStringLiteral("JPN-1004  ZULU"), QTime(12, 20, 0), QStringLiteral("DNF"));
  Calculate();
  Save(Answer::No);
  const QStringList allFinished = Items(form.ListBox4);

  Restart();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  TForm1& again = this->form();
  EXPECT_EQ(Items(again.ListBox2), entries);
  EXPECT_EQ(Items(again.ListBox4), allFinished) << "the same lines, times included, after reopening";
  // Entry order depends on how the records were entered, so each FREEDOM entry is found by sail
  // number before its finish is compared. BoatFinish is indexed [race][entry] from 1.
  for (int entry = 1; entry <= 4; ++entry) {
    const QString sail = again.Model.EntrySailNo[entry];
    if (sail == QStringLiteral("JPN-1003")) {
      EXPECT_EQ(again.Model.BoatFinish[1][entry], QStringLiteral("2017/07/01 11:50:00"));
    } else if (sail == QStringLiteral("JPN-1002")) {
      EXPECT_EQ(again.Model.BoatFinish[1][entry], QStringLiteral("2017/07/01 12:00:00"));
    }
  }

  Calculate();
  dialogs().Clear();
  again.RadioButton3->setChecked(true);
  // Cancel answers the question the CSV export asks. The CSV file is still written, as the read
  // below requires.
  dialogs().QueueAnswer(Answer::Cancel);
  again.Button19->click();
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
  QFile csv(PathOf("KIVODATA/OUTPUTDATA/CSV/Cup_R1_result.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  // The CSV is ANSI with CRLF lines, so it is converted with ansi::ToUtf8 before splitting.
  const QStringList lines = QString::fromStdString(ansi::ToUtf8(csv.readAll().toStdString())).split("\r\n");
  // Each FREEDOM line keeps its own sail number, time and place. 6600 and 7200 differ by 600, the
  // ten minutes between the two finishes. Columns from the ninth on are taken from the file itself
  // and not checked.
  EXPECT_EQ(lines.filter(QStringLiteral("FREEDOM,")),
            (QStringList{"FREEDOM,JPN-1003,17/07/01,11:50:00,OK,6600,1,0," +
                             lines.filter("FREEDOM,JPN-1003").value(0).section(',', 8),
                         "FREEDOM,JPN-1002,17/07/01,12:00:00,OK,7200,2,0," +
                             lines.filter("FREEDOM,JPN-1002").value(0).section(',', 8)}));
}

// The missing-data box that a calculation turned on belongs to its event:
// the next event's tab clicks do not show it.
TEST_F(EventFileCommandsTest, NewAndOpenForgetTheMissingDataBoxOfTheEventBefore) {
  // Runs once with "新規" and once with "ファイル". The files are removed first so that each round saves
  // a fresh event.
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "ファイル" : "新規");
    // A new event each time: the first one's files are not in the way.
    QFile::remove(PathOf("KIVODATA/RACEDATA/Cup.kivo"));
    QFile::remove(PathOf("KIVODATA/XML/Cup_R1.xml"));
    TForm1& form = StartForm();
    TypeThreeBoatRaceOneRacing();
    Save(Answer::No);
    Calculate();
    // A boat still racing makes the calculation turn the missing-data box on.
    ASSERT_EQ(form.Model.ShowMissingDataBox, 1);
    dialogs().Clear();
    // The save question is asked only if the event changed since the save, so the answer is queued
    // only then.
    if (form.EventChanged()) dialogs().QueueAnswer(Answer::No);
    if (open)
      Open("KIVODATA/RACEDATA/Cup.kivo");
    else
      form.Button9->click();
    dialogs().Clear();

    // Panel4 runs the check. The opened event has a boat still racing, yet the box must not
    // appear.
    form.Panel4->Click();  // the check runs, with a boat still racing in the opened event

    for (const DialogEvent& event : dialogs().Events()) {
      EXPECT_NE(event.title, kMissingDataTitle) << event.text.toStdString();
    }
    if (open) {
      EXPECT_EQ(form.ShownPage(), 4);
    }
  }
}

// A finish being entered when the event goes: the panel closes before the
// reset sets the finish pickers, which would otherwise recompute that boat
// (after the time limit, as DNF) into the next event.
TEST_F(EventFileCommandsTest, NewAndOpenCloseTheFinishPanelBeforeTheReset) {
  for (const bool open : {false, true}) {
    SCOPED_TRACE(open ? "ファイル" : "新規");
    const QDate raceDay(2017, 7, 1);
    // The fixture's clock is set to 10:00 on the race day, so "now" is under the test's control.
    machine().SetNow(QDateTime(raceDay, QTime(10, 0, 0)));
    TForm1& form = StartForm();
    TypeThreeBoatRaceOneRacing();
    Save(Answer::No);
    form.Panel4->Click();
    ASSERT_EQ(form.ShownPage(), 4);
    // Only the third boat is still racing, so row 0 selects it and opens the finish panel.
    form.ListBox3->setCurrentRow(0);  // the third boat
    ASSERT_TRUE(form.Panel10->isVisible());
    // Moved past the time limit, so a recomputation during the reset would mark the boat DNF.
    machine().SetNow(QDateTime(raceDay, QTime(17, 0, 0)));  // the reset's "now" is past the limit
    dialogs().Clear();
    if (open)
      Open("KIVODATA/RACEDATA/Cup.kivo");
    else
      form.Button9->click();
    EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
    // isHidden is checked because isVisible would already be false once the panel's page is
    // hidden.
    EXPECT_TRUE(form.Panel10->isHidden());  // not only its page
    EXPECT_TRUE(form.Panel12->Caption().isEmpty());
    EXPECT_EQ(form.Model.BoatStatus[1][3], QStringLiteral("OK"));
    if (!open) {
      // Entering the same boats into the new event must not carry the old panel's finish over.
      EnterBoats({0, 1, 2});
      EXPECT_EQ(form.Model.BoatStatus[1][3], QStringLiteral("OK"));
    }
    // A change of the pickers afterwards touches no boat either.
    form.DateTimePicker6->setTime(QTime(17, 0, 0));
    EXPECT_EQ(form.Model.BoatStatus[1][3], QStringLiteral("OK"));
  }
}

class CloseQuestionsTest : public EventFileCommandsTest {};

// Saving at close asks both questions and writes the race XML. The reopened event then has three
// finished boats and stays locked.
TEST_F(CloseQuestionsTest, SavingAtCloseAsksForTheLockAndWritesTheRaceOnce) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  // Panel6 runs the last check without a calculation, so ReadinessState 3 comes from the check
  // alone.
  form.Panel6->Click();  // the last check: results computable
  ASSERT_EQ(form.Model.ReadinessState, 3);
  dialogs().Clear();
  // Yes to the save question, then Yes to the lock question.
  dialogs().QueueAnswers({Answer::Yes, Answer::Yes});
  CloseForm();
  EXPECT_EQ(dialogs().Questions(), (QStringList{kSaveAtClose, kLockAtClose}));
  EXPECT_EQ(dialogs().Messages(), QStringList{kSaved});
  EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/Cup.kivo").contains("locked=\"1\"/>"));
  // The race had never been written: the close writes it, so the saved
  // event comes back with its race.
  EXPECT_EQ(ReadFile("KIVODATA/XML/Cup_R1.xml").count("<boat "), 3);

  TForm1& again = StartForm();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(again.ListBox4->count(), 3);
  EXPECT_EQ(again.Panel19->Caption(), QStringLiteral("LOCKED"));
}

TEST_F(CloseQuestionsTest, OnlyTheScratchSheetComputableAsksNoLock) {
  TForm1& form = StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(1, QStringLiteral("10"));
  EnterBoats({0, 1});  // two entries, none finished
  form.Panel6->Click();
  // Two entries and no finish give ReadinessState 1. Then the close asks only the save question
  // and writes locked="0".
  ASSERT_EQ(form.Model.ReadinessState, 1);
  dialogs().Clear();
  dialogs().QueueAnswer(Answer::Yes);
  CloseForm();
  EXPECT_EQ(dialogs().Questions(), QStringList{kSaveAtClose});
  EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/Cup.kivo").contains("locked=\"0\"/>"));
}

TEST_F(CloseQuestionsTest, SavingAtCloseKeepsTheModulesResults) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Calculate();
  const QByteArray computed = ReadFile("KIVODATA/XML/Cup_R1.xml");
  ASSERT_TRUE(computed.contains("KivoModuleVersion"));
  // Yes saves, No declines the lock. The race XML must match the calculated file byte for byte.
  dialogs().QueueAnswers({Answer::Yes, Answer::No});
  CloseForm();
  EXPECT_EQ(ReadFile("KIVODATA/XML/Cup_R1.xml"), computed);
  EXPECT_TRUE(ReadFile("KIVODATA/RACEDATA/Cup.kivo").contains("locked=\"0\"/>"));
  EXPECT_EQ(form.Model.Locked, 0);
}

TEST_F(CloseQuestionsTest, ASaveAtCloseOrNewShowsTheMissingItemsOnce) {
  // After a calculation the check shows what is missing (a boat still
  // racing); the save that the close or "新規" makes checks the race once.
  for (const bool atClose : {true, false}) {
    SCOPED_TRACE(atClose ? "close" : "new");
    // A new event each time: the first one's files are not in the way.
    QFile::remove(PathOf("KIVODATA/RACEDATA/Cup.kivo"));
    QFile::remove(PathOf("KIVODATA/XML/Cup_R1.xml"));
    TForm1& form = StartForm();
    TypeThreeBoatRaceOneRacing();
    Calculate();
    dialogs().Clear();
    // Yes to save and No to lock for both the close and "新規". The missing-data box must be shown
    // once, not once more by the save.
    dialogs().QueueAnswers({Answer::Yes, Answer::No});
    if (atClose)
      CloseForm();
    else
      form.Button9->click();
    int missingBoxes = 0;
    for (const DialogEvent& event : dialogs().Events())
      if (event.title == kMissingDataTitle) ++missingBoxes;
    EXPECT_EQ(missingBoxes, 1);
    EXPECT_TRUE(dialogs().Messages().contains(kSaved)) << dialogs().Messages().join('|').toStdString();
    // After "新規" the window is still open, so it is closed here to end the round.
    if (!atClose) CloseForm();
  }
}

TEST_F(CloseQuestionsTest, SavingAtCloseKeepsAFinishTypedAfterTheCalculation) {
  TForm1& form = StartForm();
  TypeEvent(QStringLiteral("Summer Regatta"), QStringLiteral("Race One"), QStringLiteral("Cup"));
  TypeCourse(1, QStringLiteral("10"));
  EnterBoats({0, 1, 2});
  RecordFinish(QTime(11, 55, 0));
  RecordFinish(QTime(12, 0, 0));
  Calculate();
  // The third finish comes after the calculation. The close must save it, so the reopened race has
  // three finishes and ResultsFlags 3.
  RecordFinish(QTime(12, 10, 0));  // the third boat, after the calculation
  form.Panel6->Click();
  dialogs().Clear();
  dialogs().QueueAnswers({Answer::Yes, Answer::No});
  CloseForm();

  TForm1& again = StartForm();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(again.ListBox4->count(), 3);
  EXPECT_EQ(again.Model.ResultsFlags, 3);
}

class FieldHandlersTest : public EventFileCommandsTest {};

TEST_F(FieldHandlersTest, TheSaveNameLosesForbiddenCharactersOneMessageEach) {
  struct Case {
    const char* typed;
    const char* shown;
    int messages;
  };
  // From the first forbidden character on, the rest of the text is dropped with one message per
  // dropped character. For example, "a.b.c" keeps "a" and drops ".", "b", "." and "c", which gives
  // 4 messages.
  const std::vector<Case> cases = {
      {"Cup", "Cup", 0}, {"Cup_", "Cup", 1}, {"a.b.c", "a", 4},
      {"x:y", "x", 2},   {"R&D", "R", 2},    {"_", "", 1},
  };
  TForm1& form = StartForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The field is cleared before each case, so that setText goes from empty text and each case's
    // messages are counted alone.
    form.Edit3->clear();
    dialogs().Clear();
    form.Edit3->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(form.Edit3->text(), QString::fromUtf8(c.shown));
    EXPECT_EQ(dialogs().Messages(), QStringList(c.messages, kForbidden));
  }
}

TEST_F(FieldHandlersTest, EventAndRaceNamesShowInTheTopBarAndTheCoursePage) {
  TForm1& form = StartForm();
  form.Edit2->setText(QStringLiteral("夏のレガッタ"));
  form.Edit4->setText(QStringLiteral("第1レース"));
  EXPECT_EQ(form.Label16->text(), QStringLiteral("夏のレガッタ"));
  EXPECT_EQ(form.Label17->text(), QStringLiteral("第1レース"));
  EXPECT_EQ(form.Panel15->Caption(), QStringLiteral("第1レース"));
  // The race name in the model follows the edit field, and clearing the field empties both the
  // model and the top-bar label.
  EXPECT_EQ(form.Model.RaceName[1], QStringLiteral("第1レース"));
  form.Edit4->clear();
  EXPECT_TRUE(form.Model.RaceName[1].isEmpty());
  EXPECT_TRUE(form.Label17->text().isEmpty());
}

}  // namespace
}  // namespace kivo::testing
