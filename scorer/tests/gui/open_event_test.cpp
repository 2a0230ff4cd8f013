// Opening an event is all or nothing: an event file or race XML that cannot
// be read whole gives one message naming the file and the reason, and the
// event on screen stays exactly as it was.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "core/file_io.h"
#include "event_commands.h"
#include "files/testing/unreadable_files.h"

namespace kivo::testing {
namespace {

using platform::Answer;

// What the window shows of an event.
struct Shown {
  // Now() fills these from Edit2, Edit3, Panel19's caption and Memo5's text, so a test can compare
  // the whole window before and after an open in one check.
  QString eventName, saveName, lock, entryCount;
  QStringList entries, finished;
  // Taken from ShownPage(), so an open that switched pages counts as a change even if every field
  // stayed the same.
  int page;
  // The defaulted comparison checks every field, so EXPECT_EQ(Now(), before) fails on any single
  // difference; the operator<< below lets gtest print both sides when it does.
  bool operator==(const Shown&) const = default;
};

// Prints the finished list only as its size, so a failure there shows counts, not the names.
std::ostream& operator<<(std::ostream& out, const Shown& s) {
  return out << s.eventName.toStdString() << " / " << s.saveName.toStdString() << " / "
             << s.lock.toStdString() << " / " << s.entryCount.toStdString() << " entries "
             << s.entries.join(',').toStdString() << " / finished " << s.finished.size() << " / page "
             << s.page;
}

// Adds a snapshot of the window and two helpers that make broken files out of the event this test
// saved as Cup.
class OpenEventTest : public EventCommandsFixture {
 protected:
  // The braced values must follow the field order of Shown: eventName, saveName, lock, entryCount,
  // entries, finished, page.
  Shown Now() {
    return {form().Edit2->text(),   form().Edit3->text(),   form().Panel19->Caption(), form().Memo5->text(),
            Items(form().ListBox2), Items(form().ListBox4), form().ShownPage()};
  }

  // The saved event file "Cup.kivo" with `from` replaced by `to`, written
  // as `name`.
  void WriteVariant(const QString& name, const QByteArray& from, const QByteArray& to) {
    // Reads the event saved earlier in the test, so a test must Save under the name Cup before
    // calling this.
    QByteArray text = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
    // An ASSERT inside a void helper only returns from the helper: the variant is not written, but
    // the calling test goes on.
    ASSERT_TRUE(text.contains(from)) << from.toStdString();
    // QByteArray::replace changes every occurrence of `from`, not just the first.
    text.replace(from, to);
    WriteFile(QStringLiteral("KIVODATA/RACEDATA/") + name, text);
  }
  // The saved race XML with `from` replaced by `to`, written as `name`.
  void WriteRaceVariant(const QString& name, const QByteArray& from, const QByteArray& to) {
    // The race XML for race one of Cup, written by the same save.
    QByteArray text = ReadFile("KIVODATA/XML/Cup_R1.xml");
    ASSERT_TRUE(text.contains(from)) << from.toStdString();
    text.replace(from, to);
    WriteFile(QStringLiteral("KIVODATA/XML/") + name, text);
  }
};

TEST_F(OpenEventTest, AFileThatCannotBeOpenedWholeLeavesTheEventOnScreenAsItWas) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::Yes);  // locked, so a half-open event would show UNLOCKED
  const QByteArray event = ReadFile("KIVODATA/RACEDATA/Cup.kivo");
  const QByteArray race = ReadFile("KIVODATA/XML/Cup_R1.xml");

  WriteFile("KIVODATA/RACEDATA/empty.kivo", QByteArray());
  QByteArray binary;
  // Since 131 is odd, any 256 consecutive values of i give every byte value once, so these 512
  // bytes hold each value twice (i=0 gives 7, i=1 gives 138).
  for (int i = 0; i < 512; ++i) binary += static_cast<char>((i * 131 + 7) % 256);
  WriteFile("KIVODATA/RACEDATA/binary.kivo", binary);
  // The first half of the saved event file, so it ends in the middle of its text.
  WriteFile("KIVODATA/RACEDATA/trunc.kivo", event.left(event.size() / 2));
  WriteVariant("badlock.kivo", "locked=\"1\"", "locked=\"abc\"");
  WriteVariant("badissued.kivo", "scratchissued=\"", "scratchissued=\"2017/13/45");
  // The event file itself is intact and only points at Bad_R1.xml, so the failure comes from the
  // race XML and the message names XML/Bad_R1.xml.
  WriteVariant("badnumber.kivo", "xml=\"Cup_R1.xml\"", "xml=\"Bad_R1.xml\"");
  WriteRaceVariant("Bad_R1.xml", "distance=\"10\"", "distance=\"ten\"");
  WriteVariant("cutrace.kivo", "xml=\"Cup_R1.xml\"", "xml=\"Cut_R1.xml\"");
  // Keeps the race XML up to 40 bytes past the first "<boat ", so it ends inside the first boat
  // element.
  WriteFile("KIVODATA/XML/Cut_R1.xml", race.left(race.indexOf("<boat ") + 40));

