// The finish page through its widgets: the racing and finished lists, the
// corrected clock, "NOW", the elapsed time, deciding, cancelling and undoing
// a finish, with the fake machine's clock as "now".
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include "core/check_race.h"
#include "core/finish_entry.h"
#include "core/rms_text.h"
#include "form_fixture.h"
#include "testing/rms_fixtures.h"

namespace kivo::testing {
namespace {

// The race-day date given to every SetNow below; finish strings in the model and in the lists read
// back as this day, e.g. "2017/07/01 12:05:00".
const QDate kRaceDay(2017, 7, 1);  // the fake machine's day; start 10:00, limit 16:00

// Expected as the only message when "OK" is decided with no finish time taken.
const QString kNoTimeMessage = QStringLiteral(
    "フィニッシュ時刻が確定されていません\nフィニッシュ時刻入力後「決定」ボタンを押してください。");
// Expected as the only message when "OK" is decided for a finish past the limit.
const QString kLimitMessage =
    QStringLiteral("タイムリミットを超過しています。\n「DNF」が表示されているか確認してください。");

// Pins the user locale for one test.
class PinnedLocale {
 public:
  // Sets the process-wide default, so every QLocale built afterwards without arguments follows it,
  // and so do the start and limit strings the form derives from it.
  explicit PinnedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  // Restores the system locale, not the previous default, so an inner instance dying leaves the
  // system locale rather than the outer one; the fixture's TearDown then restores it again.
  ~PinnedLocale() { QLocale::setDefault(QLocale::system()); }
};

// A whole certificate record (its allowances readable) with the sail number
// and the name at their columns.
QByteArray Record(const QString& name, const QString& sail) {
  // Starts from a synthetic record for entry 1; only the sail and name columns are rewritten, so
  // the rest, the allowances included, stays readable.
  QByteArray line = fixtures::SyntheticRecord(1, QByteArray(24, ' '));
  // Blanks the 12-byte sail field at offset 17 first, so a sail number shorter than 12 bytes
  // leaves spaces behind it, not leftover bytes.
  line.replace(17, 12, QByteArray(12, ' '));
  const QByteArray sailBytes = EncodeAnsi(sail);
  const QByteArray nameBytes = EncodeAnsi(name);
  // Replacing a span exactly as long as the bytes written keeps the record length unchanged; e.g.
  // "JPN-3" overwrites offsets 17 to 21 only.
  line.replace(17, sailBytes.size(), sailBytes);
  // The name goes at offset 29, right after the sail field (17 + 12), with no clearing first.
  line.replace(29, nameBytes.size(), nameBytes);
  return line;
}

// Each test starts with the Japanese locale pinned, reaches page 4 through StartWith, and drives
// the form by clicks and the fake machine's clock.
class FinishPageTest : public FormFixture {
 protected:
  void SetUp() override {
    // Pinned per test so the start and limit strings the form writes have a known format;
    // FinishesAndStartsUseTheUserLocale overrides it inside its body.
    locale_ = std::make_unique<PinnedLocale>(QLocale(QLocale::Japanese, QLocale::Japan));
  }
  void TearDown() override { locale_.reset(); }

  // The window on the finish page with these entries (sail numbers JPN-1 ..).
  TForm1& StartWith(const QStringList& names) {
    TForm1& form = StartForm();
    for (const QString& name : names) {
      // k counts on from the existing EntryCount, so entries are 1-based: the first name gets
      // index 1 and sail "JPN-1".
      const int k = ++form.Model.EntryCount;
      const QString sail = QStringLiteral("JPN-%1").arg(k);
      form.Model.EntryRecord[k] = Record(name, sail);
      form.Model.EntryName[k] = name;
      form.Model.EntrySailNo[k] = sail;
      // ListBox2 gets the name as well, kept in step with the model's entries.
      form.ListBox2->addItem(name);
    }
    // Race 1 is given its entry count; BoatFinished and the other per-boat arrays below are
    // indexed [race 1][entry].
    form.Model.RaceEntryCount[1] = form.Model.EntryCount;
    // Refreshing fills ListBox3 with one "sail  name" line per racing entry.
    form.RefreshFinishLists();
    form.Edit1->setText(QStringLiteral("12"));
    form.Panel4->Click();
    // The helpers below assume the finish page's widgets are live, so page 4 must be the one
    // shown.
    EXPECT_EQ(form.ShownPage(), 4);
    return form;
  }

