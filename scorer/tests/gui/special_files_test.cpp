// A file the officer picks or keeps that is no regular file (a FIFO, a link
// to /dev/zero, a folder) or far larger than any real one is refused at
// once with a message that names it: the window answers and nothing typed
// is lost. A plain read would wait for a FIFO's writer for good, and read
// /dev/zero until the memory ran out.
#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "form_fixture.h"

namespace kivo::testing {
namespace {

using platform::testing::ShellCall;

class SpecialFilesTest : public FormFixture {
 protected:
  // Each kind of file that is no file to read, made at `relative`.
  struct Special {
    const char* name;
    std::function<void(SpecialFilesTest&, const QString&)> make;
  };
  static std::vector<Special> Specials() {
    return {
        {"FIFO",
         [](SpecialFilesTest& t, const QString& relative) {
           t.MakeParent(relative);
           ASSERT_EQ(::mkfifo(QFile::encodeName(t.PathOf(relative)).constData(), 0600), 0);
         }},
        {"link to /dev/zero",
         [](SpecialFilesTest& t, const QString& relative) {
           t.MakeParent(relative);
           ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), t.PathOf(relative)));
         }},
        {"folder", [](SpecialFilesTest& t, const QString& relative) { t.MakeFolder(relative); }},
        {"larger than any real file",
         [](SpecialFilesTest& t, const QString& relative) {
           t.WriteFile(relative, "NAT\r\n");
           // Sparse: no disk space is taken.
           ASSERT_EQ(::truncate(QFile::encodeName(t.PathOf(relative)).constData(), kLargestFileRead + 1), 0);
         }},
    };
  }

  void MakeParent(const QString& relative) const { QDir().mkpath(QFileInfo(PathOf(relative)).path()); }

  void FreshTree() {
    QDir(PathOf(QStringLiteral("KIVODATA"))).removeRecursively();
    dialogs().Clear();
    shell().Clear();
  }

  // One message was shown; it names `relative` and gives a reason below.
  void ExpectOneMessageNaming(const QString& relative) {
    ASSERT_EQ(dialogs().Messages().size(), 1);
    const QString message = dialogs().Messages().front();
    EXPECT_TRUE(message.contains(PathOf(relative))) << message.toStdString();
    EXPECT_FALSE(message.section(QLatin1Char('\n'), -1).contains(PathOf(relative))) << message.toStdString();
  }
};

TEST_F(SpecialFilesTest, ARememberedRatingDataFileIsNamedAndTheNewestTakesItsPlace) {
  const QString bad = QStringLiteral("KIVODATA/RMS/kept.rms");
  for (const Special& special : Specials()) {
    SCOPED_TRACE(special.name);
    FreshTree();
    WriteFile(QStringLiteral("KIVODATA/RMS/newest.rms"), "NAT\r\n");
    special.make(*this, bad);
    // Older than the newest, so that only the memory file makes it current.
    QFile newest(PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    ASSERT_TRUE(newest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        newest.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    WriteFile(QStringLiteral("KIVODATA/MSC/lastdata.txt"), "kept.rms,7\r\n");

    TForm1& form = StartForm();
    ExpectOneMessageNaming(bad);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    EXPECT_EQ(form.Memo3->text(), QStringLiteral("newest.rms"));
    EXPECT_EQ(form.Model.ClockCorrection, 7);
    EXPECT_EQ(form.ShownPage(), 0);
  }
}

TEST_F(SpecialFilesTest, ANewestRatingDataFileThatCannotBeReadIsNamedAndNoneIsCurrent) {
  // Only a regular file is ever the newest: here the one far too large.
  FreshTree();
  const QString bad = QStringLiteral("KIVODATA/RMS/huge.rms");
  Specials().back().make(*this, bad);
  TForm1& form = StartForm();
  ExpectOneMessageNaming(bad);
  EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/")));
  EXPECT_EQ(form.Memo3->text(), QString());
  EXPECT_EQ(form.ListBox1->count(), 0);
}

TEST_F(SpecialFilesTest, AChosenRatingDataFileIsNamedAndTheListAndTheTypedEventStay) {
  WriteFile(QStringLiteral("KIVODATA/RMS/current.rms"), "NAT\r\n");
  TForm1& form = StartForm();
  form.Edit2->setText(QStringLiteral("Summer Regatta"));
  form.ShowPage(3);
  int round = 0;
  for (const Special& special : Specials()) {
    SCOPED_TRACE(special.name);
    const QString bad = QStringLiteral("KIVODATA/RMS/picked%1.rms").arg(++round);
    special.make(*this, bad);
    dialogs().Clear();
    dialogs().QueueFile(PathOf(bad));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    ExpectOneMessageNaming(bad);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/current.rms")));
    EXPECT_EQ(form.Memo3->text(), QStringLiteral("current.rms"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  }
}

TEST_F(SpecialFilesTest, TheMemoryFileIsNamedAndTheStartGoesOnWithoutIt) {
  const QString bad = QStringLiteral("KIVODATA/MSC/lastdata.txt");
  for (const Special& special : Specials()) {
    SCOPED_TRACE(special.name);
    FreshTree();
    WriteFile(QStringLiteral("KIVODATA/RMS/newest.rms"), "NAT\r\n");
    special.make(*this, bad);
    TForm1& form = StartForm();
    ExpectOneMessageNaming(bad);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    EXPECT_EQ(form.Model.ClockCorrection, 0);
    EXPECT_EQ(form.ShownPage(), 0);
  }
}

TEST_F(SpecialFilesTest, TheHelpPageIsNamedAndNotHandedToTheBrowser) {
  const QString bad = QStringLiteral("KIVODATA/help/kivohelp.html");
  for (const Special& special : Specials()) {
    SCOPED_TRACE(special.name);
    FreshTree();
    special.make(*this, bad);
    TForm1& form = StartForm();
    QTest::mouseClick(form.Panel20, Qt::LeftButton);
    ExpectOneMessageNaming(bad);
    EXPECT_TRUE(shell().Calls().empty());
  }
}

}  // namespace
}  // namespace kivo::testing
