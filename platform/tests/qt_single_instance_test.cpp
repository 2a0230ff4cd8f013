#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "qt/single_instance.h"

using platform::EnglishReason;
using platform::FileFailure;
using platform::FileLock;
using platform::SingleInstance;

namespace {

constexpr uid_t kNobody = 65534;

const char* NameOf(FileLock::State state) {
  switch (state) {
    case FileLock::State::Held:
      return "held";
    case FileLock::State::HeldElsewhere:
      return "held elsewhere";
    case FileLock::State::Unavailable:
      return "unavailable";
  }
  return "";
}

}  // namespace

// Another user's start, for the lock tests: run by root, it becomes the
// user nobody first. Prints its lock's state (and the failure when there is
// one), notes "child note" when it holds the lock and keeps it until its
// input ends.
int RunFileLockChild(const char* path) {
  if (::getuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) return 2;
  FileLock lock(QFile::decodeName(path));
  std::cout << NameOf(lock.state());
  if (lock.state() == FileLock::State::Unavailable)
    std::cout << ": " << EnglishReason(lock.failure()).toStdString();
  std::cout << std::endl;
  if (lock.state() != FileLock::State::Held) return 0;
  lock.NoteServer(QStringLiteral("child note"));
  std::string line;
  std::getline(std::cin, line);
  return 0;
}

// A copy of the program in a child process: prints "first" or "second";
// the first copy then waits and prints "raised" when asked, and ends.
int RunSingleInstanceChild(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  SingleInstance guard(QString::fromLocal8Bit(argv[2]));
  if (!guard.Start()) {
    std::printf("second\n");
    return 0;
  }
  std::printf("first\n");
  std::fflush(stdout);
  QObject::connect(&guard, &SingleInstance::raiseRequested, [] {
    std::printf("raised\n");
    std::fflush(stdout);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  });
  QTimer::singleShot(30000, qApp, &QCoreApplication::quit);  // never outlive the test
  return app.exec();
}

namespace {

// Runs the event loop until `done`; the limit only keeps a broken test from
// hanging.
bool WaitUntil(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > 15000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    name_ = QStringLiteral("kivo-test-%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QLocalServer::removeServer(name_);
  }
  void TearDown() override {
    for (QProcess* child : children_) {
      child->kill();
      child->waitForFinished();
      delete child;
    }
    QLocalServer::removeServer(name_);
  }

  QProcess* StartChild() {
    auto* child = new QProcess;
    children_.push_back(child);
    child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--single-instance-child"), name_});
    EXPECT_TRUE(child->waitForStarted());
    return child;
  }

  static QString ReadLine(QProcess* child) {
    WaitUntil([&] { return child->canReadLine() || child->state() == QProcess::NotRunning; });
    return QString::fromLocal8Bit(child->readLine()).trimmed();
  }

  QString SocketPath() const { return QDir(QDir::tempPath()).filePath(name_); }

  QString name_;
  std::vector<QProcess*> children_;
};

}  // namespace

TEST_F(SingleInstanceTest, SecondCopyAsksTheFirstToRaiseAndEnds) {
  SingleInstance guard(name_);
  ASSERT_TRUE(guard.Start());
  EXPECT_TRUE(guard.IsFirst());
  int raised = 0;
  QObject::connect(&guard, &SingleInstance::raiseRequested, [&] { ++raised; });

  QProcess* second = StartChild();
  ASSERT_TRUE(WaitUntil([&] { return raised > 0 && second->state() == QProcess::NotRunning; }));
  EXPECT_EQ(QString::fromLocal8Bit(second->readAllStandardOutput()).trimmed(), "second");
  EXPECT_EQ(second->exitCode(), 0);
  EXPECT_EQ(raised, 1);
}

TEST_F(SingleInstanceTest, ThisProcessIsTheSecondCopyWhileAnotherRuns) {
  QProcess* first = StartChild();
  ASSERT_EQ(ReadLine(first), "first");

  SingleInstance guard(name_);
  EXPECT_FALSE(guard.Start());
  EXPECT_FALSE(guard.IsFirst());
  EXPECT_EQ(ReadLine(first), "raised");
  ASSERT_TRUE(WaitUntil([&] { return first->state() == QProcess::NotRunning; }));

  // The first copy ended normally and took its socket along.
  EXPECT_FALSE(QFileInfo::exists(SocketPath()));
  SingleInstance next(name_);
  EXPECT_TRUE(next.Start());
}