  // Each row's text in order, so a whole list can be compared in one expectation.
  static QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    return lines;
  }
  // Clicks the first row whose text starts with the prefix; a real mouse click makes the list's
  // own selection handling run.
  static void ClickLine(QListWidget* list, const QString& startingWith) {
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      if (!item->text().startsWith(startingWith)) continue;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
      return;
    }
    // Reported as a failure without stopping the test, so later expectations still run.
    ADD_FAILURE() << "no line " << startingWith.toStdString();
  }
  static void ClickRacing(TForm1& form, const QString& name) {
    for (int row = 0; row < form.ListBox3->count(); ++row)
      if (form.ListBox3->item(row)->text().endsWith(QStringLiteral("  ") + name)) {
        QListWidgetItem* item = form.ListBox3->item(row);
        QTest::mouseClick(form.ListBox3->viewport(), Qt::LeftButton, {},
                          form.ListBox3->visualItemRect(item).center());
        return;
      }
    ADD_FAILURE() << "no racing line " << name.toStdString();
  }
  // Picks the racing boat, takes the clock at `time` with "NOW" and decides.
  void FinishAt(TForm1& form, const QString& name, const QTime& time) {
    // The boat must be picked first, since NOW and the decision act on the panel the pick opens.
    ClickRacing(form, name);
    // The fake clock is "now" for NOW; with no correction typed the finish taken equals this time,
    // e.g. 12:05:00 in the first test.
    machine().SetNow(QDateTime(kRaceDay, time));
    // Button6 is NOW and Button4 the decision; deciding first would meet an empty finish time.
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    QTest::mouseClick(form.Button4, Qt::LeftButton);
  }
  // The same with the penalty ticked at `percent`.
  void FinishWithPenaltyAt(TForm1& form, const QString& name, const QTime& time, const QString& percent) {
    ClickRacing(form, name);
    machine().SetNow(QDateTime(kRaceDay, time));
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    // Tick and percent are set between NOW and the decision.
    form.CheckBox2->setChecked(true);
    form.ComboBox3->setCurrentText(percent);
    QTest::mouseClick(form.Button4, Qt::LeftButton);
  }
  // A click into the finish time's field, then the keys of `time`.
  static void TypeFinishTime(TForm1& form, const QString& time) {
    auto* line = form.DateTimePicker6->findChild<QLineEdit*>();
    // The picker's inner QLineEdit is needed to aim the click at a section, so the test stops here
    // without it.
    ASSERT_NE(line, nullptr);
    // A click near the left edge (x = 4) puts the cursor in the first section, so keys "HH:mm:ss"
    // fill the sections from the hours on; an empty time only clicks.
    QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
    QTest::keyClicks(form.DateTimePicker6, time);
  }
  void DecideStatus(TForm1& form, const QString& name, const QString& status) {
    ClickRacing(form, name);
    // The status is chosen on the combo before the decision; a status other than "OK" needs no
    // time.
    form.ComboBox2->setCurrentText(status);
    QTest::mouseClick(form.Button4, Qt::LeftButton);
  }

 private:
  // Created in SetUp and reset in TearDown, which runs the restoring destructor after each test.
  std::unique_ptr<PinnedLocale> locale_;
};

TEST_F(FinishPageTest, FinishedBoatsAreListedInFinishOrderThenTheDns) {
  // Four racing boats listed as "sail  name" in entry order; nothing finished yet.
  TForm1& form = StartWith({"ALPHA", "BRAVO", "CHARLIE", "DELTA"});
  EXPECT_EQ(Lines(form.ListBox3),
            (QStringList{"JPN-1  ALPHA", "JPN-2  BRAVO", "JPN-3  CHARLIE", "JPN-4  DELTA"}));
  EXPECT_TRUE(Lines(form.ListBox4).isEmpty());

  // Entered out of time order: ALPHA at 12:05:00, BRAVO DNS, then CHARLIE at 11:58:30.
  FinishAt(form, QStringLiteral("ALPHA"), QTime(12, 5, 0));
  DecideStatus(form, QStringLiteral("BRAVO"), QStringLiteral("DNS"));
  FinishAt(form, QStringLiteral("CHARLIE"), QTime(11, 58, 30));

  // Finished lines sort by finish time, CHARLIE before ALPHA, with the DNS line and its "-" last;
  // each name is padded to 20 characters, then the time and the status padded to 5.
  EXPECT_EQ(Lines(form.ListBox4), (QStringList{"CHARLIE             2017/07/01 11:58:30  OK   ",
                                               "ALPHA               2017/07/01 12:05:00  OK   ",
                                               "BRAVO                      -             DNS  "}));
  EXPECT_EQ(Lines(form.ListBox3), QStringList{"JPN-4  DELTA"});
  // The DNS decision counts as finished, so 3 of the 4 boats are done.
  EXPECT_EQ(form.Model.RaceFinishedCount[1], 3);
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("2017/07/01 12:05:00"));
  // Index [1][2] is BRAVO, entry 2 of race 1.
  EXPECT_EQ(form.Model.BoatFinish[1][2], QStringLiteral("-"));
  EXPECT_EQ(form.Model.BoatStatus[1][2], QStringLiteral("DNS"));
  // After the decision the panel is closed, the clock timer stopped, and no dialog was shown on
  // the way.
  EXPECT_FALSE(form.Panel10->isVisible());
  EXPECT_FALSE(form.Timer1->isActive());
  EXPECT_TRUE(dialogs().Events().empty());
}