  const struct {
    const char* file;
    const char* named;  // the file the message names
    const char* reason;
  } cases[] = {
      {"empty.kivo", "RACEDATA/empty.kivo", "イベントファイルの形式ではありません。"},
      {"binary.kivo", "RACEDATA/binary.kivo", "イベントファイルの形式ではありません。"},
      {"trunc.kivo", "RACEDATA/trunc.kivo", "ファイルが途中で切れています。"},
      {"badlock.kivo", "RACEDATA/badlock.kivo", "locked の値 \"abc\" が整数ではありません。"},
      {"badissued.kivo", "RACEDATA/badissued.kivo", "発行日 \"2017/13/45"},
      {"badnumber.kivo", "XML/Bad_R1.xml", "'ten' is not a valid floating point value"},
      {"cutrace.kivo", "XML/Cut_R1.xml", "ファイルが途中で切れています。"},
  };
  // Every case is compared with this one snapshot, so a case that half-opened an event would also
  // show up as a failure in the cases after it.
  const Shown before = Now();
  ASSERT_EQ(before.lock, QStringLiteral("LOCKED"));
  ASSERT_EQ(before.entries.size(), 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    dialogs().Clear();
    Open(QStringLiteral("KIVODATA/RACEDATA/") + QString::fromLatin1(c.file));
    const QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    // The heading depends on the file that failed: a name under XML gets the race XML heading, any
    // other the event file heading.
    const QString what = QString::fromLatin1(c.named).startsWith(QLatin1String("XML"))
                             ? QStringLiteral("レースXMLファイル")
                             : QStringLiteral("イベントファイル");
    // startsWith, because a reason may go on after the expected text; for badissued only the start
    // of the reason is given.
    EXPECT_TRUE(messages[0].startsWith(what + QStringLiteral("を読み込めませんでした。\n") +
                                       PathOf(QStringLiteral("KIVODATA/") + QString::fromLatin1(c.named)) +
                                       QLatin1Char('\n') + QString::fromUtf8(c.reason)))
        << messages[0].toStdString();
    // A failed open asks nothing, not even whether to save.
    EXPECT_TRUE(dialogs().Questions().isEmpty());
    EXPECT_EQ(Now(), before);
    // The model keeps its lock and its event file too, not only the widgets.
    EXPECT_EQ(form.Model.Locked, 1);
    EXPECT_EQ(form.Model.EventFile, PathOf("KIVODATA/RACEDATA/Cup.kivo"));
    EXPECT_FALSE(form.EventChanged());
  }
}

// Unlike an unreadable race XML, a missing one still opens the event's own fields; only the
// entries stay empty.
TEST_F(OpenEventTest, AMissingRaceXmlIsNamedAndTheEventsOwnFieldsOpen) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::No);
  QFile::remove(PathOf("KIVODATA/XML/Cup_R1.xml"));
  form.Button9->click();
  dialogs().Clear();
  Open("KIVODATA/RACEDATA/Cup.kivo");
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("レースXMLファイルがありません。\n") +
                                              PathOf("KIVODATA/XML/Cup_R1.xml") +
                                              QStringLiteral("\nイベントの項目だけを開きました。")});
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("Jury Member"));
  // With no race XML, the entries list is empty.
  EXPECT_EQ(form.ListBox2->count(), 0);
  EXPECT_FALSE(form.EventChanged());
}