TEST_F(SingleInstanceTest, SocketLeftByACrashedCopyIsTakenOver) {
  QProcess* crashed = StartChild();
  ASSERT_EQ(ReadLine(crashed), "first");
  crashed->kill();
  ASSERT_TRUE(crashed->waitForFinished());
  ASSERT_TRUE(QFileInfo::exists(SocketPath())) << "a killed copy leaves its socket";

  SingleInstance guard(name_);
  ASSERT_TRUE(guard.Start());
  ASSERT_TRUE(guard.IsFirst()) << "listens again under the same name";
  int raised = 0;
  QObject::connect(&guard, &SingleInstance::raiseRequested, [&] { ++raised; });
  QProcess* second = StartChild();
  ASSERT_TRUE(WaitUntil([&] { return raised > 0 && second->state() == QProcess::NotRunning; }));
  EXPECT_EQ(QString::fromLocal8Bit(second->readAllStandardOutput()).trimmed(), "second");
}

TEST_F(SingleInstanceTest, StoppedGuardFreesTheName) {
  {
    SingleInstance guard(name_);
    ASSERT_TRUE(guard.Start());
    EXPECT_TRUE(guard.Start()) << "starting again keeps the first copy";
  }
  EXPECT_FALSE(QFileInfo::exists(SocketPath()));
  SingleInstance next(name_);
  EXPECT_TRUE(next.Start());
}

TEST_F(SingleInstanceTest, LooksForARunningCopyWithoutAskingIt) {
  SingleInstance guard(name_);
  EXPECT_FALSE(guard.AnotherCopyRuns());
  EXPECT_FALSE(guard.AskRunningCopyToRaise());

  QProcess* first = StartChild();
  ASSERT_EQ(ReadLine(first), "first");
  EXPECT_TRUE(guard.AnotherCopyRuns());
  // The look asked nothing: the first copy is asked only now, once.
  EXPECT_TRUE(guard.AskRunningCopyToRaise());
  EXPECT_EQ(ReadLine(first), "raised");
  ASSERT_TRUE(WaitUntil([&] { return first->state() == QProcess::NotRunning; }));
  EXPECT_TRUE(QString::fromLocal8Bit(first->readAllStandardOutput()).trimmed().isEmpty());
}

// The lock on a file: one holder at a time (another open of the same file
// counts as another copy, as flock locks are), free again once the holder
// is gone; a link or a FIFO in the file's place is no lock file.
TEST(FileLockTest, OneHolderAtATime) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral(".lock"));
  auto first = std::make_unique<platform::FileLock>(path);
  EXPECT_EQ(first->state(), platform::FileLock::State::Held);
  first->NoteServer(QStringLiteral("/tmp/some socket"));
  {
    const platform::FileLock second(path);
    EXPECT_EQ(second.state(), platform::FileLock::State::HeldElsewhere);
    EXPECT_EQ(second.NotedServer(), QStringLiteral("/tmp/some socket"));
  }
  first.reset();
  const platform::FileLock next(path);
  EXPECT_EQ(next.state(), platform::FileLock::State::Held);

  const QString link = folder.filePath(QStringLiteral("link.lock"));
  ASSERT_TRUE(QFile::link(path, link));
  const QString fifo = folder.filePath(QStringLiteral("fifo.lock"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& unusable : {link, fifo}) {
    const platform::FileLock lock(unusable);
    EXPECT_EQ(lock.state(), platform::FileLock::State::Unavailable) << unusable.toStdString();
  }
}