TEST_F(FinishPageTest, PickingARacingBoatOpensThePanelForExactlyThatBoat) {
  // "SUN" is a prefix of "SUNRISE", so the picked line, not a loose name match, must choose the
  // boat.
  TForm1& form = StartWith({"SUNRISE", "SUN"});
  // Leftovers as from an earlier boat: a stopped timer, text in both elapsed fields, a ticked
  // penalty and "RET".
  form.Timer1->stop();
  form.Memo6->setText(QStringLiteral("x"));
  form.Memo7->setText(QStringLiteral("y"));
  form.CheckBox2->setChecked(true);
  form.ComboBox2->setCurrentText(QStringLiteral("RET"));

  // Picking the boat resets all of these, opens the panel for entry 2 and restarts Timer1.
  ClickRacing(form, QStringLiteral("SUN"));
  EXPECT_TRUE(form.Panel10->isVisible());
  EXPECT_EQ(form.Panel12->Caption(), QStringLiteral("SUN"));
  EXPECT_EQ(form.Model.SelectedEntry, 2);
  EXPECT_TRUE(form.Memo6->text().isEmpty());
  EXPECT_TRUE(form.Memo7->text().isEmpty());
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("OK"));
  EXPECT_FALSE(form.CheckBox2->isChecked());
  EXPECT_TRUE(form.Timer1->isActive());

  // Picking another boat while the panel is open moves the panel to it.
  ClickRacing(form, QStringLiteral("SUNRISE"));
  EXPECT_EQ(form.Panel12->Caption(), QStringLiteral("SUNRISE"));
  EXPECT_EQ(form.Model.SelectedEntry, 1);
  FinishAt(form, QStringLiteral("SUNRISE"), QTime(12, 0, 0));
  // The decision lands on SUNRISE, entry 1, and leaves SUN untouched.
  EXPECT_EQ(form.Model.BoatFinished[1][1], 1);
  EXPECT_EQ(form.Model.BoatFinished[1][2], 0);
}

TEST_F(FinishPageTest, LongNamesAreCutTo20AndUndoReturnsExactlyThatBoat) {
  const QString first = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");   // 24 characters
  const QString second = QStringLiteral("ABCDEFGHIJKLMNOPQRSTZZZZ");  // same first 20
  TForm1& form = StartWith({first, second});
  FinishAt(form, first, QTime(12, 0, 0));
  FinishAt(form, second, QTime(12, 1, 0));
  // Both names are cut to their first 20 characters, so the two lines differ only in the time.
  EXPECT_EQ(Lines(form.ListBox4), (QStringList{"ABCDEFGHIJKLMNOPQRST2017/07/01 12:00:00  OK   ",
                                               "ABCDEFGHIJKLMNOPQRST2017/07/01 12:01:00  OK   "}));

  // The time in the prefix is what singles out the second boat's line.
  ClickLine(form.ListBox4, QStringLiteral("ABCDEFGHIJKLMNOPQRST2017/07/01 12:01:00"));
  // Panel11 undoes the finish: the boat returns to the racing list and becomes the selected entry.
  form.Panel11->Click();
  EXPECT_EQ(Lines(form.ListBox3), QStringList{"JPN-2  " + second});
  EXPECT_EQ(form.Model.SelectedEntry, 2);
  EXPECT_EQ(form.Model.BoatFinished[1][2], 0);
  EXPECT_TRUE(form.Model.BoatFinish[1][2].isEmpty());
  EXPECT_EQ(form.Model.BoatStatus[1][2], QStringLiteral("OK"));  // status, penalty and remarks stay
  EXPECT_EQ(form.Model.BoatFinished[1][1], 1);
  // Only ALPHA is still counted as finished.
  EXPECT_EQ(form.Model.RaceFinishedCount[1], 1);
}

TEST_F(FinishPageTest, UndoIsRefusedWithoutASelectedLineAndWhileLocked) {
  TForm1& form = StartWith({"ALPHA"});
  FinishAt(form, QStringLiteral("ALPHA"), QTime(12, 0, 0));

  // Cleared so only messages from the next click are compared.
  dialogs().Clear();
  // Undo with no finished line picked only warns.
  form.Panel11->Click();
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("削除する艇が選択されていません")});

  ClickLine(form.ListBox4, QStringLiteral("ALPHA"));
  // With a line picked but Locked set to 1, undo still refuses, and the finish, its time and its
  // list line stay.
  form.Model.Locked = 1;
  dialogs().Clear();
  form.Panel11->Click();
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("データがロックされています")});
  EXPECT_EQ(form.Model.BoatFinished[1][1], 1);
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("2017/07/01 12:00:00"));
  EXPECT_EQ(form.ListBox4->count(), 1);
}

TEST_F(FinishPageTest, DecidingWithoutATimeIsRefusedAndKeepsThePanelOpen) {
  TForm1& form = StartWith({"ALPHA"});
  // Picked but NOW never pressed, so the finish time is empty.
  ClickRacing(form, QStringLiteral("ALPHA"));
  dialogs().Clear();
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_EQ(dialogs().Messages(), QStringList{kNoTimeMessage});
  // The refusal keeps the panel open on the same boat and records nothing.
  EXPECT_TRUE(form.Panel10->isVisible());
  EXPECT_EQ(form.Model.BoatFinished[1][1], 0);
  EXPECT_TRUE(form.Model.BoatFinish[1][1].isEmpty());

  // A status other than "OK" needs no time.
  form.ComboBox2->setCurrentText(QStringLiteral("RET"));
  dialogs().Clear();
  // Deciding "RET" shows no message and records "-" for the time.
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_TRUE(dialogs().Messages().isEmpty());
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("-"));
  EXPECT_EQ(form.Model.BoatStatus[1][1], QStringLiteral("RET"));
}

