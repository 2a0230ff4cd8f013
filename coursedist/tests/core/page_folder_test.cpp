// The map page's folder: made for this process, and removed at a later start
// only when the program that made it has ended, whatever the way.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/page_folder.h"
#include "files/file_failure.h"
#include "files/testing/unreadable_files.h"

namespace drevlin {
namespace {

class PageFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.isValid()); }
  QString Parent() const { return temp_.path() + QLatin1Char('/'); }

  // A folder as a run leaves it, with or without its lock file (nobody holds it).
  QString Folder(const char* name, bool withLock = true) const {
    const QString path = temp_.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(QDir().mkpath(path));
    QFile page(path + QStringLiteral("/k.html"));
    EXPECT_TRUE(page.open(QIODevice::WriteOnly));
    if (withLock) {
      QFile lock(path + QStringLiteral("/owner.lock"));
      EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    return path;
  }

  QTemporaryDir temp_;
};

TEST_F(PageFolderTest, IsMadeForThisUserAloneAndGoesWithItsObject) {
  QString path;
  {
    MapPageFolder folder(Parent());
    path = folder.Path();
    EXPECT_EQ(QFileInfo(path).absolutePath(), temp_.path());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("drevlin-")));
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral("/owner.lock")));
    // Its program is running: a start leaves it.
    EXPECT_EQ(RemoveStalePageFolders(Parent()), 0);
    EXPECT_TRUE(QFileInfo::exists(path));
  }
  EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(PageFolderTest, AMissingParentIsNamedInTheMessage) {
  const QString missing = temp_.filePath(QStringLiteral("missing/"));
  try {
    MapPageFolder folder(missing);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
        QStringLiteral("Cannot make a folder for the map page in ") + missing + QStringLiteral(": ")))
        << e.what();
  }
}