namespace {

struct FileState {
  QByteArray content;
  mode_t mode = 0;
  uid_t owner = 0;
  bool operator==(const FileState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FileState& s) {
  return out << "'" << s.content.toStdString() << "' mode " << std::oct << s.mode << std::dec << " owner "
             << s.owner;
}

std::optional<FileState> StateOf(const QString& path) {
  struct stat info {};
  if (::lstat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
  QFile file(path);
  QByteArray content;
  if (S_ISREG(info.st_mode) && file.open(QIODevice::ReadOnly)) content = file.readAll();
  return FileState{content, info.st_mode & 07777, info.st_uid};
}

void WriteFile(const QString& path, const QByteArray& content, mode_t mode) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
  file.close();
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

}  // namespace

// What lies in the lock file's place decides. Only a regular file is
// locked; it is written and made 0600 only when it is this user's own with
// no other name, so an event file linked there stays byte for byte. A link,
// folder or FIFO, or a place where no file can be made, is no lock: the
// caller must not run unguarded.
TEST(FileLockTest, WhatLiesInThePlaceOfTheLockFile) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    std::function<void(const QString& folder, const QString& lock)> make;
    FileLock::State state;
    const char* failure;    // Unavailable only
    bool noted;             // the note is written and read back
    mode_t modeAfter;       // of the lock file, when it is one; 0: as it was
    const char* untouched;  // a file beside it that must not change, relative to the folder
  };
  const std::vector<Case> cases = {
      {"missing: made", [](const QString&, const QString&) {}, FileLock::State::Held, "", true, 0600,
       nullptr},
      {"own 0644 file", [](const QString&, const QString& lock) { WriteFile(lock, "old note", 0644); },
       FileLock::State::Held, "", true, 0600, nullptr},
      {"own read-only file", [](const QString&, const QString& lock) { WriteFile(lock, "old note", 0444); },
       FileLock::State::Held, "", true, 0600, nullptr},
      {"hard link to an event file",
       [](const QString& folder, const QString& lock) {
         WriteFile(folder + "/cupww6.kivo", "<event name=\"Cup\" chiefjury=\"Chair\"/>", 0644);
         ASSERT_EQ(::link(QFile::encodeName(folder + "/cupww6.kivo").constData(),
                          QFile::encodeName(lock).constData()),
                   0);
       },
       FileLock::State::Held, "", false, 0, "cupww6.kivo"},
      {"symbolic link to an event file",
       [](const QString& folder, const QString& lock) {
         WriteFile(folder + "/cupww6.kivo", "<event/>", 0644);
         ASSERT_TRUE(QFile::link(folder + "/cupww6.kivo", lock));
       },
       FileLock::State::Unavailable, "Is a symbolic link", false, 0, "cupww6.kivo"},
      {"symbolic link to nothing",
       [](const QString& folder, const QString& lock) { ASSERT_TRUE(QFile::link(folder + "/made", lock)); },
       FileLock::State::Unavailable, "Is a symbolic link", false, 0, nullptr},
      {"folder", [](const QString&, const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); },
       FileLock::State::Unavailable, "Is a directory", false, 0, nullptr},
      {"FIFO",
       [](const QString&, const QString& lock) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
       },
       FileLock::State::Unavailable, "Not a regular file (a FIFO or a device)", false, 0, nullptr},
      {"no data folder",
       [](const QString& folder, const QString&) { ASSERT_TRUE(QDir(folder).removeRecursively()); },
       FileLock::State::Unavailable, "No such file or directory", false, 0, nullptr},
      {"a file in the data folder's place",
       [](const QString& folder, const QString&) {
         ASSERT_TRUE(QDir(folder).removeRecursively());
         WriteFile(folder, "", 0644);
       },
       FileLock::State::Unavailable, "Not a directory", false, 0, nullptr},
      // Root may write anywhere; anyone else finds no way to make the file.
      {"read-only data folder",
       [](const QString& folder, const QString&) {
         ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
       },
       root ? FileLock::State::Held : FileLock::State::Unavailable, root ? "" : "Permission denied", root,
       root ? mode_t{0600} : mode_t{0}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir top;
    const QString folder = top.filePath(QStringLiteral("KIVODATA"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + QStringLiteral("/.kivoscorer.lock");
    c.make(folder, path);
    const std::optional<FileState> before = StateOf(path);
    const std::optional<FileState> besideBefore =
        c.untouched ? StateOf(folder + "/" + c.untouched) : std::nullopt;
    {
      FileLock lock(path);
      EXPECT_EQ(NameOf(lock.state()), std::string(NameOf(c.state)));
      const bool unavailable = lock.state() == FileLock::State::Unavailable;
      EXPECT_EQ(unavailable ? EnglishReason(lock.failure()).toStdString() : "", c.failure);
      lock.NoteServer(QStringLiteral("/tmp/run/IKOV scorer"));
      if (c.state == FileLock::State::Held) {
        // A second copy is refused; it reads the note only from a file of ours.
        const FileLock second(path);
        EXPECT_EQ(NameOf(second.state()), std::string("held elsewhere"));
        EXPECT_EQ(second.NotedServer().toStdString(), c.noted ? "/tmp/run/IKOV scorer" : "");
      }
      if (c.modeAfter != 0) {
        const std::optional<FileState> after = StateOf(path);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->mode, c.modeAfter);
      } else {
        EXPECT_EQ(StateOf(path), before);
      }
      if (c.untouched) {
        EXPECT_EQ(StateOf(folder + "/" + c.untouched), besideBefore);
      }
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/made"))) << "made through a link";
    ::chmod(QFile::encodeName(folder).constData(), 0700);
  }
}

// Another user's lock file in the data folder, as a start with sudo leaves
// it: this user locks it all the same, and changes nothing in it.
TEST(FileLockTest, AnotherUsersFileIsLockedAndLeftAsItIs) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  for (const mode_t mode : {mode_t{0644}, mode_t{0600}}) {
    SCOPED_TRACE(mode);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral(".kivoscorer.lock"));
    WriteFile(path, "/tmp/old/IKOV scorer", mode);
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    const std::optional<FileState> before = StateOf(path);
    {
      FileLock lock(path);
      EXPECT_EQ(NameOf(lock.state()), std::string("held"));
      lock.NoteServer(QStringLiteral("/tmp/run/IKOV scorer"));
      const FileLock second(path);
      EXPECT_EQ(NameOf(second.state()), std::string("held elsewhere"));
      EXPECT_EQ(second.NotedServer().toStdString(), "") << "another user's note is none of ours";
    }
    EXPECT_EQ(StateOf(path), before);
  }
  // A device is never even opened.
  QTemporaryDir folder;
  const QString device = folder.filePath(QStringLiteral(".kivoscorer.lock"));
  if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
    GTEST_SKIP() << "no device can be made here: " << std::strerror(errno);
  const FileLock lock(device);
  EXPECT_EQ(NameOf(lock.state()), std::string("unavailable"));
  EXPECT_EQ(lock.failure(), FileFailure(FileFailure::Kind::NotRegularFile));
}

