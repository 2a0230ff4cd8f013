/*
 * Writes whole files through a marked temporary file beside the resolved target, which is filled,
 * given its mode, synced and closed before a rename puts it in place and the folder is synced;
 * WriteFileWhole is WriteFileBeside and then MoveFileIntoPlace. Reading opens without blocking and
 * checks the file's type and size before reading any byte. Leftover temporary files are found by
 * the same mark the writers put in their names.
 */
#include "files/whole_file.h"

#include "files/temporary_mark.h"

#include <cerrno>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The process's file creation mask, read without changing it (umask() would
// change it for every thread for a moment).
mode_t CurrentUmask() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (status.open(QIODevice::ReadOnly)) {
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("Umask:")) {
        bool ok = false;
        // mid(6) skips "Umask:" and the value is read in octal: "0022" gives 022, 18 in decimal.
        const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
        if (ok) return static_cast<mode_t>(mask);
      }
    }
  }
  // The fallback when the status file cannot be read or has no readable Umask line.
  return 022;
}

// Every byte of `content` to `fd`, then to the disk. 0 or the errno.
int WriteAndSync(int fd, QByteArrayView content) {
  const char* next = content.data();
  qsizetype left = content.size();
  while (left > 0) {
    // A short write is continued from where it stopped; EINTR retries the same bytes.
    const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    next += written;
    left -= written;
  }
  // Only a successful fsync counts, so bytes the disk could not take are reported here rather than
  // lost.
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Makes the rename itself durable. The new file is complete either way, so
// a folder that cannot be synced is not a failure of the write.
void SyncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Where a write of `path` goes: the file a symbolic link names, so that
// the link keeps pointing at it.
struct Target {
  QByteArray path;
  QByteArray folder;
  QByteArray name;
};

Target ResolveTarget(const QString& path) {
  Target target{QFile::encodeName(path), {}, {}};
  // realpath fails when the target does not exist yet; the path is then used as given, so a new
  // file is made where it was named.
  if (char* resolved = ::realpath(target.path.constData(), nullptr)) {
    target.path = resolved;
    std::free(resolved);
  }
  const qsizetype slash = target.path.lastIndexOf('/');
  // For example "/a/cup.kivo" gives folder "/a", "/cup.kivo" gives "/", and a bare "cup.kivo"
  // gives ".".
  target.folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.path.left(slash);
  target.name = slash < 0 ? target.path : target.path.mid(slash + 1);
  return target;
}

}  // namespace

std::optional<QString> WriteFileBeside(const QString& path, QByteArrayView content, FileFailure* failure) {
  const Target target = ResolveTarget(path);
  QByteArray temporary = target.folder + (target.folder.endsWith('/') ? "" : "/") + "." + target.name +
                         kTemporaryMark + "XXXXXX";

  struct stat original {};
  const bool replacing = ::stat(target.path.constData(), &original) == 0;
  // Refused before any temporary file exists, so nothing has to be cleaned up.
  if (replacing && !S_ISREG(original.st_mode)) {
    SetFailure(failure, NotRegularFileFailure(original.st_mode));
    return std::nullopt;
  }

  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    SetFailure(failure, SystemFailure(errno));
    return std::nullopt;
  }
  // mkostemp makes the file 0600, so the mode is set here: the old file's permission bits, setuid,
  // setgid and sticky included, or 0666 less the umask, which is 0644 for a mask of 022.
  const mode_t mode = replacing ? (original.st_mode & 07777) : (0666 & ~CurrentUmask());
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = WriteAndSync(fd, content);
  // A failing close counts too, unless an earlier error is already kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.constData());
    SetFailure(failure, SystemFailure(error));
    return std::nullopt;
  }
  return QFile::decodeName(temporary);
}

bool MoveFileIntoPlace(const QString& temporary, const QString& path, FileFailure* failure) {
  const Target target = ResolveTarget(path);
  const QByteArray from = QFile::encodeName(temporary);
  // The rename targets the resolved path, so a link at `path` stays a link.
  if (::rename(from.constData(), target.path.constData()) != 0) {
    const int error = errno;
    ::unlink(from.constData());
    SetFailure(failure, SystemFailure(error));
    return false;
  }
  SyncFolder(target.folder);
  return true;
}

bool WriteFileWhole(const QString& path, QByteArrayView content, FileFailure* failure) {
  const std::optional<QString> temporary = WriteFileBeside(path, content, failure);
  return temporary && MoveFileIntoPlace(*temporary, path, failure);
}

std::optional<QByteArray> ReadFileWhole(const QString& path, qint64 limit, FileFailure* failure) {
  const QByteArray name = QFile::encodeName(path);
  // O_NONBLOCK keeps the open of a FIFO that has no writer from waiting; the file type is checked
  // right after.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    SetFailure(failure, SystemFailure(errno));
    return std::nullopt;
  }
  const auto fail = [&](const FileFailure& reason) -> std::optional<QByteArray> {
    ::close(fd);
    SetFailure(failure, reason);
    return std::nullopt;
  };
  FileFailure tooLarge(FileFailure::Kind::TooLarge);
  tooLarge.limit = limit;
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(SystemFailure(errno));
  if (!S_ISREG(info.st_mode)) return fail(NotRegularFileFailure(info.st_mode));
  // Checks the size at open; the loop below holds the same limit for bytes added later.
  if (info.st_size > limit) return fail(tooLarge);

  QByteArray content;
  content.reserve(static_cast<qsizetype>(info.st_size));
  // The file may grow while it is read: never past the limit.
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(SystemFailure(errno));
    }
    if (got == 0) break;
    if (content.size() + got > limit) return fail(tooLarge);
    content.append(chunk, static_cast<qsizetype>(got));
  }
  ::close(fd);
  return content;
}

bool IsLeftoverTemporaryName(const QString& name) {
  // Takes ".cup.kivo.kivo-writing-Ab12Cd" but not "cup.kivo.kivo-writing-Ab12Cd", which lacks the
  // leading dot, nor a name with five characters after the mark.
  static const QRegularExpression pattern(QStringLiteral("^\\..+") +
                                          QRegularExpression::escape(QLatin1String(kTemporaryMark)) +
                                          QStringLiteral("[A-Za-z0-9]{6}$"));
  return pattern.match(name).hasMatch();
}

QStringList RemoveLeftoverTemporaryFiles(const QString& folder) {
  QStringList removed;
  const QDir dir(folder);
  const QFileInfoList entries =
      dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
  for (const QFileInfo& entry : entries) {
    if (!IsLeftoverTemporaryName(entry.fileName())) continue;
    struct stat info {};
    const QByteArray name = QFile::encodeName(entry.absoluteFilePath());
    // lstat checks the entry again just before removal: anything that is not a regular file owned
    // by the effective user stays.
    if (::lstat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
      continue;
    if (::unlink(name.constData()) == 0) removed.append(entry.absoluteFilePath());
  }
  return removed;
}

}  // namespace platform
