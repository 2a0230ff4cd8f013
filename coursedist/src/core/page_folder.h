#pragma once
// The folder that holds the map page while the program runs: made in the
// temporary folder for this process alone, and found again at a later start
// when the program that made it ended without removing it (killed, crashed,
// the machine switched off).
//
// Which run a folder belongs to is told by a lock: the folder holds a file
// "owner.lock" (with the process id, for people) that its program keeps
// locked with flock() for as long as it lives. The system drops the lock
// when the process ends in whatever way, so a lock that can be taken means
// the program is gone; unlike a process id it cannot be mistaken for another
// program that got the same number later.
#include <memory>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace drevlin {

class MapPageFolder {
 public:
  // Makes "drevlin-XXXXXX" in `parent` (ending in "/"), readable by the user
  // alone, and holds its lock for the life of this object. Throws
  // std::runtime_error "Cannot make a folder for the map page in <parent>:
  // <why>"; a folder whose lock file cannot be made is removed again first.
  explicit MapPageFolder(const QString& parent);
  // Removes the folder with everything in it, then lets the lock go.
  ~MapPageFolder();
  MapPageFolder(const MapPageFolder&) = delete;
  MapPageFolder& operator=(const MapPageFolder&) = delete;

  // The folder, without a trailing "/".
  QString Path() const { return folder_.path(); }

 private:
  QTemporaryDir folder_;
  int lock_ = -1;
};

// The folders tried for the page folder, in this order: `tempFolder`, the
// temporary folder that the machine names, then `systemFolder` ("/tmp/")
// when that is another one; each ends in "/".
QStringList PageFolderParents(const QString& tempFolder, const QString& systemFolder);

// Makes the page folder in the first of `parents` that can hold it (one that
// is a file, missing or read-only cannot), after removing the stale folders
// there. Throws std::runtime_error naming every folder tried: "Cannot make a
// folder for the map page in <first>: <why>, nor in <second>: <why>".
std::unique_ptr<MapPageFolder> MakeMapPageFolder(const QStringList& parents);

// Removes from `parent` the page folders whose program has ended: folders
// (not links) named "drevlin-" and six letters or digits, owned by this user,
// whose "owner.lock" no running program holds. Anything else stays: other
// users' folders, folders without the lock file or with something else than
// a regular file in its place (a FIFO, a device, a folder: passed over, never
// waited on), other names. Only what lies
// on the parent's own mount goes: a file system mounted inside a folder is
// neither entered nor touched, and a folder that cannot be cleared whole
// keeps its lock file, so that a later start tries again. Returns how many
// went.
int RemoveStalePageFolders(const QString& parent);

}  // namespace drevlin
