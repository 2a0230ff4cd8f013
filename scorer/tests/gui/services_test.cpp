// The services around the event: memory file, folder tree failures, lock,
// logos, help page, details panel and the course distance program.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include "ansi/ansi.h"
#include "form_building.h"
#include "form_fixture.h"
#include "qt/jpeg.h"

namespace kivo::testing {

using platform::colors::kBlue;
using platform::colors::kRed;

namespace {

using platform::Answer;
using platform::testing::ShellCall;

QByteArray Ansi(const QString& text) { return QByteArray::fromStdString(ansi::FromUtf8(text.toStdString())); }

class MemoryFileTest : public FormFixture {};

// Table-driven: each case wipes the data folder, lays out the RMS files and the memory file,
// starts the window, then checks which rating file and clock correction the start picked up.
TEST_F(MemoryFileTest, StartTakesTheRememberedFileAndCorrection) {
  struct Case {
    const char* name;
    QByteArray content;    // lastdata.txt; empty: no file
    QStringList rmsFiles;  // present in the RMS folder
    QString expectedRms;   // file name within RMS; empty: none remembered
    int expectedCorrection;
  };
  // Worked cases: "old.rms,12" with only new.rms present keeps the correction 12 but falls back to
  // the newest file. The 3-byte line ",15" is dropped whole, so the correction stays 0 as well.
  // "1.5", "abc" and a missing comma keep the named file but give a correction of 0.
  const std::vector<Case> cases = {
      {"no memory file: the newest file", {}, {"race2017.rms"}, "race2017.rms", 0},
      {"remembered file although a newer one exists", "old.rms,4\r\n", {"old.rms", "new.rms"}, "old.rms", 4},
      {"remembered file present", "race2017.rms,-30\r\n", {"race2017.rms"}, "race2017.rms", -30},
      {"line of 3 bytes ignored", ",15\r\n", {}, {}, 0},
      {"remembered file gone, correction taken", "old.rms,12\r\n", {"new.rms"}, "new.rms", 12},
      {"blanks around the parts", "  race2017.rms ,  7 \r\n", {"race2017.rms"}, "race2017.rms", 7},
      {"line end LF only", "race2017.rms,5\n", {"race2017.rms"}, "race2017.rms", 5},
      {"only the first line counts",
       "race2017.rms,5\r\nother.rms,9\r\n",
       {"race2017.rms"},
       "race2017.rms",
       5},
      {"correction not a whole number", "race2017.rms,abc\r\n", {"race2017.rms"}, "race2017.rms", 0},
      {"correction with decimals", "race2017.rms,1.5\r\n", {"race2017.rms"}, "race2017.rms", 0},
      {"line without a comma", "race2017.rms\r\n", {"race2017.rms"}, "race2017.rms", 0},
      {"Japanese file name in CP932",
       Ansi(QStringLiteral("レース.rms,3\r\n")),
       {"レース.rms"},
       "レース.rms",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removing the whole tree keeps RMS files and the memory file of one case from reaching the
    // next.
    QDir(PathOf("KIVODATA")).removeRecursively();
    // Each file of the list is a day newer than the one before.
    QDateTime written(QDate(2017, 5, 1), QTime(12, 0));
    // Modification times rise a day per entry, so the last name in rmsFiles is the newest. For
    // example, old.rms gets noon of the first day and new.rms a day later.
    for (const QString& rms : c.rmsFiles) {
      WriteFile("KIVODATA/RMS/" + rms, "NAT\r\n");
      QFile file(PathOf("KIVODATA/RMS/" + rms));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
      written = written.addDays(1);
    }
    // An empty content means that no memory file exists at all, not an empty file.
    if (!c.content.isEmpty()) WriteFile("KIVODATA/MSC/lastdata.txt", c.content);
    // Messages from the previous case's start would otherwise satisfy or spoil the checks below.
    dialogs().Clear();

    TForm1& form = StartForm();
    const QString rmsFolder = PathOf("KIVODATA/RMS");
    // With expectedRms empty, the expected path is the RMS folder followed by a bare slash, since
    // no file name is appended.
    EXPECT_EQ(form.Model.RmsFile, rmsFolder + QLatin1Char('/') + c.expectedRms);
    // The correction must reach the model, the Memo13 text and the UpDown2 position alike.
    EXPECT_EQ(form.Model.ClockCorrection, c.expectedCorrection);
    EXPECT_EQ(form.Memo13->text(), QString::number(c.expectedCorrection));
    EXPECT_EQ(form.UpDown2->Position(), c.expectedCorrection);
    // The start went on to the cover page, with nothing to report.
    EXPECT_EQ(form.ShownPage(), 0);
    EXPECT_TRUE(dialogs().Messages().isEmpty());
  }
}

TEST_F(MemoryFileTest, AFileThatCannotBeReadIsReportedAndTheStartGoesOn) {
  // A kernel setting that nobody may read, not even the superuser, stands
  // in for an unreadable memory file.
  const QString unreadable = QStringLiteral("/proc/sys/vm/compact_memory");
  // The if-initialiser keeps the probe local. If the path is missing, or opens read-only after
  // all, the test has nothing to stand on and skips.
  if (QFile probe(unreadable); !QFileInfo(unreadable).isFile() || probe.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "no unreadable file on this machine";
  WriteFile("KIVODATA/RMS/a.rms", "NAT\r\n");
  MakeFolder("KIVODATA/MSC");
  // A symbolic link in the memory file's place makes the start read through it and fail.
  ASSERT_TRUE(QFile::link(unreadable, PathOf("KIVODATA/MSC/lastdata.txt")));

  TForm1& form = StartForm();
  // The message begins with the failure text, the path and a line break. A reason follows, so only
  // the prefix is compared.
  ASSERT_EQ(dialogs().Messages().size(), 1);
  EXPECT_TRUE(dialogs().Messages()[0].startsWith(QStringLiteral("次のファイルを読み込めませんでした。\n") +
                                                 PathOf("KIVODATA/MSC/lastdata.txt") + QLatin1Char('\n')))
      << dialogs().Messages()[0].toStdString();
  // A failed read leaves the fallback in force: the only RMS file, with no correction.
  EXPECT_EQ(form.Model.RmsFile, PathOf("KIVODATA/RMS/a.rms"));
  EXPECT_EQ(form.Model.ClockCorrection, 0);
  // Memo3 shows the bare file name, not the full path.
  EXPECT_EQ(form.Memo3->text(), QStringLiteral("a.rms"));
  EXPECT_EQ(form.ShownPage(), 0);
  // Nothing may ever be written through the link.
  EXPECT_TRUE(QFile::remove(PathOf("KIVODATA/MSC/lastdata.txt")));
}

// The correction changed after the start is what the close writes, as "name,correction" with a
// CRLF ending.
TEST_F(MemoryFileTest, CloseOfAnUnlockedEventWritesTheLine) {
  WriteFile("KIVODATA/RMS/a.rms", "NAT\r\n");
  WriteFile("KIVODATA/MSC/lastdata.txt", "a.rms,5\r\n");
  TForm1& form = StartForm();
  EXPECT_EQ(form.Model.ClockCorrection, 5);
  form.Model.ClockCorrection = -12;
  CloseForm();
  EXPECT_EQ(ReadFile("KIVODATA/MSC/lastdata.txt"), QByteArray("a.rms,-12\r\n"));
  // The close sounds exactly one beep and opens no dialog.
  EXPECT_EQ(machine().Beeps(), 1);
  EXPECT_TRUE(dialogs().Events().empty());
}

// With no rating file started, the name part is empty and the line begins with the comma.
TEST_F(MemoryFileTest, CloseWithoutRatingFileWritesACommaAndTheCorrection) {
  TForm1& form = StartForm();
  form.Model.ClockCorrection = 30;
  CloseForm();
  EXPECT_EQ(ReadFile("KIVODATA/MSC/lastdata.txt"), QByteArray(",30\r\n"));
}

// The stored name is compared against the bytes Ansi produces, not against UTF-8.
TEST_F(MemoryFileTest, CloseWritesAJapaneseNameInCp932) {
  WriteFile(QStringLiteral("KIVODATA/RMS/レース.rms"), "NAT\r\n");
  TForm1& form = StartForm();
  form.Model.RmsFile = PathOf(QStringLiteral("KIVODATA/RMS/レース.rms"));
  CloseForm();
  EXPECT_EQ(ReadFile("KIVODATA/MSC/lastdata.txt"), Ansi(QStringLiteral("レース.rms,0\r\n")));
}

// Locked is set after the start, so only the close is affected: the file keeps its old line
// despite the new correction.
TEST_F(MemoryFileTest, CloseOfALockedEventKeepsThePreviousFile) {
  WriteFile("KIVODATA/MSC/lastdata.txt", "old.rms,7\r\n");
  TForm1& form = StartForm();
  form.Model.Locked = 1;
  form.Model.ClockCorrection = 99;
  CloseForm();
  EXPECT_EQ(ReadFile("KIVODATA/MSC/lastdata.txt"), QByteArray("old.rms,7\r\n"));
}

// A folder at the memory file's path makes both the read at the start and the write at the close
// fail.
TEST_F(MemoryFileTest, AFileThatCannotBeWrittenIsReportedAndTheCloseCompletes) {
  // A folder in the file's place: nothing can be written there.
  MakeFolder("KIVODATA/MSC/lastdata.txt");
  TForm1& form = StartForm();
  CloseForm();
  // Named at the start as a file that cannot be read, and again at the close,
  // with the same reason.
  const QString folder = QStringLiteral("\nファイルではなくフォルダです。(Is a directory)");
  // The two messages arrive in order, start then close, and each ends with the same reason text.
  EXPECT_EQ(dialogs().Messages(), (QStringList{QStringLiteral("次のファイルを読み込めませんでした。\n") +
                                                   PathOf("KIVODATA/MSC/lastdata.txt") + folder,
                                               QStringLiteral("次のファイルに書き込めませんでした。\n") +
                                                   PathOf("KIVODATA/MSC/lastdata.txt") + folder}));
  // The failed write does not hold the window open, and the usual single beep still sounds.
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(machine().Beeps(), 1);
}

// After the close, MSC must list only lastdata.txt, so any intermediate file used for the write is
// gone.
TEST_F(MemoryFileTest, AWriteKeepsNoTemporaryFileBehind) {
  TForm1& form = StartForm();
  form.Model.ClockCorrection = 1;
  CloseForm();
  EXPECT_EQ(QDir(PathOf("KIVODATA/MSC")).entryList(QDir::Files), QStringList{"lastdata.txt"});
}

class FolderTreeTest : public FormFixture {};

// A plain file named KIVODATA blocks every folder below it. The report names only the top folder,
// once.
TEST_F(FolderTreeTest, AFolderThatCannotBeMadeIsReportedOnceAndTheStartGoesOn) {
  WriteFile("KIVODATA", "a file where the data folder belongs");
  TForm1& form = StartForm();
  EXPECT_EQ(dialogs().Messages(),
            QStringList{QStringLiteral("次のフォルダを作成できませんでした。\n") + PathOf("KIVODATA")});
  // The rest of the start still ran: cover page, window size 472 x 523 and 14 entries in
  // ComboBox2.
  EXPECT_EQ(form.ShownPage(), 0);
  EXPECT_EQ(form.size(), QSize(472, 523));
  EXPECT_EQ(form.ComboBox2->count(), 14);
}

// A file already in LOGO survives the start, and missing subfolders such as OUTPUTDATA/CSV are
// still made.
TEST_F(FolderTreeTest, ExistingFoldersAndTheirFilesStay) {
  WriteFile("KIVODATA/LOGO/club.jpg", "keep");
  StartForm();
  EXPECT_EQ(ReadFile("KIVODATA/LOGO/club.jpg"), QByteArray("keep"));
  EXPECT_TRUE(QFileInfo(PathOf("KIVODATA/OUTPUTDATA/CSV")).isDir());
}

class LockTest : public FormFixture {};

// Each click on Panel19 asks one question. "No" leaves the state as it was, and "Yes" flips it.
TEST_F(LockTest, TheLockPanelTogglesOnYesOnly) {
  TForm1& form = StartForm();
  // Checks every visible trace of the lock state: model flag, caption, colour, tooltip, and the
  // enabled state of the editing panels and the two date pickers.
  const auto expectLocked = [&](bool locked) {
    EXPECT_EQ(form.Model.Locked, locked ? 1 : 0);
    EXPECT_EQ(form.Panel19->Caption(), locked ? QStringLiteral("LOCKED") : QStringLiteral("UNLOCKED"));
    EXPECT_EQ(form.Panel19->Color(), locked ? kRed : kBlue);
    EXPECT_EQ(form.Panel19->toolTip(), locked ? QStringLiteral("クリックするとロックを解除します。")
                                              : QStringLiteral("クリックするとデータをロックします。"));
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* widget :
         {static_cast<QWidget*>(form.pnlEVENT), static_cast<QWidget*>(form.pnlCOURSE),
          static_cast<QWidget*>(form.pnlENTRY), static_cast<QWidget*>(form.pnlFINISH),
          static_cast<QWidget*>(form.DateTimePicker7), static_cast<QWidget*>(form.DateTimePicker8)})
      EXPECT_EQ(widget->isEnabled(), !locked) << widget->objectName().toStdString();
    // The result page and the top bar stay usable.
    EXPECT_TRUE(form.pnlRESULT->isEnabled());
    EXPECT_TRUE(form.Button12->isEnabled());
    EXPECT_TRUE(form.Panel5->isEnabled());
  };
  struct Step {
    Answer answer;
    QString question;
    bool lockedAfter;
  };
  // The question follows the current state, not the answer. Declining on the unlocked state still
  // asks to lock, and declining on the locked one asks to unlock.
  const std::vector<Step> steps = {
      {Answer::No, QStringLiteral("データをロックしますか？"), false},
      {Answer::Yes, QStringLiteral("データをロックしますか？"), true},
      {Answer::No, QStringLiteral("ロックを解除しますか？"), true},
      {Answer::Yes, QStringLiteral("ロックを解除しますか？"), false},
  };
  expectLocked(false);
  for (const Step& step : steps) {
    SCOPED_TRACE(step.question.toStdString());
    // Clearing before each click makes Questions hold only that click's question.
    dialogs().Clear();
    dialogs().QueueAnswer(step.answer);
    QTest::mouseClick(form.Panel19, Qt::LeftButton);
    EXPECT_EQ(dialogs().Questions(), QStringList{step.question});
    // The queued answer must have been consumed, which shows the click really asked.
    EXPECT_TRUE(dialogs().AllScriptUsed());
    expectLocked(step.lockedAfter);
  }
}

class LogoTest : public FormFixture {
 protected:
  // Writes a solid red JPEG of the given size under KIVODATA/LOGO, making the folder when it is
  // missing. An encoding failure is only a non-fatal expectation, so the path is returned either
  // way.
  QString WriteJpegLogo(const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 30));
    const QString path = PathOf("KIVODATA/LOGO/" + name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(platform::EncodeJpegFile(image, path));
    return path;
  }
};

// The picked file "Logo_A.JPG" is shown at its own 200 x 100 and stored lower-cased. The dialog
// opens on LogoFolder + "/morsund_eng.jpg" with a filter listing *.jpg and *.bmp.
TEST_F(LogoTest, ChosenPictureShowsAndItsLowerCaseNameIsKept) {
  TForm1& form = StartForm();
  const QString logo = WriteJpegLogo("Logo_A.JPG", QSize(200, 100));
  dialogs().QueueFile(logo);
  form.Image2->Click();
  EXPECT_FALSE(form.Image2->IsEmpty());
  EXPECT_EQ(form.Image2->Picture().size(), QSize(200, 100));
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("logo_a.jpg"));
  ASSERT_EQ(dialogs().Events().size(), 1u);
  const auto& dialog = dialogs().Events().front();
  EXPECT_EQ(dialog.text, form.Model.LogoFolder + QStringLiteral("/morsund_eng.jpg"));
  EXPECT_TRUE(dialog.filter.startsWith(QStringLiteral("画像ファイル(*.jpg,*.bmp")));
  EXPECT_TRUE(dialog.filter.contains(QStringLiteral("*.jpg")));
  EXPECT_TRUE(dialog.filter.contains(QStringLiteral("*.bmp")));