TEST_F(FinishPageTest, AFinishAfterTheLimitPresetsDnfAndOkIsRefused) {
  TForm1& form = StartWith({"ALPHA", "BRAVO"});
  ClickRacing(form, QStringLiteral("ALPHA"));
  // One second past the 16:00 limit.
  machine().SetNow(QDateTime(kRaceDay, QTime(16, 0, 1)));
  // NOW presets DNF both on the combo and in the model's status, before any decision.
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("DNF"));
  EXPECT_EQ(form.Model.BoatStatus[1][1], QStringLiteral("DNF"));

  form.ComboBox2->setCurrentText(QStringLiteral("OK"));
  dialogs().Clear();
  // Refused with the limit message, yet the model's status now reads "OK": the combo's choice
  // reaches the model even when the decision is refused.
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_EQ(dialogs().Messages(), QStringList{kLimitMessage});
  EXPECT_TRUE(form.Panel10->isVisible());
  EXPECT_EQ(form.Model.BoatStatus[1][1], QStringLiteral("OK"));
  EXPECT_EQ(form.Model.BoatFinished[1][1], 0);
  EXPECT_TRUE(form.Model.BoatFinish[1][1].isEmpty());

  // Deciding with "DNF" (and a ticked penalty) records "-" and no penalty.
  form.ComboBox2->setCurrentText(QStringLiteral("DNF"));
  form.CheckBox2->setChecked(true);
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("-"));
  // The penalty is stored as "0" although ticked, and the line shows none.
  EXPECT_EQ(form.Model.BoatPenalty[1][1], QStringLiteral("0"));
  EXPECT_EQ(Lines(form.ListBox4), QStringList{"ALPHA                      -             DNF  "});

  // Exactly at the limit is in time.
  ClickRacing(form, QStringLiteral("BRAVO"));
  machine().SetNow(QDateTime(kRaceDay, QTime(16, 0, 0)));
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  // At 16:00:00 exactly NOW leaves the status "OK".
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("OK"));
}

TEST_F(FinishPageTest, AFinishAtOrBeforeTheStartIsRefusedAndAStartMovedPastAFinishStopsTheCalculation) {
  TForm1& form = StartWith({"ALPHA", "BRAVO"});
  // Typed keys need an active window, so the test waits for it first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  ClickRacing(form, QStringLiteral("ALPHA"));
  // Start 10:00: before it, and at it, by "NOW" or typed into the picker.
  const struct {
    const char* name;
    QTime time;
    bool typed;
  } refused[] = {
      {"half an hour before, NOW", QTime(9, 30, 0), false},
      {"at the start, NOW", QTime(10, 0, 0), false},
      {"at the start, typed", QTime(10, 0, 0), true},
  };
  // The panel stays open on ALPHA after each refusal, so no case needs a new pick.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.name);
    if (c.typed) {
      TypeFinishTime(form, c.time.toString(QStringLiteral("HH:mm:ss")));
      // Return commits the typed time before the decision.
      QTest::keyClick(form.DateTimePicker6, Qt::Key_Return);
    } else {
      machine().SetNow(QDateTime(kRaceDay, c.time));
      QTest::mouseClick(form.Button6, Qt::LeftButton);
    }
    dialogs().Clear();
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    // Every case gets the same message: a finish equal to the start is refused just as one before
    // it.
    EXPECT_EQ(dialogs().Messages(), QStringList{FinishNotAfterStartMessage()});
    EXPECT_TRUE(form.Panel10->isVisible());
    EXPECT_EQ(form.Model.BoatFinished[1][1], 0);
    EXPECT_TRUE(form.Model.BoatFinish[1][1].isEmpty());
    EXPECT_EQ(form.ListBox4->count(), 0);
  }

  // A second after the start is taken; so is a later finish.
  machine().SetNow(QDateTime(kRaceDay, QTime(10, 0, 1)));
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  // 10:00:01, one second after the start, is recorded.
  EXPECT_EQ(form.Model.BoatFinished[1][1], 1);
  // BRAVO at 10:40 stays after any start up to then, so only ALPHA turns invalid when the start
  // moves to 10:30.
  FinishAt(form, QStringLiteral("BRAVO"), QTime(10, 40, 0));
  ASSERT_EQ(form.ListBox4->count(), 2);

  // The start moved to 10:30 after the finishes: the check names the boat
  // before it, and the race is not computed.
  form.DateTimePicker2->setTime(QTime(10, 30, 0));
  form.Panel6->Click();
  ASSERT_EQ(form.ShownPage(), 5);
  // Readiness already says the race cannot be computed.
  EXPECT_EQ(form.Model.ReadinessState, kCannotCompute);
  dialogs().Clear();
  // Button12 runs the check: exactly two messages, the first holding the not-after-start text
  // followed by "ALPHA" and a newline, the second the fixed stop message; Button18 stays disabled.
  QTest::mouseClick(form.Button12, Qt::LeftButton);
  const QStringList messages = dialogs().Messages();
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[0].contains(missing::kFinishNotAfterStart + QStringLiteral("ALPHA\n")))
      << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains(QStringLiteral("BRAVO")));
  EXPECT_EQ(messages[1], QStringLiteral("データ不足のため計算を中止します。"));
  EXPECT_FALSE(form.Button18->isEnabled());
}