TEST_F(PageFolderTest, OnlyThisUsersFoldersWhoseProgramEndedGo) {
  const struct {
    const char* name;
    bool withLock;
    bool goes;
  } cases[] = {
      {"drevlin-a1B2c3", true, true}, {"drevlin-Zz9999", false, false},  // no lock: nothing tells whose it is
      {"drevlin-abc12", true, false}, {"drevlin-abc1234", true, false}, {"drevlinxabc123", true, false},
      {"other-abc123", true, false},
  };
  for (const auto& c : cases) Folder(c.name, c.withLock);
  // A link of the name leads elsewhere; neither goes.
  const QString elsewhere = Folder("elsewhere");
  ASSERT_TRUE(QFile::link(elsewhere, temp_.filePath(QStringLiteral("drevlin-link12"))));
  // A file of the name is no folder.
  QFile file(temp_.filePath(QStringLiteral("drevlin-file12")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  // Another user's folder, where the test can make one.
  const bool asRoot = ::geteuid() == 0;
  const QString others = Folder("drevlin-others");
  if (asRoot) {
    ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
  }

  EXPECT_EQ(RemoveStalePageFolders(Parent()), asRoot ? 1 : 2);
  for (const auto& c : cases) {
    EXPECT_EQ(QFileInfo::exists(temp_.filePath(QString::fromLatin1(c.name))), !c.goes) << c.name;
  }
  EXPECT_TRUE(QFileInfo::exists(elsewhere + QStringLiteral("/owner.lock")));
  EXPECT_TRUE(QFileInfo(temp_.filePath(QStringLiteral("drevlin-link12"))).isSymLink());
  EXPECT_TRUE(QFileInfo::exists(temp_.filePath(QStringLiteral("drevlin-file12"))));
  EXPECT_EQ(QFileInfo::exists(others), asRoot);
}

TEST_F(PageFolderTest, SomethingElseThanAFileAsTheLockIsPassedOverNeverWaitedOn) {
  // A FIFO would hold the start in open() until a writer came; a device or a
  // folder is no lock file either. A regular file of any size is one.
  struct Stale {
    const char* kind;
    QString folder;
    bool lockIsAFile;
  };
  std::vector<Stale> stale;
  for (const platform::testing::UnreadableFile& kind : platform::testing::UnreadableFiles()) {
    const QString folder =
        Folder(QStringLiteral("drevlin-kind%1%1").arg(stale.size()).toLatin1().constData(), false);
    const QString lock = folder + QStringLiteral("/owner.lock");
    ASSERT_TRUE(kind.make(lock)) << kind.name;
    stale.push_back({kind.name, folder, QFileInfo(lock).isFile() && !QFileInfo(lock).isSymLink()});
  }
  const std::unique_ptr<MapPageFolder> made = MakeMapPageFolder({Parent()});
  EXPECT_TRUE(QFileInfo(made->Path()).isDir());
  for (const Stale& s : stale) {
    SCOPED_TRACE(s.kind);
    EXPECT_EQ(QFileInfo::exists(s.folder), !s.lockIsAFile);
    if (!s.lockIsAFile) {
      EXPECT_TRUE(QFileInfo::exists(s.folder + QStringLiteral("/k.html")));
    }
  }
}

TEST_F(PageFolderTest, AFolderWhoseLockFileCannotBeMadeGoesAtOnce) {
#if defined(__SANITIZE_ADDRESS__)
  // With no descriptor left, the sanitizers' own check of the error being
  // raised (it probes memory through a pipe) fails before the code does.
  GTEST_SKIP() << "the sanitizer runtime needs file descriptors of its own";
#endif
  const QString first = temp_.filePath(QStringLiteral("first/"));
  const QString second = temp_.filePath(QStringLiteral("second/"));
  for (const QString& folder : {first, second}) ASSERT_TRUE(QDir().mkpath(folder));
  // No file can be opened: the folder is made, its lock file is not.
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(lowest, 0);
  ::close(lowest);
  rlimit none = files;
  none.rlim_cur = static_cast<rlim_t>(lowest);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
  QString message;
  try {
    MakeMapPageFolder({first, second});
  } catch (const std::runtime_error& e) {
    message = QString::fromUtf8(e.what());
  }
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);

  const QString why =
      QStringLiteral(": its lock file cannot be made (%1)").arg(platform::SystemErrorText(EMFILE));
  EXPECT_EQ(message, QStringLiteral("Cannot make a folder for the map page in ") + first + why +
                         QStringLiteral(", nor in ") + second + why);
  for (const QString& folder : {first, second})
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << folder.toStdString();
}

TEST_F(PageFolderTest, ThePageGoesIntoTheTemporaryFolderOrElseTheFallback) {
  const QString good = temp_.filePath(QStringLiteral("good/"));
  const QString fallback = temp_.filePath(QStringLiteral("fallback/"));
  const QString missing = temp_.filePath(QStringLiteral("missing/"));
  const QString file = temp_.filePath(QStringLiteral("file"));
  const QString readOnly = temp_.filePath(QStringLiteral("read-only/"));
  for (const QString& folder : {good, fallback, readOnly}) ASSERT_TRUE(QDir().mkpath(folder));
  QFile plain(file);
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
  // The permission bits do not stop root; a folder of /proc takes no folder.
  const QString unwritable = ::geteuid() == 0 ? QStringLiteral("/proc/") : readOnly;

  const struct {
    const char* name;
    QString temp;
    QString fallback;
    QString expected;  // the page folder's parent; empty: none can be made
  } cases[] = {
      {"a folder", good, fallback, good},
      {"a file", file, fallback, fallback},
      {"missing", missing, fallback, fallback},
      {"read-only", unwritable, fallback, fallback},
      {"the fallback itself", fallback, fallback, fallback},
      {"neither", missing, file + QLatin1Char('/'), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList parents = PageFolderParents(c.temp, c.fallback);
    try {
      const std::unique_ptr<MapPageFolder> folder = MakeMapPageFolder(parents);
      EXPECT_EQ(QFileInfo(folder->Path()).absolutePath() + QLatin1Char('/'), c.expected);
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(c.expected.isEmpty()) << e.what();
      // Both are named, each with its reason.
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.startsWith(QStringLiteral("Cannot make a folder for the map page in ") + c.temp +
                                     QStringLiteral(": ")))
          << e.what();
      EXPECT_TRUE(message.contains(QStringLiteral(", nor in ") + c.fallback + QStringLiteral(": ")))
          << e.what();
    }
  }
  EXPECT_EQ(PageFolderParents(fallback, fallback), QStringList{fallback});
  ::chmod(QFile::encodeName(readOnly).constData(), 0755);
}

// Runs `body` in a child process with a mount namespace of its own, so that
// its mounts reach nobody else and go with it. The child writes what went
// wrong, or why it could not start, to the pipe.
struct ChildOutcome {
  bool started = false;
  std::string text;
};

bool WriteFile(const std::string& path, const std::string& text) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::WriteOnly) && file.write(text.data(), text.size()) == qint64(text.size());
}

