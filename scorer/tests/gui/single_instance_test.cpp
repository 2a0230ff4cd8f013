// One copy at a time: a later start is refused and raises the first window;
// a copy that crashed does not block the next start. Each test uses a guard
// name of its own, so a scorer running on the machine is not disturbed.
#include <functional>
#include <iostream>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include "program.h"
#include "qt/testing/doubles.h"

namespace kivo::testing {
namespace {

QString UniqueGuardName() {
  return QStringLiteral("kivo-test-") + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

// Runs this test binary as another program copy and waits for it while
// this process goes on answering (the first copy's guard needs the event loop).
struct CopyResult {
  int exitCode = -1;
  QString output;
};

// `temporaryFolder`: the copy's TMPDIR, when not this process's.
CopyResult RunCopy(const char* role, const QString& guard, const QString& folder,
                   const QString& temporaryFolder = QString()) {
  QProcess copy;
  if (!temporaryFolder.isEmpty()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporaryFolder);
    copy.setProcessEnvironment(environment);
  }
  copy.setProgram(QCoreApplication::applicationFilePath());
  copy.setArguments({QString::fromLatin1(role), guard, folder});
  copy.start();
  const bool ended = QTest::qWaitFor([&] { return copy.state() == QProcess::NotRunning; }, 60000);
  if (!ended) {
    copy.kill();
    copy.waitForFinished();
  }
  return {ended ? copy.exitCode() : -1, QString::fromUtf8(copy.readAllStandardOutput())};
}

TEST(SingleInstanceTest, ALaterStartIsRefusedAndRaisesTheFirstWindow) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  QTemporaryDir firstFolder;
  QTemporaryDir secondFolder;

  ScorerStart first = StartScorer(guard, firstFolder.path());
  ASSERT_TRUE(first.form);
  first.form->hide();

  const CopyResult second = RunCopy("--second-scorer-copy", guard, secondFolder.path());
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, QStringLiteral("KIVO scorer\tKIVO SCORERはすでに起動されています。\n"));
  // The later copy made no window: its start never reached the folder tree.
  EXPECT_FALSE(QFileInfo::exists(secondFolder.path() + QStringLiteral("/KIVODATA")));
  // The first copy was asked to come to the front.
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.form->isVisible(); }, 10000));

  // After the first copy ends, a start proceeds normally.
  first.form.reset();
  first.treeLock.reset();
  first.guard.reset();
  ScorerStart next = StartScorer(guard, firstFolder.path());
  EXPECT_TRUE(next.form);
}

// The socket lives in the temporary folder; a copy started with another
// TMPDIR does not find it, and two scorers on one data tree would save over
// each other's event. The lock in the data tree refuses it all the same.
TEST(SingleInstanceTest, ALaterStartOnTheSameDataTreeIsRefusedWhateverItsTemporaryFolder) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  QTemporaryDir folder;
  QTemporaryDir otherTemporaryFolder;

  ScorerStart first = StartScorer(guard, folder.path());
  ASSERT_TRUE(first.form);
  first.form->hide();

  const CopyResult second =
      RunCopy("--second-scorer-copy", guard, folder.path(), otherTemporaryFolder.path());
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.output, QStringLiteral("KIVO scorer\tKIVO SCORERはすでに起動されています。\n"));
  // The first copy was found through the lock and asked to come to the front.
  EXPECT_TRUE(QTest::qWaitFor([&] { return first.form->isVisible(); }, 10000));

  // With that temporary folder, a copy on another data tree starts.
  QTemporaryDir otherFolder;
  const CopyResult elsewhere =
      RunCopy("--second-scorer-copy", guard, otherFolder.path(), otherTemporaryFolder.path());
  EXPECT_EQ(elsewhere.exitCode, 3);
  EXPECT_EQ(elsewhere.output, QString());

  // Once the first copy has ended, the tree is free again.
  first.form.reset();
  first.treeLock.reset();
  first.guard.reset();
  const CopyResult next = RunCopy("--second-scorer-copy", guard, folder.path(), otherTemporaryFolder.path());
  EXPECT_EQ(next.exitCode, 3);
}