TEST_F(FinishPageTest, AFinishTimeTypedWholeIsRecordedWhole) {
  TForm1& form = StartWith({"ALPHA"});
  ClickRacing(form, QStringLiteral("ALPHA"));
  // A known time first, so the picker holds 11:03:07 before the keys overwrite it section by
  // section.
  form.DateTimePicker6->setTime(QTime(11, 3, 7));
  auto* line = form.DateTimePicker6->findChild<QLineEdit*>();
  ASSERT_NE(line, nullptr);
  QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(4, line->height() / 2));
  QTest::keyClicks(form.DateTimePicker6, QStringLiteral("12:01:45"));
  // Typing alone, with no Return, updates both fields: 12:01:45 − 10:00:00 = 2:01:45, i.e. 2×3600
  // + 60 + 45 = 7305 seconds.
  EXPECT_EQ(form.Memo7->text(), QStringLiteral("7305"));
  EXPECT_EQ(form.Memo6->text(), QStringLiteral("2:01:45"));
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  // The decision records the whole typed time, seconds included.
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("2017/07/01 12:01:45"));
}

// BRAVO finishes with ALPHA: the pickers still show ALPHA's time, and the
// officer types or pastes that same time and decides.
TEST_F(FinishPageTest, ADeadHeatIsRecordedByTypingTheSameTime) {
  // Four ways to enter the same time: typed or pasted, each committed by Return or by the decision
  // itself.
  enum class Entry { TypedThenEnter, TypedThenDecide, PastedThenEnter, PastedThenDecide };
  for (const Entry entry :
       {Entry::TypedThenEnter, Entry::TypedThenDecide, Entry::PastedThenEnter, Entry::PastedThenDecide}) {
    SCOPED_TRACE(static_cast<int>(entry));
    // Each pass builds a fresh form with both boats.
    TForm1& form = StartWith({"ALPHA", "BRAVO"});
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    FinishAt(form, QStringLiteral("ALPHA"), QTime(11, 30, 5));
    ClickRacing(form, QStringLiteral("BRAVO"));
    // Picking BRAVO leaves ALPHA's decided time in the picker.
    ASSERT_EQ(form.DateTimePicker6->time(), QTime(11, 30, 5));
    // NOW would now give 11:31:00, so the tie must come from the typed or pasted text.
    machine().SetNow(QDateTime(kRaceDay, QTime(11, 31, 0)));  // the clock has gone on
    if (entry == Entry::TypedThenEnter || entry == Entry::TypedThenDecide) {
      TypeFinishTime(form, QStringLiteral("11:30:05"));
    } else {
      QGuiApplication::clipboard()->setText(QStringLiteral("11:30:05"));
      // An empty string only clicks into the field; Ctrl+A then selects its whole text and Ctrl+V
      // replaces it with the clipboard's.
      TypeFinishTime(form, QString());
      QTest::keyClick(form.DateTimePicker6, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClick(form.DateTimePicker6, Qt::Key_V, Qt::ControlModifier);
    }
    if (entry == Entry::TypedThenEnter || entry == Entry::PastedThenEnter) {
      QTest::keyClick(form.DateTimePicker6, Qt::Key_Return);
      // After Return the elapsed field shows 11:30:05 − 10:00:00 = 1:30:05 = 5405 seconds.
      EXPECT_EQ(form.Memo7->text(), QStringLiteral("5405"));
    }
    dialogs().Clear();
    // Without Return the decision must still take the time shown in the field.
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();
    EXPECT_EQ(form.Model.BoatFinish[1][2], QStringLiteral("2017/07/01 11:30:05"));
    // Both boats carry the same finish, ALPHA listed first.
    EXPECT_EQ(Lines(form.ListBox4), (QStringList{"ALPHA               2017/07/01 11:30:05  OK   ",
                                                 "BRAVO               2017/07/01 11:30:05  OK   "}));
  }
}

TEST_F(FinishPageTest, PenaltyColumnAndRefusedPenaltyTexts) {
  TForm1& form = StartWith({"ALPHA", "BRAVO", "CHARLIE"});
  // Ticked at 10 percent: stored as "10" and shown as the line's last column.
  FinishWithPenaltyAt(form, QStringLiteral("ALPHA"), QTime(12, 0, 0), QStringLiteral("10"));
  EXPECT_EQ(form.Model.BoatPenalty[1][1], QStringLiteral("10"));

  // Not ticked: the percent shown is not taken.
  FinishAt(form, QStringLiteral("BRAVO"), QTime(12, 1, 0));
  // Unticked: stored as "0" and the column left blank.
  EXPECT_EQ(form.Model.BoatPenalty[1][2], QStringLiteral("0"));
  EXPECT_EQ(Lines(form.ListBox4), (QStringList{"ALPHA               2017/07/01 12:00:00  OK   10",
                                               "BRAVO               2017/07/01 12:01:00  OK   "}));

  // None is an integer from 0 to 20: letters, above 20, below 0, a fraction, empty.
  for (const char* typed : {"abc", "21", "-1", "2.5", ""}) {
    SCOPED_TRACE(typed);
    // CHARLIE is picked and its time taken again on each pass.
    ClickRacing(form, QStringLiteral("CHARLIE"));
    machine().SetNow(QDateTime(kRaceDay, QTime(12, 2, 0)));
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    form.CheckBox2->setChecked(true);
    form.ComboBox3->setCurrentText(QString::fromLatin1(typed));
    dialogs().Clear();
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    EXPECT_EQ(dialogs().Messages(),
              QStringList{QStringLiteral("ペナルティーには0から20までの整数を入力してください。")});
    EXPECT_TRUE(form.Panel10->isVisible());
    // The refusal records neither the finish nor a penalty; the stored penalty stays "0".
    EXPECT_EQ(form.Model.BoatFinished[1][3], 0);
    EXPECT_TRUE(form.Model.BoatFinish[1][3].isEmpty());
    EXPECT_EQ(form.Model.BoatPenalty[1][3], QStringLiteral("0"));
    EXPECT_EQ(form.ComboBox3->currentText(), QString::fromLatin1(typed));  // nothing typed is lost
  }
  // Spaces around the number are accepted and stored trimmed as "20".
  form.ComboBox3->setCurrentText(QStringLiteral(" 20 "));
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_EQ(form.Model.BoatPenalty[1][3], QStringLiteral("20"));
}

TEST_F(FinishPageTest, ACorrectedFinishKeepsItsPenalty) {
  TForm1& form = StartWith({"ALPHA", "BRAVO", "CHARLIE"});
  FinishWithPenaltyAt(form, QStringLiteral("ALPHA"), QTime(12, 0, 0), QStringLiteral("10"));
  FinishAt(form, QStringLiteral("BRAVO"), QTime(12, 1, 0));
  // Wrong times undone: the boats race again, their penalties kept.
  for (const char* name : {"ALPHA", "BRAVO"}) {
    // Each line found by its name prefix and undone.
    ClickLine(form.ListBox4, QString::fromLatin1(name));
    form.Panel11->Click();
  }
  ASSERT_EQ(form.ListBox4->count(), 0);
  // Undo keeps penalties: ALPHA "10", BRAVO "0".
  ASSERT_EQ(form.Model.BoatPenalty[1][1], QStringLiteral("10"));
  ASSERT_EQ(form.Model.BoatPenalty[1][2], QStringLiteral("0"));
  form.Model.BoatPenalty[1][3] = QStringLiteral("2.5");  // a race XML edited by hand
  // Replaced when ALPHA is picked below, as the first case checks.
  form.ComboBox3->setCurrentText(QStringLiteral("3"));

  // Each boat picked again, its finish taken and decided, in this order.
  const QString refused = QStringLiteral("ペナルティーには0から20までの整数を入力してください。");
  const struct {
    const char* name;
    QTime finish;
    bool ticked;
    QString percent;  // shown when picked
    QString message;
    QString penalty;  // stored after the decision
  } cases[] = {
      {"ALPHA", QTime(12, 0, 30), true, "10", "", "10"},
      // Without a penalty: unticked, the percent as the boat before left it.
      {"BRAVO", QTime(12, 1, 30), false, "10", "", "0"},
      // A penalty that does not read is shown, and refused rather than
      // recorded as 0.
      {"CHARLIE", QTime(12, 2, 0), true, "2.5", refused, "2.5"},
  };
  // Order matters: BRAVO shows "10" because ALPHA's pick left it on the combo, while BRAVO's
  // stored "0" only unticks the box.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ClickRacing(form, QString::fromLatin1(c.name));
    // A stored "10" or "2.5" ticks the box on pick and shows its text as the percent.
    EXPECT_EQ(form.CheckBox2->isChecked(), c.ticked);
    EXPECT_EQ(form.ComboBox3->currentText().toStdString(), c.percent.toStdString());
    machine().SetNow(QDateTime(kRaceDay, c.finish));
    QTest::mouseClick(form.Button6, Qt::LeftButton);
    dialogs().Clear();
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    // Messages joined with "|", so an empty expectation means no dialog at all.
    EXPECT_EQ(dialogs().Messages().join('|').toStdString(), c.message.toStdString());
    // SelectedEntry is the boat just picked, so this reads that boat's penalty.
    EXPECT_EQ(form.Model.BoatPenalty[1][form.Model.SelectedEntry].toStdString(), c.penalty.toStdString());
  }
  // CHARLIE is absent because its decision was refused.
  EXPECT_EQ(Lines(form.ListBox4), (QStringList{"ALPHA               2017/07/01 12:00:30  OK   10",
                                               "BRAVO               2017/07/01 12:01:30  OK   "}));
}