ChildOutcome InOwnMountNamespace(const std::function<std::string()>& body) {
  int report[2];
  if (::pipe(report) != 0) return {false, "no pipe"};
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return {false, "no fork"};
  }
  if (child == 0) {
    ::close(report[0]);
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    std::string text;
    char started = 1;
    if (::unshare(CLONE_NEWNS) != 0) {
      // Without the right to mount, a user namespace of one's own may give it.
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteFile("/proc/self/setgroups", "deny") ||
          !WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
          !WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
        started = 0;
    }
    if (started != 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) started = 0;
    text = started != 0
               ? body()
               : std::string("neither mount nor user namespaces can be made here: ") + std::strerror(errno);
    [[maybe_unused]] ssize_t written = ::write(report[1], &started, 1);
    written = ::write(report[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string all;
  char buffer[4096];
  for (ssize_t length; (length = ::read(report[0], buffer, sizeof buffer)) > 0;) all.append(buffer, length);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (all.empty()) return {false, "the child said nothing"};
  return {all[0] != 0, all.substr(1)};
}

TEST_F(PageFolderTest, AMountInsideAStaleFolderIsNeitherEnteredNorTouched) {
  // Two stale folders: a folder of the same file system bound into one, a
  // file system of its own mounted into the other.
  const QString bound = Folder("drevlin-bound1");
  const QString mounted = Folder("drevlin-mount1");
  const QString elsewhere = temp_.filePath(QStringLiteral("elsewhere"));
  ASSERT_TRUE(QDir().mkpath(elsewhere + QStringLiteral("/inner")));
  for (const QString& path :
       {elsewhere + QStringLiteral("/keep.txt"), elsewhere + QStringLiteral("/inner/keep.txt")}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  for (const QString& folder : {bound, mounted})
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/sub/mnt")));
  const std::string parent = Parent().toStdString();
  const std::string boundMount = (bound + QStringLiteral("/sub/mnt")).toStdString();
  const std::string ownMount = (mounted + QStringLiteral("/sub/mnt")).toStdString();

  const ChildOutcome outcome = InOwnMountNamespace([&]() -> std::string {
    if (::mount(QFile::encodeName(elsewhere).constData(), boundMount.c_str(), nullptr, MS_BIND, nullptr) != 0)
      return std::string("SKIP: a bind mount cannot be made: ") + std::strerror(errno);
    if (::mount("tmpfs", ownMount.c_str(), "tmpfs", 0, "size=64k") != 0)
      return std::string("SKIP: a tmpfs cannot be mounted: ") + std::strerror(errno);
    if (!WriteFile(ownMount + "/keep.txt", "x")) return "no file on the tmpfs";
    std::string wrong;
    const auto expect = [&](bool holds, const char* what) {
      if (!holds) wrong += std::string(what) + "; ";
    };
    const auto exists = [](const QString& path) { return QFileInfo::exists(path); };
    expect(RemoveStalePageFolders(QString::fromStdString(parent)) == 0, "a folder with a mount went");
    expect(exists(elsewhere + QStringLiteral("/keep.txt")), "the bound folder's file went");
    expect(exists(elsewhere + QStringLiteral("/inner/keep.txt")), "the bound folder's inner file went");
    expect(exists(QString::fromStdString(ownMount + "/keep.txt")), "the tmpfs file went");
    for (const QString& folder : {bound, mounted}) {
      expect(exists(folder + QStringLiteral("/owner.lock")), "a folder not cleared lost its lock file");
      expect(!exists(folder + QStringLiteral("/k.html")), "the page beside the mount stayed");
    }
    // Unmounted, the next start finishes the work.
    if (::umount2(boundMount.c_str(), MNT_DETACH) != 0 || ::umount2(ownMount.c_str(), MNT_DETACH) != 0)
      return std::string("umount: ") + std::strerror(errno);
    expect(RemoveStalePageFolders(QString::fromStdString(parent)) == 2, "the later start left them");
    expect(!exists(bound) && !exists(mounted), "the folders stayed");
    expect(exists(elsewhere + QStringLiteral("/inner/keep.txt")), "the bound folder's file went later");
    return wrong;
  });
  if (!outcome.started) GTEST_SKIP() << "no mount can be made here: " << outcome.text;
  if (outcome.text.rfind("SKIP: ", 0) == 0) GTEST_SKIP() << outcome.text.substr(6);
  EXPECT_EQ(outcome.text, "");
}

TEST_F(PageFolderTest, TheFolderOfAKilledProgramGoesAtTheNextStart) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The other program: makes its folder, says where, and waits to be killed.
    ::close(ready[0]);
    MapPageFolder folder(Parent());
    const QByteArray path = QFile::encodeName(folder.Path());
    [[maybe_unused]] const ssize_t written = ::write(ready[1], path.constData(), path.size());
    ::close(ready[1]);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char buffer[4096];
  const ssize_t length = ::read(ready[0], buffer, sizeof buffer);
  ::close(ready[0]);
  ASSERT_GT(length, 0);
  const QString path = QFile::decodeName(QByteArray(buffer, static_cast<int>(length)));
  ASSERT_TRUE(QFileInfo(path).isDir());

  EXPECT_EQ(RemoveStalePageFolders(Parent()), 0);
  EXPECT_TRUE(QFileInfo::exists(path)) << "its program still runs";

  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(QFileInfo::exists(path)) << "a killed program removes nothing";
  EXPECT_EQ(RemoveStalePageFolders(Parent()), 1);
  EXPECT_FALSE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace drevlin