TEST(SingleInstanceTest, ALaterStartShowsItsMessageBeforeRaisingTheFirstWindow) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  QTemporaryDir secondFolder;

  // The running copy, played by a bare server that looks at the later
  // copy's output before it answers a request to raise: the later copy waits
  // for that answer, so whatever it printed by then came before its request.
  QLocalServer running;
  ASSERT_TRUE(running.listen(guard));
  QProcess copy;
  QByteArray output;
  QByteArray outputWhenAsked;
  bool asked = false;
  QObject::connect(&running, &QLocalServer::newConnection, [&] {
    while (QLocalSocket* socket = running.nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, [&, socket] {
        if (!socket->canReadLine() || socket->readLine() != "raise\n") return;
        copy.waitForReadyRead(0);
        output += copy.readAllStandardOutput();
        outputWhenAsked = output;
        asked = true;
        socket->write("ok\n");
        socket->flush();
      });
    }
  });
  copy.setProgram(QCoreApplication::applicationFilePath());
  copy.setArguments({QStringLiteral("--second-scorer-copy"), guard, secondFolder.path()});
  copy.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return copy.state() == QProcess::NotRunning; }, 60000));
  output += copy.readAllStandardOutput();

  EXPECT_EQ(copy.exitCode(), 0);
  EXPECT_TRUE(asked);
  EXPECT_EQ(QString::fromUtf8(outputWhenAsked),
            QStringLiteral("KIVO scorer\tKIVO SCORERはすでに起動されています。\n"));
  EXPECT_EQ(output, outputWhenAsked);
}

TEST(SingleInstanceTest, ACrashedCopyDoesNotBlockTheNextStart) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  QTemporaryDir crashedFolder;
  QTemporaryDir folder;

  QProcess crashed;
  crashed.setProgram(QCoreApplication::applicationFilePath());
  crashed.setArguments({QStringLiteral("--first-scorer-copy"), guard, crashedFolder.path()});
  crashed.start();
  QByteArray output;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        output += crashed.readAllStandardOutput();
        return output.contains("started") || crashed.state() == QProcess::NotRunning;
      },
      60000));
  ASSERT_EQ(crashed.state(), QProcess::Running);
  crashed.kill();  // no clean end: its socket stays behind
  crashed.waitForFinished();

  ScorerStart next = StartScorer(guard, folder.path());
  EXPECT_TRUE(next.form);
  EXPECT_TRUE(doubles.dialogs.Events().empty());
}

// A lock file's place holding what no lock can be taken on: the start is
// refused before the window opens, naming the file, the reason and what to
// do. Running unguarded let a second copy save over the first one's event.
TEST(SingleInstanceTest, AStartThatCannotLockTheDataTreeIsRefused) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  const QString inUse =
      QStringLiteral("KIVO SCORERを起動できません。データフォルダのロックファイルを使えません。");
  const QString removeIt = QStringLiteral(
      "ほかにKIVO SCORERが起動していないことを確かめてから、この%1を削除して、もう一度起動してください。");
  struct Case {
    const char* name;
    // Makes the program folder's contents; returns the program folder.
    std::function<QString(const QString& top)> make;
    QString heading;
    QString reason;
    QString advice;           // %1: the data folder
    bool rootWrites = false;  // root may write there: no case when run as root
  };
  const auto lockIn = [](const QString& programFolder) {
    QDir().mkpath(programFolder + QStringLiteral("/KIVODATA"));
    return programFolder + QStringLiteral("/KIVODATA/.kivoscorer.lock");
  };
  const std::vector<Case> cases = {
      {"FIFO",
       [&](const QString& top) {
         ::mkfifo(QFile::encodeName(lockIn(top)).constData(), 0600);
         return top;
       },
       inUse, QStringLiteral("通常のファイルではありません（FIFOやデバイスなど）。"),
       removeIt.arg("ファイル")},
      {"folder",
       [&](const QString& top) {
         QDir().mkdir(lockIn(top));
         return top;
       },
       inUse, QStringLiteral("ファイルではなくフォルダです。(Is a directory)"), removeIt.arg("フォルダ")},
      {"symbolic link to an event",
       [&](const QString& top) {
         QDir().mkpath(top + QStringLiteral("/KIVODATA/RACEDATA"));
         QFile event(top + QStringLiteral("/KIVODATA/RACEDATA/cupww6.kivo"));
         event.open(QIODevice::WriteOnly);
         QFile::link(event.fileName(), lockIn(top));
         return top;
       },
       inUse, QStringLiteral("シンボリックリンクです。"), removeIt.arg("ファイル")},
      {"no data folder can be made",
       [](const QString& top) {
         QFile file(top + QStringLiteral("/program"));
         file.open(QIODevice::WriteOnly);
         return file.fileName();
       },
       QStringLiteral("KIVO SCORERを起動できません。データフォルダにロックファイルを作成できません。"),
       QStringLiteral("パスの途中にフォルダではないものがあります。(Not a directory)"),
       QStringLiteral("フォルダ %1 があり、書き込めることを確かめてから、もう一度起動してください。")},
      {"read-only data folder",
       [](const QString& top) {
         QDir().mkpath(top + QStringLiteral("/KIVODATA"));
         ::chmod(QFile::encodeName(top + QStringLiteral("/KIVODATA")).constData(), 0555);
         return top;
       },
       QStringLiteral("KIVO SCORERを起動できません。データフォルダにロックファイルを作成できません。"),
       QStringLiteral("アクセスが許可されていません。(Permission denied)"),
       QStringLiteral("フォルダ %1 があり、書き込めることを確かめてから、もう一度起動してください。"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rootWrites && ::geteuid() == 0) {
      std::cout << "  (" << c.name << " skipped: root writes in any folder)" << std::endl;
      continue;
    }
    QTemporaryDir top;
    const QString programFolder = c.make(top.path());
    const QString dataFolder = programFolder + QStringLiteral("/KIVODATA");
    const QString lock = dataFolder + QStringLiteral("/.kivoscorer.lock");
    doubles.dialogs.Clear();

    const ScorerStart start = StartScorer(guard, programFolder);
    EXPECT_FALSE(start.form);
    ASSERT_EQ(doubles.dialogs.Events().size(), 1u);
    EXPECT_EQ(doubles.dialogs.Events()[0].title, QStringLiteral("KIVO scorer"));
    EXPECT_EQ(doubles.dialogs.Events()[0].text,
              c.heading + '\n' + lock + '\n' + c.reason + QStringLiteral("\n\n") +
                  QString(c.advice).replace(QStringLiteral("%1"), dataFolder));
    // Nothing of the tree was made: the window never started.
    EXPECT_FALSE(QFileInfo::exists(dataFolder + QStringLiteral("/XML")));
    ::chmod(QFile::encodeName(dataFolder).constData(), 0700);
  }
}