  // An empty queued file stands for a cancelled dialog. Cancelling empties the box and stores "-"
  // as the name.
  dialogs().QueueFile(QString());  // cancelled
  form.Image2->Click();
  EXPECT_TRUE(form.Image2->IsEmpty());
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("-"));
}

// A BMP and a JPEG go to the middle and right boxes, and each keeps its own lower-cased name. The
// untouched left box stays empty.
TEST_F(LogoTest, EachBoxKeepsItsOwnName) {
  TForm1& form = StartForm();
  QImage bitmap(40, 30, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  const QString bmp = PathOf("KIVODATA/LOGO/Club.BMP");
  ASSERT_TRUE(bitmap.save(bmp, "BMP"));
  const QString jpeg = WriteJpegLogo("sponsor.jpg", QSize(64, 64));

  dialogs().QueueFile(bmp);
  // Clicks here go through QTest, while other tests call Click() directly. Both routes must open
  // the picker.
  QTest::mouseClick(form.Image3, Qt::LeftButton);
  dialogs().QueueFile(jpeg);
  QTest::mouseClick(form.Image4, Qt::LeftButton);
  EXPECT_EQ(form.Model.LogoMiddle, QStringLiteral("club.bmp"));
  EXPECT_EQ(form.Model.LogoRight, QStringLiteral("sponsor.jpg"));
  EXPECT_EQ(form.Image3->Picture().size(), QSize(40, 30));
  EXPECT_FALSE(form.Image4->IsEmpty());
  EXPECT_TRUE(form.Image2->IsEmpty());
}

// A good logo is set first, so that a failed second pick has something to leave untouched.
TEST_F(LogoTest, APictureThatCannotBeLoadedChangesNothing) {
  TForm1& form = StartForm();
  const QString logo = WriteJpegLogo("good.jpg", QSize(20, 20));
  dialogs().QueueFile(logo);
  form.Image2->Click();
  WriteFile("KIVODATA/LOGO/broken.jpg", "not a picture");
  // Clearing drops the first pick's dialog record, so the count below covers only the broken pick.
  dialogs().Clear();
  dialogs().QueueFile(PathOf("KIVODATA/LOGO/broken.jpg"));
  form.Image2->Click();
  EXPECT_EQ(dialogs().Messages().size(), 1);
  EXPECT_TRUE(dialogs().Messages().value(0).startsWith(
      QStringLiteral("画像ファイルを読み込めませんでした。\n") + PathOf("KIVODATA/LOGO/broken.jpg")));
  // The earlier name and picture stay as they were after the failed load.
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("good.jpg"));
  EXPECT_EQ(form.Image2->Picture().size(), QSize(20, 20));
}

