/*
 * Exercises the whole-file writer and reader. WriteFileWhole replaces a file only once all its
 * bytes are written, and WriteFileBeside with MoveFileIntoPlace splits that into two steps.
 * ReadFileWhole refuses anything but a regular file within a size limit, and the leftover helpers
 * recognise and remove the temporary files a killed write leaves. Each fixture test runs in its
 * own temporary folder, and after a write the folder listing is compared to show that no temporary
 * file stayed beside the target.
 */
#include <cerrno>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "files/testing/full_disk.h"
#include "files/whole_file.h"

namespace {

using platform::testing::FullDiskAfter;

std::string Text(const platform::FileFailure& failure) {
  return platform::EnglishReason(failure).toStdString();
}

// A missing or unreadable file reads as "<missing>", so it fails a comparison with the expected
// content instead of matching an empty file.
QByteArray Bytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// The names in `folder`, hidden ones included.
QStringList Names(const QString& folder) {
  // Folders are not listed, and Hidden is needed because the writer's temporary names begin with a
  // dot.
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

class WholeFile : public ::testing::Test {
 protected:
  QString PathOf(const QString& name) const { return folder_.filePath(name); }
  QTemporaryDir folder_;
};

// The replacement keeps the 0640 mode of the file it replaces, and the listing shows that the
// temporary file is gone.
TEST_F(WholeFile, ReplacesTheFileAndKeepsItsPermissions) {
  const QString path = PathOf(QStringLiteral("cup.kivo"));
  Put(path, "old");
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  platform::FileFailure failure;
  ASSERT_TRUE(platform::WriteFileWhole(path, "new content", &failure)) << Text(failure);
  EXPECT_EQ(Bytes(path), "new content");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(folder_.path()), QStringList{QStringLiteral("cup.kivo")});
}

// Writing through a symbolic link leaves the link in place and changes the file it points at.
TEST_F(WholeFile, ALinkKeepsPointingAtTheFileItNames) {
  const QString real = PathOf(QStringLiteral("real.xml"));
  const QString link = PathOf(QStringLiteral("link.xml"));
  Put(real, "old");
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(platform::WriteFileWhole(link, "new"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Bytes(real), "new");
}

// The fault this writer exists for: a disk that fills while the file is
// written, small files included (their bytes reach the disk only at the end).
TEST_F(WholeFile, AFullDiskLeavesTheEarlierFileAndNoTemporaryFile) {
  struct Case {
    const char* what;
    qsizetype size;
    rlim_t room;
  };
  // No room at all, room for part of a small file, and room for part of a large one; every case
  // must fail with EFBIG, the error a write past the allowed file size gives.
  const Case cases[] = {
      {"small file, no room at all", 328, 0},
      {"small file, room for part", 328, 100},
      {"large file, room for part", 200000, 70000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = PathOf(QStringLiteral("race_R1.xml"));
    Put(path, "earlier file");
    platform::FileFailure failure;
    bool written = true;
    {
      // Writes past `room` bytes are expected to fail; the enclosing braces end `full` before the
      // checks below run.
      FullDiskAfter full(c.room);
      written = platform::WriteFileWhole(path, QByteArray(c.size, 'x'), &failure);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(failure, platform::SystemFailure(EFBIG));
    // The earlier content survives and the listing holds only the target, so a failed write
    // neither truncates the file nor leaves a temporary one.
    EXPECT_EQ(Bytes(path), "earlier file");
    EXPECT_EQ(Names(folder_.path()), QStringList{QStringLiteral("race_R1.xml")});
  }
}

TEST_F(WholeFile, AMissingFolderIsReportedWithTheSystemsReason) {
  platform::FileFailure failure;
  EXPECT_FALSE(platform::WriteFileWhole(PathOf(QStringLiteral("gone/cup.kivo")), "x", &failure));
  // The failure keeps the system's errno, and EnglishReason renders it as the system's own text.
  EXPECT_EQ(failure, platform::SystemFailure(ENOENT));
  EXPECT_EQ(platform::EnglishReason(failure), QStringLiteral("No such file or directory"));
}

// What is in the target's place and is no regular file is not replaced, and
// the reason says what it is.
TEST_F(WholeFile, ATargetThatIsNoRegularFileIsLeftAndNamed) {
  const QString folder = PathOf(QStringLiteral("folder.kivo"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString fifo = PathOf(QStringLiteral("fifo.kivo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString path;
    platform::FileFailure failure;
  } cases[] = {
      {folder, platform::SystemFailure(EISDIR)},
      {fifo, platform::FileFailure(platform::FileFailure::Kind::NotRegularFile)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    platform::FileFailure failure;
    EXPECT_FALSE(platform::WriteFileWhole(c.path, "x", &failure));
    EXPECT_EQ(failure, c.failure);
  }
  // folder.kivo is still a folder and fifo.kivo is still there; Names lists no folders, so the
  // FIFO is the only entry.
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(Names(folder_.path()), QStringList{QStringLiteral("fifo.kivo")});
}

TEST_F(WholeFile, ReadsOnlyARegularFileWithinTheLimit) {
  const QString file = PathOf(QStringLiteral("cup.kivo"));
  Put(file, "0123456789");
  const QString fifo = PathOf(QStringLiteral("fifo.kivo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString zero = PathOf(QStringLiteral("zero.kivo"));
  // A symbolic link to /dev/zero, an endless device that is reached by name like any file.
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));

  // A limit equal to the size, 10 bytes, is accepted; value_or turns a refusal into text that
  // fails the comparison.
  EXPECT_EQ(platform::ReadFileWhole(file, 10).value_or("<refused>"), "0123456789");
  using Kind = platform::FileFailure::Kind;
  platform::FileFailure tooLarge(Kind::TooLarge);
  // The expected failure carries the limit, 9, the same value the call below is given.
  tooLarge.limit = 9;
  const struct {
    QString path;
    qint64 limit;
    platform::FileFailure failure;
  } refused[] = {
      {file, 9, tooLarge},
      {fifo, 1000, platform::FileFailure(Kind::NotRegularFile)},
      {zero, 1000, platform::FileFailure(Kind::NotRegularFile)},
      {folder_.path(), 1000, platform::SystemFailure(EISDIR)},
      {PathOf("none.kivo"), 1000, platform::SystemFailure(ENOENT)},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.path.toStdString());
    platform::FileFailure failure;
    // A FIFO with no writer would block a plain open for good.
    EXPECT_FALSE(platform::ReadFileWhole(r.path, r.limit, &failure).has_value());
    EXPECT_EQ(failure, r.failure) << Text(failure);
  }
}

// A leftover name is a dot, the target's name, ".kivo-writing-" and exactly six letters or digits.
// A suffix of five or seven characters, a hyphen in the suffix, an upper-case mark, a missing
// leading dot or no name before the mark is refused, while a name already marked may be marked
// again.
TEST(LeftoverTemporaryName, TakesOnlyTheWritersMarkedNames) {
  const struct {
    const char* name;
    bool leftover;
  } cases[] = {
      {".cup.kivo.kivo-writing-a1B2c3", true},
      {".cup_R1.xml.kivo-writing-Zz9yY8", true},
      {".club.jpg.kivo-writing-000000", true},
      // the module's own write of the race XML that the scorer had it score
      {"..cup_R1.xml.kivo-writing-Ab12Cd.kivo-writing-Xy34Zw", true},
      // what a user keeps: look-alikes of the writers' older, unmarked names
      {".club.jpg.backup", false},
      {".club.jpg.Ab12Cd", false},
      {".notes.txt.Ab12Cd", false},
      {".x.kivo.Ab12Cd", false},
      {"cup.kivo.backup", false},
      {"cup.kivo", false},
      // the mark alone, or not as the writer puts it
      {"cup.kivo.kivo-writing-a1B2c3", false},
      {".kivo-writing-a1B2c3", false},
      {".cup.kivo.kivo-writing-a1B2c", false},
      {".cup.kivo.kivo-writing-a1B2c3d", false},
      {".cup.kivo.kivo-writing-a1-2c3", false},
      {".cup.kivo.KIVO-WRITING-a1B2c3", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::IsLeftoverTemporaryName(QString::fromUtf8(c.name)), c.leftover) << c.name;
}

// Only regular files under a marked name are removed: a link and a folder with marked names stay,
// the file the link names keeps its content, and unmarked look-alikes are left.
TEST_F(WholeFile, RemovesOnlyTheWritersOwnLeftoverFiles) {
  const QString leftover = QStringLiteral(".cup.kivo.kivo-writing-a1B2c3");
  for (const char* name : {".cup.kivo.kivo-writing-a1B2c3", "cup.kivo", "cup.kivo.backup", ".club.jpg.backup",
                           ".club.jpg.Ab12Cd", ".notes.txt.Ab12Cd"})
    Put(PathOf(QString::fromUtf8(name)), "x");
  // A link and a folder under a marked name, and what the link names.
  const QString linked = PathOf(QStringLiteral("kept.kivo"));
  Put(linked, "kept");
  ASSERT_TRUE(QFile::link(linked, PathOf(QStringLiteral(".link.kivo.kivo-writing-Ab12Cd"))));
  ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral(".old.kivo.kivo-writing-qwerty")));

  const QStringList removed = platform::RemoveLeftoverTemporaryFiles(folder_.path());
  // The result lists the full path of each removed file, here the one marked regular file.
  EXPECT_EQ(removed, QStringList{PathOf(leftover)});
  EXPECT_EQ(QDir(folder_.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{".club.jpg.Ab12Cd", ".club.jpg.backup", ".link.kivo.kivo-writing-Ab12Cd",
                         ".notes.txt.Ab12Cd", ".old.kivo.kivo-writing-qwerty", "cup.kivo", "cup.kivo.backup",
                         "kept.kivo"}));
  EXPECT_EQ(Bytes(linked), "kept");
}

// The two steps of a whole-file write: the new content sits in a marked file in the target's
// folder until MoveFileIntoPlace puts it in the target's place.
TEST_F(WholeFile, WritesBesideThenMovesIntoPlace) {
  const QString path = PathOf(QStringLiteral("cup_R1.xml"));
  Put(path, "old");
  platform::FileFailure failure;
  const std::optional<QString> temporary = platform::WriteFileBeside(path, "new", &failure);
  ASSERT_TRUE(temporary) << Text(failure);
  // Until it is moved the target is the old file, and the new one is marked
  // as a leftover, should the program be killed now.
  EXPECT_EQ(Bytes(path), "old");
  EXPECT_EQ(Bytes(*temporary), "new");
  EXPECT_EQ(QFileInfo(*temporary).absolutePath(), QFileInfo(path).absolutePath());
  EXPECT_TRUE(platform::IsLeftoverTemporaryName(QFileInfo(*temporary).fileName()));

  ASSERT_TRUE(platform::MoveFileIntoPlace(*temporary, path, &failure)) << Text(failure);
  EXPECT_EQ(Bytes(path), "new");
  // After the move the temporary name is gone, leaving only the target.
  EXPECT_EQ(Names(folder_.path()), QStringList{QStringLiteral("cup_R1.xml")});
}

}  // namespace