// A lock file that is not this copy's to write still keeps a second copy
// (with another TMPDIR) off the tree, and is left as it was: a hard link to
// the event file lost the event to the running copy's socket path.
TEST(SingleInstanceTest, ALockFileNotOursToWriteStillKeepsASecondCopyOut) {
  platform::testing::ScopedDoubles doubles;
  const QString guard = UniqueGuardName();
  const QByteArray event =
      "<event name=\"Cup Week 6\" rms=\"sample.rms\" classname=\"ORC\" chiefjury=\"Chair Person\" "
      "eventissued=\"2017/07/01\" logol=\"-\" logom=\"-\" logor=\"-\" locked=\"0\"/>\r\n<races>\r\n"
      "<race name=\"Race One\" xml=\"cupww6_R1.xml\" pointcoef=\"1\" seacondx=\"-\" windcondx=\"-\" "
      "jury=\"Jury Member\" scratchissued=\"-\" resultissued=\"-\"/>\r\n</races> </event>\r\n";
  struct Case {
    const char* name;
    std::function<void(const QString& data, const QString& lock)> make;
    bool needsRoot;
  };
  const Case cases[] = {
      {"hard link to the event file",
       [&](const QString& data, const QString& lock) {
         QFile file(data + QStringLiteral("/RACEDATA/cupww6.kivo"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write(event);
         file.close();
         ASSERT_EQ(
             ::link(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(lock).constData()), 0);
       },
       false},
      {"another user's lock file, readable",
       [&](const QString&, const QString& lock) {
         QFile file(lock);
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("/tmp/old/IKOV scorer");
         file.close();
         ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0644), 0);
         ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), 65534, 65534), 0);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) {
      std::cout << "  (" << c.name << " skipped: only root can give a file to another user)" << std::endl;
      continue;
    }
    QTemporaryDir folder;
    QTemporaryDir otherTemporaryFolder;
    const QString data = folder.path() + QStringLiteral("/KIVODATA");
    ASSERT_TRUE(QDir().mkpath(data + QStringLiteral("/RACEDATA")));
    const QString lock = data + QStringLiteral("/.kivoscorer.lock");
    c.make(data, lock);
    QFile lockFile(lock);
    ASSERT_TRUE(lockFile.open(QIODevice::ReadOnly));
    const QByteArray lockBefore = lockFile.readAll();
    const QFileInfo infoBefore(lock);

    ScorerStart first = StartScorer(guard, folder.path());
    ASSERT_TRUE(first.form);
    const CopyResult second =
        RunCopy("--second-scorer-copy", guard, folder.path(), otherTemporaryFolder.path());
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.output, QStringLiteral("KIVO scorer\tKIVO SCORERはすでに起動されています。\n"));

    lockFile.seek(0);
    EXPECT_EQ(lockFile.readAll().toStdString(), lockBefore.toStdString());
    const QFileInfo infoAfter(lock);
    EXPECT_EQ(infoAfter.permissions(), infoBefore.permissions());
    EXPECT_EQ(infoAfter.ownerId(), infoBefore.ownerId());
    first.form.reset();
    first.treeLock.reset();
    first.guard.reset();
  }
}

}  // namespace
}  // namespace kivo::testing