TEST_F(FinishPageTest, CorrectionTypedOrSetByTheUpDownMovesTheClock) {
  TForm1& form = StartWith({"ALPHA"});
  machine().SetNow(QDateTime(kRaceDay, QTime(12, 0, 0)));
  form.Memo13->setText(QStringLiteral("30"));
  // Called directly instead of waiting for a tick; it reads the correction field and redraws the
  // clock: 12:00:00 + 30 s.
  form.Timer1Timer();
  EXPECT_EQ(form.Model.ClockCorrection, 30);
  EXPECT_EQ(form.Memo8->text(), QStringLiteral("2017/07/01 12:00:30"));

  // Text that is no whole number keeps the last valid correction, quietly.
  for (const char* typed : {"", "-", "3a", "1.5"}) {
    form.Memo13->setText(QString::fromLatin1(typed));
    form.Timer1Timer();
    // Each bad text leaves 30 and shows no dialog.
    EXPECT_EQ(form.Model.ClockCorrection, 30) << typed;
  }
  EXPECT_TRUE(dialogs().Events().empty());

  form.Memo13->setText(QStringLiteral("-45"));
  ClickRacing(form, QStringLiteral("ALPHA"));
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(form.datetimepicker5->date(), kRaceDay);
  // With no tick in between, NOW still gives 12:00:00 − 45 s = 11:59:15 on the race day.
  EXPECT_EQ(form.DateTimePicker6->time(), QTime(11, 59, 15));

  // The up-down steps from the correction shown, typed or not, within
  // its range; text that is no number leaves it where it was.
  const struct {
    const char* typed;
    UpDown::Button button;
    const char* shown;
  } steps[] = {
      {"30", UpDown::Button::Up, "31"},     {"-45", UpDown::Button::Down, "-46"},
      {"3a", UpDown::Button::Up, "-45"},    {"599", UpDown::Button::Up, "600"},
      {"600", UpDown::Button::Up, "600"},   {"-600", UpDown::Button::Down, "-600"},
      {"900", UpDown::Button::Down, "599"}, {"", UpDown::Button::Up, "600"},
  };
  // Each step starts from where the one before left the up-down: "3a" does not read, so Up goes
  // from -46 to -45; 600 and -600 are the bounds; 900 stops at 600, so Down gives 599; the empty
  // field steps from 599 to 600.
  for (const auto& step : steps) {
    form.Memo13->setText(QString::fromLatin1(step.typed));
    form.UpDown2->Click(step.button);
    EXPECT_EQ(form.Memo13->text(), QString::fromLatin1(step.shown)) << step.typed;
  }
  // A tick now takes 600, the value last shown: 12:00:00 + 600 s = 12:10:00.
  form.Timer1Timer();
  EXPECT_EQ(form.Model.ClockCorrection, 600);
  EXPECT_EQ(form.Memo8->text(), QStringLiteral("2017/07/01 12:10:00"));
}