TEST_F(OpenEventTest, ARaceXmlThatIsThereButCannotBeReadIsNamedNotCalledMissing) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::Yes);
  WriteVariant("other.kivo", "xml=\"Cup_R1.xml\"", "xml=\"Other_R1.xml\"");
  const QString xml = PathOf("KIVODATA/XML/Other_R1.xml");
  const Shown before = Now();
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    ASSERT_TRUE(kind.make(xml));
    QString reason;
    // The expected reason comes from the same whole-file reader, so this test follows that
    // reader's wording instead of fixing the text.
    ASSERT_FALSE(TryReadFileWhole(xml, &reason));
    dialogs().Clear();
    Open("KIVODATA/RACEDATA/other.kivo");
    EXPECT_EQ(
        dialogs().Messages(),
        QStringList{QStringLiteral("レースXMLファイルを読み込めませんでした。\n%1\n%2").arg(xml, reason)});
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(form.Model.EventFile, PathOf("KIVODATA/RACEDATA/Cup.kivo"));
    // Removes the path as a file or as a folder, whichever the kind left, so the next kind starts
    // with nothing at that path.
    ASSERT_TRUE(QFile::remove(xml) || QDir(xml).removeRecursively());
  }
}

// An event file received from another club names its rating data file; a
// name that leads out of the rating data folder is refused: nothing there
// is read, the entries page shows no rating data file, and a save does not
// make the name another file's.
TEST_F(OpenEventTest, ARatingDataFileNameOutsideTheFolderIsRefusedAndNothingThereIsRead) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::No);
  // A rating data file of that last name in the folder, one outside it.
  WriteFile("KIVODATA/RMS/private.rms", ReadFile("KIVODATA/RMS/sample.rms"));
  // The copy outside the folder lies at the data root, where "../../private.rms" would lead.
  WriteFile("private.rms", ReadFile("KIVODATA/RMS/sample.rms"));
  // Forward and back slashes both climb out of the folder; "sub/private.rms" stays under it but is
  // still expected to be refused.
  const char* names[] = {"../../private.rms", "..\\..\\private.rms", "sub/private.rms"};
  int round = 0;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // Each name gets its own event file, Other1 to Other3.
    const QString event = QStringLiteral("Other%1").arg(++round);
    WriteVariant(event + QStringLiteral(".kivo"), "rms=\"sample.rms\"",
                 QByteArray("rms=\"") + name + QByteArray("\""));
    dialogs().Clear();
    Open(QStringLiteral("KIVODATA/RACEDATA/") + event + QStringLiteral(".kivo"));
    const QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), 1) << messages.join('|').toStdString();
    EXPECT_TRUE(messages[0].startsWith(
        QStringLiteral("イベントファイルにあるレーティングデータファイルの名前「") +
        QString::fromLatin1(name) + QStringLiteral("」は、フォルダ ") + PathOf("KIVODATA/RMS")))
        << messages[0].toStdString();
    // The race itself opened; the entries page shows no rating data file.
    EXPECT_EQ(form.ListBox2->count(), 3);
    // No rating data is loaded: the list and the memo are empty, and the label saying there is no
    // file is shown on the entries panel.
    EXPECT_EQ(form.ListBox1->count(), 0);
    EXPECT_EQ(form.Memo3->text(), QString());
    EXPECT_EQ(form.Label21->text(), QStringLiteral("ファイルがありません"));
    EXPECT_TRUE(form.Label21->isVisibleTo(form.pnlENTRY));
    // The folder path with an empty file name: the refused name is not kept.
    EXPECT_EQ(form.Model.RmsFile, PathOf("KIVODATA/RMS/"));
    EXPECT_FALSE(form.EventChanged());

    // After the save, the rating name is written empty, so the refused name does not carry into
    // the file.
    Save(Answer::No);
    const QByteArray saved = ReadFile(QStringLiteral("KIVODATA/RACEDATA/") + event + QStringLiteral(".kivo"));
    EXPECT_TRUE(saved.startsWith("<event name=\"Summer Regatta\" rms=\"\" ")) << saved.toStdString();
  }
}

// A file name containing a character the save name refuses gives one message, but the event still
// opens.
TEST_F(OpenEventTest, AFileNameTheSaveNameRefusesGivesOneMessage) {
  TForm1& form = StartForm();
  TypeThreeBoatRace();
  Save(Answer::No);
  WriteFile("KIVODATA/RACEDATA/brk_trunc.kivo", ReadFile("KIVODATA/RACEDATA/Cup.kivo"));
  form.Button9->click();
  dialogs().Clear();
  Open("KIVODATA/RACEDATA/brk_trunc.kivo");
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("この文字は使わないでください")});
  // The save name shown is "brk", the part before the underscore, and the three finished boats
  // still load.
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("brk"));
  EXPECT_EQ(form.ListBox4->count(), 3);
  EXPECT_FALSE(form.EventChanged());
}

}  // namespace
}  // namespace kivo::testing