// Two real processes of two users: the lock is taken through a read-only
// open, so a lock file the user may only read still keeps out a second
// copy, and one the user may not even read refuses the start.
TEST(FileLockTest, AnotherUserLocksWhatItMayRead) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can start a process as another user";
  QTemporaryDir top;
  ASSERT_EQ(::chmod(QFile::encodeName(top.path()).constData(), 0755), 0);
  // The user nobody must reach the folder.
  for (QDir dir(top.path()); !dir.isRoot(); dir.cdUp()) {
    if (!(QFileInfo(dir.path()).permissions() & QFileDevice::ExeOther))
      GTEST_SKIP() << dir.path().toStdString() << " is closed to other users";
  }
  struct Case {
    const char* name;
    mode_t folderMode;
    std::optional<mode_t> lockMode;  // root's lock file; none: missing
    const char* child;               // what the other user's start says
  };
  const Case cases[] = {
      {"root's readable lock file", 0755, 0644, "held"},
      {"root's unreadable lock file", 0755, 0600, "unavailable: Permission denied"},
      {"no lock file in a folder it may not write", 0755, std::nullopt, "unavailable: Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = top.filePath(QString::fromUtf8(c.name).replace(' ', '_'));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folderMode), 0);
    const QString path = folder + QStringLiteral("/.kivoscorer.lock");
    if (c.lockMode) WriteFile(path, "/tmp/old/IKOV scorer", *c.lockMode);
    const std::optional<FileState> before = StateOf(path);

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--file-lock-child"), path});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(WaitUntil([&] { return child.canReadLine() || child.state() == QProcess::NotRunning; }));
    EXPECT_EQ(QString::fromLocal8Bit(child.readLine()).trimmed().toStdString(), c.child);
    if (std::string(c.child) == "held") {
      // While the other user holds it, this user's start is refused.
      const FileLock mine(path);
      EXPECT_EQ(NameOf(mine.state()), std::string("held elsewhere"));
    }
    child.closeWriteChannel();
    ASSERT_TRUE(WaitUntil([&] { return child.state() == QProcess::NotRunning; }));
    EXPECT_EQ(child.exitCode(), 0);
    EXPECT_EQ(StateOf(path), before) << "the other user's start changed root's file";
  }
}