// Every later use looks a logo up by its name in the logo folder: one picked
// elsewhere is copied there, and a different picture of that name is
// replaced only when the user agrees.
TEST_F(LogoTest, APictureFromElsewhereIsCopiedIntoTheLogoFolder) {
  TForm1& form = StartForm();
  // Same as WriteJpegLogo, but with any relative path and colour, so pictures can come from
  // outside the logo folder.
  const auto picture = [this](const QString& relative, QSize size, const QColor& colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = PathOf(relative);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(platform::EncodeJpegFile(image, path));
    return path;
  };
  // The two names differ only in case, so both lower-case to "crest.jpg" and collide in the logo
  // folder.
  const QString red = picture("elsewhere/Crest.JPG", QSize(30, 20), Qt::red);
  const QString blue = picture("other/crest.jpg", QSize(50, 40), Qt::blue);
  // The red file's bytes are kept to prove that the copy in LOGO is byte for byte and that a
  // declined replacement leaves it alone.
  const QByteArray redBytes = ReadFile("elsewhere/Crest.JPG");

  // A new name: copied, no question.
  dialogs().QueueFile(red);
  form.Image2->Click();
  EXPECT_TRUE(dialogs().Questions().isEmpty());
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("crest.jpg"));
  EXPECT_EQ(ReadFile("KIVODATA/LOGO/crest.jpg"), redBytes);
  EXPECT_EQ(form.Image2->Picture().size(), QSize(30, 20));

  // The same picture again: nothing to ask.
  dialogs().QueueFile(red);
  // The second pick has the same bytes as the file already in LOGO, so the right box takes it
  // without a question.
  form.Image4->Click();
  EXPECT_TRUE(dialogs().Questions().isEmpty());
  EXPECT_EQ(form.Model.LogoRight, QStringLiteral("crest.jpg"));

  // A different picture of that name: declined, the pick is dropped.
  const QString question =
      QStringLiteral("LOGOフォルダには同じ名前の別の画像があります。\n%1\n選んだ画像で置き換えますか？")
          .arg(PathOf("KIVODATA/LOGO/crest.jpg"));
  const QString middleBefore = form.Model.LogoMiddle;
  dialogs().QueueFile(blue);
  dialogs().QueueAnswer(platform::Answer::No);
  // Declining drops the whole pick: the middle name is unchanged, the box is empty and the red
  // bytes stay on disk.
  form.Image3->Click();
  EXPECT_EQ(dialogs().Questions(), QStringList{question});
  EXPECT_EQ(form.Model.LogoMiddle, middleBefore);
  EXPECT_TRUE(form.Image3->IsEmpty());
  EXPECT_EQ(ReadFile("KIVODATA/LOGO/crest.jpg"), redBytes);

  // Agreed: replaced.
  dialogs().Clear();
  dialogs().QueueFile(blue);
  dialogs().QueueAnswer(platform::Answer::Yes);
  form.Image3->Click();
  EXPECT_EQ(dialogs().Questions(), QStringList{question});
  EXPECT_EQ(form.Model.LogoMiddle, QStringLiteral("crest.jpg"));
  // After agreeing, the file in LOGO holds the blue picture's bytes.
  EXPECT_EQ(ReadFile("KIVODATA/LOGO/crest.jpg"), ReadFile("other/crest.jpg"));
  EXPECT_EQ(form.Image3->Picture().size(), QSize(50, 40));
  // The left box of that name shows the replaced picture as well.
  EXPECT_EQ(form.Image2->Picture().size(), QSize(50, 40));
  // None of the four picks so far may have raised a message.
  EXPECT_TRUE(dialogs().Messages().isEmpty()) << dialogs().Messages().join('|').toStdString();

  // A copy that cannot be written is reported; box and name stay.
  MakeFolder("KIVODATA/LOGO/flag.jpg");
  const QString flag = picture("elsewhere/flag.jpg", QSize(10, 10), Qt::green);
  dialogs().QueueFile(flag);
  form.Image2->Click();
  // Messages were cleared before the replacement and found empty after it, so this single message
  // comes from the flag pick alone.
  ASSERT_EQ(dialogs().Messages().size(), 1);
  EXPECT_TRUE(dialogs().Messages()[0].startsWith(QStringLiteral("ロゴ画像を書き込めませんでした。\n") +
                                                 PathOf("KIVODATA/LOGO/flag.jpg")))
      << dialogs().Messages()[0].toStdString();
  // The failed copy leaves the left box with its previous name and its 50 x 40 picture.
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("crest.jpg"));
  EXPECT_EQ(form.Image2->Picture().size(), QSize(50, 40));
}

