#pragma once
// Lets one copy of a program run at a time. The first copy listens on a local
// socket of the given name; a later copy finds it, shows its message, asks
// the first to raise its window and ends. Create it after the QApplication;
// the first copy needs the event loop to hear later copies.
//
//   platform::SingleInstance guard("IKOV scorer");
//   if (guard.AnotherCopyRuns()) { /* show the message */ guard.AskRunningCopyToRaise(); return 0; }
//   if (!guard.Start()) { /* a copy started just now: show the message */ return 0; }
//   QObject::connect(&guard, &platform::SingleInstance::raiseRequested, &window, ...);
//
// The socket lives in the temporary folder; FileLock below keeps to one copy
// per data folder whatever TMPDIR says.
#include <QObject>
#include <QString>

#include "files/file_failure.h"

class QLocalServer;

namespace platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  // `name` is the socket's name in the temporary folder, e.g. "IKOV scorer".
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the first copy and listens. False when
  // another copy answered; it has been asked to raise its window. A socket
  // left behind by a crashed copy (nothing answers) is removed and this
  // process becomes the first copy.
  bool Start();

  // True after Start() made this process the first copy.
  bool IsFirst() const;

  // True when a copy answers under the name; it is asked nothing, so the
  // caller can tell the user first and ask it to raise afterwards.
  bool AnotherCopyRuns() const;

  // Asks the running copy to bring its window to the front; false when no
  // copy answered. `server` names the copy's socket when it is not the one
  // of this guard's name in this process's temporary folder (the full path
  // that FullServerName gave the running copy).
  bool AskRunningCopyToRaise(const QString& server = QString());

  // After Start() made this process the first copy: the full path of its
  // socket, by which a copy with another temporary folder can reach it.
  QString FullServerName() const;

 signals:
  // A later copy asked the first one to bring its window to the front.
  void raiseRequested();

 private:
  void AcceptConnections();

  QString name_;
  QLocalServer* server_ = nullptr;
};

// An exclusive lock (flock) on a file, held while the object lives and
// released by the system when the process ends, however it ends. It keeps
// to one program copy per folder whatever the temporary folder (where the
// SingleInstance socket lives) is. The holder may note its socket's full
// path in the file, so that a refused copy can ask it to raise its window.
//
// The file is locked through a read-only open where it cannot be opened
// for writing, so a lock file that this user may read but not write
// (another user's) still locks. It is written,
// and made 0600, only when it is a regular file of this user with no other
// name: a hard link in its place never has the file it links to changed.
class FileLock {
 public:
  enum class State {
    Held,           // this process holds the lock
    HeldElsewhere,  // another process holds it
    Unavailable,    // the file cannot be made, opened or locked, or is no regular file
  };

  // Creates the file (0600) when missing and tries to lock it without
  // waiting. A link, folder, FIFO or device in its place is not opened.
  explicit FileLock(const QString& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }
  // Unavailable: why (the system's error, or what lies in the file's place).
  FileFailure failure() const { return failure_; }

  // Held: notes `server` in the file in place of what it held, when the
  // file is this user's own (above); else notes nothing.
  void NoteServer(const QString& server);
  // The server noted in the file when it is this user's own; empty when
  // none or unreadable.
  QString NotedServer() const;

 private:
  QString path_;
  int fd_ = -1;  // open while held, and while held elsewhere for the note
  State state_ = State::Unavailable;
  FileFailure failure_;
};

}  // namespace platform
