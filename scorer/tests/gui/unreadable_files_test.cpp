// A rating data file, the memory file or the help page that cannot be read
// (a FIFO, a link to /dev/zero, a folder, a file far too large) is refused
// at once with a message that names it: the window answers and nothing
// typed is lost.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>

#include "core/file_io.h"
#include "files/testing/unreadable_files.h"
#include "form_fixture.h"

namespace kivo::testing {
namespace {

using platform::testing::UnreadableFile;
using platform::testing::UnreadableFiles;

class UnreadableFilesTest : public FormFixture {
 protected:
  // One of the unreadable kinds made at `relative`, its folder made first.
  void Make(const UnreadableFile& kind, const QString& relative) {
    MakeParent(relative);
    ASSERT_TRUE(kind.make(PathOf(relative)));
  }

  void MakeParent(const QString& relative) const { QDir().mkpath(QFileInfo(PathOf(relative)).path()); }

  void FreshTree() {
    QDir(PathOf(QStringLiteral("KIVODATA"))).removeRecursively();
    dialogs().Clear();
    shell().Clear();
  }

  // One message was shown; it names `relative` and ends with the reason for
  // `kind`, in the words that every route gives it.
  void ExpectOneMessageNaming(const QString& relative, const UnreadableFile& kind) {
    ASSERT_EQ(dialogs().Messages().size(), 1);
    const QString message = dialogs().Messages().front();
    EXPECT_TRUE(message.contains(PathOf(relative))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QLatin1Char('\n') + ReasonText(kind.failure))) << message.toStdString();
  }
};

TEST_F(UnreadableFilesTest, ARememberedRatingDataFileIsNamedAndTheNewestTakesItsPlace) {
  const QString bad = QStringLiteral("KIVODATA/RMS/kept.rms");
  for (const UnreadableFile& kind : UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    FreshTree();
    WriteFile(QStringLiteral("KIVODATA/RMS/newest.rms"), "NAT\r\n");
    Make(kind, bad);
    // Older than the newest, so that only the memory file makes it current.
    QFile newest(PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    ASSERT_TRUE(newest.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        newest.setFileTime(QDateTime::currentDateTime().addDays(1), QFileDevice::FileModificationTime));
    WriteFile(QStringLiteral("KIVODATA/MSC/lastdata.txt"), "kept.rms,7\r\n");

    TForm1& form = StartForm();
    ExpectOneMessageNaming(bad, kind);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    EXPECT_EQ(form.Memo3->text(), QStringLiteral("newest.rms"));
    EXPECT_EQ(form.Model.ClockCorrection, 7);
    EXPECT_EQ(form.ShownPage(), 0);
  }
}

TEST_F(UnreadableFilesTest, ANewestRatingDataFileThatCannotBeReadIsNamedAndNoneIsCurrent) {
  // Only a regular file is ever the newest: here the one far too large.
  FreshTree();
  const QString bad = QStringLiteral("KIVODATA/RMS/huge.rms");
  const UnreadableFile kind = UnreadableFiles().back();
  Make(kind, bad);
  TForm1& form = StartForm();
  ExpectOneMessageNaming(bad, kind);
  EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/")));
  EXPECT_EQ(form.Memo3->text(), QString());
  EXPECT_EQ(form.ListBox1->count(), 0);
}

// A file refused at start is passed over as a missing one is: the next
// newest that reads is loaded, whichever files are refused before it.
TEST_F(UnreadableFilesTest, ARatingDataFileRefusedAtStartGivesWayToTheNextNewestThatReads) {
  const UnreadableFile tooLarge = UnreadableFiles().back();
  const struct {
    const char* name;
    std::vector<const char*> refused;  // newest first
    const char* remembered;            // made as a FIFO; nullptr for no memory file
  } cases[] = {
      {"the newest", {"newest.rms"}, nullptr},
      {"the two newest", {"newest.rms", "newer.rms"}, nullptr},
      {"the remembered and the newest", {"newest.rms"}, "kept.rms"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FreshTree();
    const QDateTime now = QDateTime::currentDateTime();
    WriteFile(QStringLiteral("KIVODATA/RMS/older.rms"), "NAT\r\n");
    QStringList named;
    if (c.remembered != nullptr) {
      const QString kept = QStringLiteral("KIVODATA/RMS/") + QString::fromLatin1(c.remembered);
      Make(UnreadableFiles().front(), kept);
      WriteFile(QStringLiteral("KIVODATA/MSC/lastdata.txt"), QByteArray(c.remembered) + ",7\r\n");
      named << kept;
    }
    int age = 0;
    for (const char* name : c.refused) {
      const QString bad = QStringLiteral("KIVODATA/RMS/") + QString::fromLatin1(name);
      Make(tooLarge, bad);
      QFile file(PathOf(bad));
      ASSERT_TRUE(file.open(QIODevice::ReadWrite));
      ASSERT_TRUE(file.setFileTime(now.addDays(10 - age++), QFileDevice::FileModificationTime));
      named << bad;
    }

    TForm1& form = StartForm();
    const QStringList messages = dialogs().Messages();
    ASSERT_EQ(messages.size(), named.size()) << messages.join('|').toStdString();
    for (int k = 0; k < named.size(); ++k)
      EXPECT_TRUE(messages[k].contains(PathOf(named[k]))) << messages[k].toStdString();
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/older.rms")));
    EXPECT_EQ(form.Memo3->text(), QStringLiteral("older.rms"));
  }
}

TEST_F(UnreadableFilesTest, AChosenRatingDataFileIsNamedAndTheListAndTheTypedEventStay) {
  WriteFile(QStringLiteral("KIVODATA/RMS/current.rms"), "NAT\r\n");
  TForm1& form = StartForm();
  form.Edit2->setText(QStringLiteral("Summer Regatta"));
  form.ShowPage(3);
  int round = 0;
  for (const UnreadableFile& kind : UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    const QString bad = QStringLiteral("KIVODATA/RMS/picked%1.rms").arg(++round);
    Make(kind, bad);
    dialogs().Clear();
    dialogs().QueueFile(PathOf(bad));
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    ExpectOneMessageNaming(bad, kind);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/current.rms")));
    EXPECT_EQ(form.Memo3->text(), QStringLiteral("current.rms"));
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("Summer Regatta"));
  }
}

TEST_F(UnreadableFilesTest, TheMemoryFileIsNamedAndTheStartGoesOnWithoutIt) {
  const QString bad = QStringLiteral("KIVODATA/MSC/lastdata.txt");
  for (const UnreadableFile& kind : UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    FreshTree();
    WriteFile(QStringLiteral("KIVODATA/RMS/newest.rms"), "NAT\r\n");
    Make(kind, bad);
    TForm1& form = StartForm();
    ExpectOneMessageNaming(bad, kind);
    EXPECT_EQ(form.Model.RmsFile, PathOf(QStringLiteral("KIVODATA/RMS/newest.rms")));
    EXPECT_EQ(form.Model.ClockCorrection, 0);
    EXPECT_EQ(form.ShownPage(), 0);
  }
}

TEST_F(UnreadableFilesTest, TheHelpPageIsNamedAndNotHandedToTheBrowser) {
  const QString bad = QStringLiteral("KIVODATA/help/kivohelp.html");
  for (const UnreadableFile& kind : UnreadableFiles()) {
    SCOPED_TRACE(kind.name);
    FreshTree();
    Make(kind, bad);
    TForm1& form = StartForm();
    QTest::mouseClick(form.Panel20, Qt::LeftButton);
    ExpectOneMessageNaming(bad, kind);
    EXPECT_TRUE(shell().Calls().empty());
  }
}

}  // namespace
}  // namespace kivo::testing