// The lock is set directly on the model, so the refusal below comes from the click handler itself.
TEST_F(LogoTest, LockedEventRefusesAChange) {
  TForm1& form = StartForm();
  form.Model.LogoLeft = QStringLiteral("club.jpg");
  form.Model.Locked = 1;
  form.Image2->Click();
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("ロックされているので変更はできません")});
  // The one recorded event is the refusal message, which shows that no file dialog was opened.
  ASSERT_EQ(dialogs().Events().size(), 1u);  // no picture dialog
  EXPECT_EQ(form.Model.LogoLeft, QStringLiteral("club.jpg"));
}

class OutsideProgramTest : public FormFixture {};

// Panel20 hands the help page under KIVODATA/help to the shell as a document, without any dialog.
TEST_F(OutsideProgramTest, HelpOpensThePageBesideTheProgram) {
  TForm1& form = StartForm();
  QTest::mouseClick(form.Panel20, Qt::LeftButton);
  ASSERT_EQ(shell().Calls().size(), 1u);
  EXPECT_EQ(shell().Calls().front(),
            (ShellCall{ShellCall::Kind::OpenDocument, PathOf("KIVODATA/help/kivohelp.html")}));
  EXPECT_TRUE(dialogs().Events().empty());
}

// A desktop that opens no page says so, as for a sheet.
TEST_F(OutsideProgramTest, HelpThatTheDesktopDoesNotOpenIsTold) {
  // SetResult(false) makes the shell stub report failure, and the message then carries the page's
  // path.
  TForm1& form = StartForm();
  shell().SetResult(false);
  QTest::mouseClick(form.Panel20, Qt::LeftButton);
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("ファイルを開けませんでした。\n") +
                                              PathOf("KIVODATA/help/kivohelp.html")});
}