TEST_F(FinishPageTest, ElapsedTimeIsShownInSecondsAndAsHoursMinutesSeconds) {
  TForm1& form = StartWith({"ALPHA"});
  ClickRacing(form, QStringLiteral("ALPHA"));
  // Beeps counted from here, so only this test's beeps are compared.
  const int beeps = machine().Beeps();
  machine().SetNow(QDateTime(kRaceDay, QTime(11, 30, 5)));
  // NOW at 11:30:05 gives 1:30:05 after the 10:00 start, 5405 seconds, and one beep.
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  EXPECT_EQ(form.Memo7->text(), QStringLiteral("5405"));
  EXPECT_EQ(form.Memo6->text(), QStringLiteral("1:30:05"));
  EXPECT_EQ(machine().Beeps(), beeps + 1);
  // Start and limit strings in the form the pinned Japanese locale gives.
  EXPECT_EQ(form.Model.RaceStart[1], QStringLiteral("2017/07/01 10:00:00"));
  EXPECT_EQ(form.Model.RaceLimit[1], QStringLiteral("2017/07/01 16:00:00"));

  // The user changing the finish time.
  form.DateTimePicker6->setTime(QTime(9, 59, 50));
  EXPECT_EQ(form.Memo7->text(), QStringLiteral("10"));
  EXPECT_EQ(form.Memo6->text(), QStringLiteral("0:00:10"));
  EXPECT_EQ(machine().Beeps(), beeps + 2);
  // One day on gives 2017/07/02 09:59:50, 23:59:50 after the start and past the 16:00 limit, so
  // DNF is preset.
  form.datetimepicker5->setDate(kRaceDay.addDays(1));
  EXPECT_EQ(form.Memo6->text(), QStringLiteral("23:59:50"));
  EXPECT_EQ(form.ComboBox2->currentText(), QStringLiteral("DNF"));
}

TEST_F(FinishPageTest, CancelClosesThePanelAndKeepsThePresetStatus) {
  TForm1& form = StartWith({"ALPHA"});
  ClickRacing(form, QStringLiteral("ALPHA"));
  machine().SetNow(QDateTime(kRaceDay, QTime(17, 0, 0)));
  // 17:00 is past the limit, so NOW presets DNF.
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  // Button5 cancels: panel hidden, caption and racing selection cleared, timer left running.
  QTest::mouseClick(form.Button5, Qt::LeftButton);
  EXPECT_FALSE(form.Panel10->isVisible());
  EXPECT_TRUE(form.Panel12->Caption().isEmpty());
  EXPECT_TRUE(form.ListBox3->selectedItems().isEmpty());
  EXPECT_TRUE(form.Timer1->isActive());
  // The DNF preset stays in the model though nothing was finished.
  EXPECT_EQ(form.Model.BoatStatus[1][1], QStringLiteral("DNF"));
  EXPECT_EQ(form.Model.BoatFinished[1][1], 0);
}

TEST_F(FinishPageTest, AFinishedLineClickClosesThePanel) {
  TForm1& form = StartWith({"ALPHA", "BRAVO"});
  FinishAt(form, QStringLiteral("ALPHA"), QTime(12, 0, 0));
  ClickRacing(form, QStringLiteral("BRAVO"));
  ASSERT_TRUE(form.Panel10->isVisible());
  // A click on a finished line closes the panel opened for BRAVO.
  ClickLine(form.ListBox4, QStringLiteral("ALPHA"));
  EXPECT_FALSE(form.Panel10->isVisible());
}

