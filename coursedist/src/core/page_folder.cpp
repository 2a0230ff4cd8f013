#include "core/page_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "files/file_failure.h"

namespace drevlin {
namespace {

constexpr char kLockName[] = "owner.lock";

// "in <parent>: <why>", the part of the message that each folder tried adds.
QString FailureIn(const QString& parent, const QString& why) {
  return QStringLiteral("in %1: %2").arg(parent, why);
}

constexpr char kCannotMake[] = "Cannot make a folder for the map page ";

// Why the folder could not be made in one parent.
class PageFolderError : public std::runtime_error {
 public:
  PageFolderError(const QString& parent, const QString& why)
      : std::runtime_error((QLatin1String(kCannotMake) + FailureIn(parent, why)).toStdString()),
        failure(FailureIn(parent, why)) {}
  QString failure;
};

QByteArray Encoded(const QString& path) { return QFile::encodeName(path); }

// Opened without following a link and kept from the programs the process
// starts (the browser's helpers), which would otherwise hold the lock too.
int OpenLock(const QString& path, int flags) {
  return ::open(Encoded(path).constData(), flags | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// The lock file is made locked under another name and then renamed, so that
// a start looking for stale folders never finds it unlocked while its
// program lives.
int MakeLock(const QString& folder) {
  const QString fresh = folder + QStringLiteral("/owner.new");
  const int lock = OpenLock(fresh, O_WRONLY | O_CREAT | O_EXCL);
  if (lock < 0) return -1;
  const QByteArray pid = QByteArray::number(static_cast<qint64>(::getpid())) + '\n';
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0 || ::write(lock, pid.constData(), pid.size()) != pid.size() ||
      ::rename(Encoded(fresh).constData(),
               Encoded(folder + QLatin1Char('/') + QLatin1String(kLockName)).constData()) != 0) {
    const int failure = errno;
    ::close(lock);
    ::unlink(Encoded(fresh).constData());
    errno = failure;
    return -1;
  }
  return lock;
}

// The lock file of a folder found at a start, opened to be locked: only a
// regular file, and without waiting, since a FIFO in its place would block
// the open until a writer came, and the start with it. A device is not even
// opened; what is opened is looked at again, as it may have been swapped.
int OpenFoundLock(const QString& path) {
  struct stat status {};
  if (::lstat(Encoded(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
  const int lock = OpenLock(path, O_RDONLY | O_NONBLOCK);
  if (lock >= 0 && (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode))) {
    ::close(lock);
    return -1;
  }
  return lock;
}

// Whether the open lock is still the file at `path`: a folder removed by a
// second start meanwhile, and a new one made under the same name, is not
// the one whose lock was taken.
bool IsStillAt(int lock, const QString& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(lock, &open) == 0 && ::lstat(Encoded(path).constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Where a file lies: its file system and, where the kernel tells it, its
// mount, so that a folder of the same file system bound elsewhere counts as
// another place too.
struct Place {
  dev_t device = 0;
  bool hasMount = false;
  quint64 mount = 0;
  bool operator==(const Place& other) const {
    return device == other.device && (!hasMount || !other.hasMount || mount == other.mount);
  }
};

bool PlaceAt(int folder, const char* name, int flags, Place& place, struct stat& status) {
  struct statx extended {};
  if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS | STATX_MNT_ID,
              &extended) != 0)
    return false;
  status = {};
  status.st_dev = makedev(extended.stx_dev_major, extended.stx_dev_minor);
  status.st_ino = extended.stx_ino;
  status.st_mode = extended.stx_mode;
  status.st_uid = extended.stx_uid;
  place.device = status.st_dev;
  place.hasMount = (extended.stx_mask & STATX_MNT_ID) != 0;
  place.mount = extended.stx_mnt_id;
  return true;
}

// Removes what the open folder holds on `place`, but the entry `keep` at its
// top, never following a link nor entering another mount. True when nothing
// else is left in it.
bool ClearFolder(int folder, const Place& place, const char* keep) {
  const int listing = ::dup(folder);
  if (listing < 0) return false;
  DIR* entries = ::fdopendir(listing);
  if (entries == nullptr) {
    ::close(listing);
    return false;
  }
  bool whole = true;
  while (const dirent* entry = ::readdir(entries)) {
    const char* name = entry->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    if (keep != nullptr && std::strcmp(name, keep) == 0) continue;
    Place there;
    struct stat status {};
    if (!PlaceAt(folder, name, 0, there, status) || !(there == place)) {
      whole = false;  // a mount point: neither it nor what is under it goes
      continue;
    }
    if (!S_ISDIR(status.st_mode)) {
      if (::unlinkat(folder, name, 0) != 0) whole = false;
      continue;
    }
    const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Place opened;
    struct stat openedStatus {};
    // The folder opened must be the one looked at, not one put in its place
    // meanwhile.
    const bool same = inner >= 0 && PlaceAt(inner, "", AT_EMPTY_PATH, opened, openedStatus) &&
                      opened == place && openedStatus.st_ino == status.st_ino;
    const bool cleared = same && ClearFolder(inner, place, nullptr);
    if (inner >= 0) ::close(inner);
    if (!cleared || ::unlinkat(folder, name, AT_REMOVEDIR) != 0) whole = false;
  }
  ::closedir(entries);
  return whole;
}

// Removes a stale folder found in `parent`: what it holds on the parent's
// file system first, then, when nothing else is left, the lock file and the
// folder. A folder that cannot be cleared whole keeps its lock file, so that
// a later start finds it and tries again.
bool RemoveStaleFolder(const QString& parent, const QString& path) {
  Place parentPlace;
  struct stat parentStatus {};
  if (!PlaceAt(AT_FDCWD, Encoded(parent).constData(), 0, parentPlace, parentStatus)) return false;
  const int folder = ::open(Encoded(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder < 0) return false;
  Place place;
  struct stat status {};
  const bool cleared = PlaceAt(folder, "", AT_EMPTY_PATH, place, status) && place == parentPlace &&
                       ClearFolder(folder, place, kLockName);
  ::close(folder);
  if (!cleared) return false;
  const QByteArray lockPath = Encoded(path + QLatin1Char('/') + QLatin1String(kLockName));
  return ::unlink(lockPath.constData()) == 0 && ::rmdir(Encoded(path).constData()) == 0;
}

bool IsOwnFolder(const QString& path) {
  struct stat status {};
  return ::lstat(Encoded(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == ::geteuid();
}

}  // namespace

MapPageFolder::MapPageFolder(const QString& parent) : folder_(parent + QStringLiteral("drevlin-XXXXXX")) {
  if (!folder_.isValid()) throw PageFolderError(parent, folder_.errorString());
  lock_ = MakeLock(folder_.path());
  if (lock_ < 0) {
    // Without its lock no later start would know whose folder it is, and it
    // would stay for good.
    const int failure = errno;
    const QString why =
        QStringLiteral("its lock file cannot be made (%1)").arg(platform::SystemErrorText(failure));
    if (::rmdir(Encoded(folder_.path()).constData()) != 0) folder_.remove();
    throw PageFolderError(parent, why);
  }
}

MapPageFolder::~MapPageFolder() {
  folder_.remove();
  if (lock_ >= 0) ::close(lock_);
}

QStringList PageFolderParents(const QString& tempFolder, const QString& systemFolder) {
  const auto withSlash = [](const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
  };
  QStringList parents;
  for (const QString& folder : {tempFolder, systemFolder}) {
    if (!folder.isEmpty() && !parents.contains(withSlash(folder))) parents.append(withSlash(folder));
  }
  return parents;
}

std::unique_ptr<MapPageFolder> MakeMapPageFolder(const QStringList& parents) {
  QStringList failures;
  for (const QString& parent : parents) {
    RemoveStalePageFolders(parent);
    try {
      return std::make_unique<MapPageFolder>(parent);
    } catch (const PageFolderError& e) {
      failures.append(e.failure);
    }
  }
  throw std::runtime_error(
      (QLatin1String(kCannotMake) + failures.join(QStringLiteral(", nor "))).toStdString());
}

int RemoveStalePageFolders(const QString& parent) {
  static const QRegularExpression name(QStringLiteral("^drevlin-[A-Za-z0-9]{6}$"));
  const QDir folder(parent);
  int removed = 0;
  const QStringList entries =
      folder.entryList(QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    const QString path = folder.filePath(entry);
    if (!name.match(entry).hasMatch() || !IsOwnFolder(path)) continue;
    const QString lockPath = path + QLatin1Char('/') + QLatin1String(kLockName);
    const int lock = OpenFoundLock(lockPath);
    if (lock < 0) continue;
    // Taken: no program holds it any more. Kept while the folder goes, so
    // that a second start cleaning at the same time finds it held.
    if (::flock(lock, LOCK_EX | LOCK_NB) == 0 && IsStillAt(lock, lockPath) && RemoveStaleFolder(parent, path))
      ++removed;
    ::close(lock);
  }
  return removed;
}

}  // namespace drevlin