// Page 3 is shown first, so the panel is visible before the click. Without it, isVisible would be
// false whatever the click did.
TEST_F(OutsideProgramTest, XHidesTheDetailsPanel) {
  TForm1& form = StartForm();
  form.ShowPage(3);
  form.pnlDETAILS->show();
  QTest::mouseClick(form.Panel22, Qt::LeftButton);
  EXPECT_FALSE(form.pnlDETAILS->isVisible());
}

// No "drevlin" exists in the test folder here. isVisibleTo checks the button against pnlCOURSE,
// whichever page is on top.
TEST_F(OutsideProgramTest, CourseDistanceButtonIsHiddenWithoutTheProgram) {
  TForm1& form = StartForm();
  EXPECT_FALSE(form.Button13->isVisibleTo(form.pnlCOURSE));
}

// Writing "drevlin" makes the program present, and page 2 is shown so the button can be truly
// visible.
TEST_F(OutsideProgramTest, CourseDistanceProgramStartsOnlyOnLine) {
  WriteFile("drevlin", "#!/bin/sh\n");
  TForm1& form = StartForm();
  form.ShowPage(2);
  EXPECT_TRUE(form.Button13->isVisible());

  // While offline, the click only reports the lack of a connection and starts nothing.
  machine().SetOnline(false);
  QTest::mouseClick(form.Button13, Qt::LeftButton);
  EXPECT_EQ(dialogs().Messages(), QStringList{QStringLiteral("インターネットに接続されていません")});
  EXPECT_TRUE(shell().Calls().empty());

  // After the offline attempt, the dialogs are cleared so that the online click can be shown to
  // raise none.
  dialogs().Clear();
  machine().SetOnline(true);
  QTest::mouseClick(form.Button13, Qt::LeftButton);
  EXPECT_TRUE(dialogs().Events().empty());
  ASSERT_EQ(shell().Calls().size(), 1u);
  EXPECT_EQ(shell().Calls().front(), (ShellCall{ShellCall::Kind::StartProgram, PathOf("drevlin")}));
}

}  // namespace
}  // namespace kivo::testing
