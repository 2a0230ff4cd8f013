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
class FileLock {
 public:
  enum class State {
    Held,           // this process holds the lock
    HeldElsewhere,  // another process holds it
    Unavailable,    // the file cannot be made or locked (no lock then)
  };

  // Creates the file when missing (never through a link) and tries to lock
  // it without waiting.
  explicit FileLock(const QString& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  State state() const { return state_; }

  // Held: notes `server` in the file in place of what it held.
  void NoteServer(const QString& server);
  // The server the holder noted; empty when none or unreadable.
  QString NotedServer() const;

 private:
  QString path_;
  int fd_ = -1;
  State state_ = State::Unavailable;
};

}  // namespace platform