TEST_F(FinishPageTest, TheDecisionGoesToTheBoatOfThePanelWhateverElseWasPicked) {
  TForm1& form = StartWith({"ALPHA", "BRAVO", "CHARLIE"});
  FinishAt(form, QStringLiteral("ALPHA"), QTime(11, 0, 0));
  ClickRacing(form, QStringLiteral("BRAVO"));
  machine().SetNow(QDateTime(kRaceDay, QTime(12, 0, 0)));
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  // Meanwhile another boat is picked on the entry page.
  form.Model.SelectedEntry = 3;
  // The decision goes to BRAVO, the panel's boat, not to entry 3 now in SelectedEntry.
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  EXPECT_EQ(form.Model.BoatFinish[1][2], QStringLiteral("2017/07/01 12:00:00"));
  EXPECT_EQ(form.Model.BoatFinished[1][2], 1);
  EXPECT_EQ(form.Model.BoatFinished[1][3], 0);
  EXPECT_TRUE(form.Model.BoatFinish[1][3].isEmpty());
}

TEST_F(FinishPageTest, ThePanelFollowsItsBoatWhenEntriesMoveAndClosesWhenItIsRemoved) {
  TForm1& form = StartWith({"ALPHA", "BRAVO"});
  // The panel opens for BRAVO as entry 2.
  ClickRacing(form, QStringLiteral("BRAVO"));
  // ALPHA taken out of the entries, as the entry page does.
  form.Model.EntryRecord[1] = form.Model.EntryRecord[2];
  form.Model.EntryName[1] = form.Model.EntryName[2];
  form.Model.EntrySailNo[1] = form.Model.EntrySailNo[2];
  form.Model.EntryRecord[2].clear();
  form.Model.EntryName[2].clear();
  form.Model.EntryCount = 1;
  form.Model.RaceEntryCount[1] = 1;
  form.RefreshFinishLists();
  // After the refresh the panel is still open and now refers to BRAVO at index 1.
  ASSERT_TRUE(form.Panel10->isVisible());
  machine().SetNow(QDateTime(kRaceDay, QTime(12, 0, 0)));
  QTest::mouseClick(form.Button6, Qt::LeftButton);
  QTest::mouseClick(form.Button4, Qt::LeftButton);
  // The decision lands on index 1, BRAVO's new place.
  EXPECT_EQ(form.Model.BoatFinished[1][1], 1);
  EXPECT_EQ(Lines(form.ListBox4), QStringList{"BRAVO               2017/07/01 12:00:00  OK   "});

  // Set back directly, so BRAVO is racing again and can be picked.
  form.Model.BoatFinished[1][1] = 0;
  form.RefreshFinishLists();
  ClickRacing(form, QStringLiteral("BRAVO"));
  form.Model.EntryCount = 0;
  form.Model.RaceEntryCount[1] = 0;
  form.RefreshFinishLists();
  // With no entries left, the refresh closes the panel and clears its caption.
  EXPECT_FALSE(form.Panel10->isVisible());
  EXPECT_TRUE(form.Panel12->Caption().isEmpty());
}

TEST_F(FinishPageTest, LegendShowsOverTheListsAndHidesOverThePanel) {
  TForm1& form = StartWith({"ALPHA"});
  ClickRacing(form, QStringLiteral("ALPHA"));
  // The legend Memo11 is hidden while the panel is open; a click on Panel14 shows it.
  EXPECT_FALSE(form.Memo11->isVisible());
  form.Panel14->Click();
  EXPECT_TRUE(form.Memo11->isVisible());
  // mouseMoved emitted directly: over Panel10 the legend hides, over Panel14 it shows.
  emit form.Panel10->mouseMoved();
  EXPECT_FALSE(form.Memo11->isVisible());
  emit form.Panel14->mouseMoved();
  EXPECT_TRUE(form.Memo11->isVisible());
}

TEST_F(FinishPageTest, FinishesAndStartsUseTheUserLocale) {
  // German pinned over the fixture's Japanese; its destructor runs before TearDown.
  const PinnedLocale german(QLocale(QLocale::German, QLocale::Germany));
  TForm1& form = StartWith({"ALPHA", "BRAVO"});
  FinishAt(form, QStringLiteral("ALPHA"), QTime(12, 5, 0));
  FinishAt(form, QStringLiteral("BRAVO"), QTime(11, 58, 30));
  // A finish reads as the race XML gives it back when the event is opened.
  EXPECT_EQ(form.Model.BoatFinish[1][1], QStringLiteral("2017/07/01 12:05:00"));
  // Finishes keep the slash form whatever the locale, while start and limit follow the German
  // format "2017.07.01".
  EXPECT_EQ(form.Model.RaceStart[1], QStringLiteral("2017.07.01 10:00:00"));
  EXPECT_EQ(form.Model.RaceLimit[1], QStringLiteral("2017.07.01 16:00:00"));
  // The list stays in finish order and in slash form.
  EXPECT_EQ(Lines(form.ListBox4), (QStringList{"BRAVO               2017/07/01 11:58:30  OK   ",
                                               "ALPHA               2017/07/01 12:05:00  OK   "}));
  form.Timer1Timer();
  // The clock shows the last NOW time, 11:58:30, in the German short format with a two-digit year.
  EXPECT_EQ(form.Memo8->text(), QStringLiteral("01.07.17 11:58:30"));
}

}  // namespace
}  // namespace kivo::testing
