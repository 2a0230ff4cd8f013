#include "qt/single_instance.h"

#include <cerrno>
#include <cstring>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaiseReply[] = "ok\n";
constexpr int kConnectMs = 1000;
constexpr int kReplyMs = 2000;
// A socket path is far shorter; more is no note of ours.
constexpr qint64 kLargestServerNote = 4096;
constexpr mode_t kLockFileMode = 0600;

// The only kind of lock file that is ever written: one that nobody else
// owns and that is no other file's second name.
bool IsOwnLockFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

SingleInstance::~SingleInstance() {
  if (server_ != nullptr) server_->close();  // removes the socket file
}

bool SingleInstance::IsFirst() const { return server_ != nullptr && server_->isListening(); }

bool SingleInstance::Start() {
  if (IsFirst()) return true;
  if (AskRunningCopyToRaise()) return false;

  auto* server = new QLocalServer(this);
  if (!server->listen(name_)) {
    // The name is taken: either a copy started just now, or a crashed copy
    // left its socket file behind.
    if (AskRunningCopyToRaise()) {
      delete server;
      return false;
    }
    QLocalServer::removeServer(name_);
    if (!server->listen(name_)) {
      // Nothing listens and the name cannot be taken: run unguarded rather
      // than refuse to start.
      delete server;
      return true;
    }
  }
  server_ = server;
  connect(server_, &QLocalServer::newConnection, this, &SingleInstance::AcceptConnections);
  return true;
}

bool SingleInstance::AnotherCopyRuns() const {
  if (IsFirst()) return false;
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.disconnectFromServer();
  return true;
}

QString SingleInstance::FullServerName() const { return IsFirst() ? server_->fullServerName() : QString(); }

bool SingleInstance::AskRunningCopyToRaise(const QString& server) {
  QLocalSocket socket;
  socket.connectToServer(server.isEmpty() ? name_ : server);
  if (!socket.waitForConnected(kConnectMs)) return false;
  socket.write(kRaiseRequest);
  socket.flush();
  socket.waitForBytesWritten(kReplyMs);
  // The reply only tells that the request was read; a copy that answered
  // the connection counts as running either way.
  socket.waitForReadyRead(kReplyMs);
  socket.disconnectFromServer();
  return true;
}

void SingleInstance::AcceptConnections() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine()) return;
      const QByteArray request = socket->readLine();
      if (request != kRaiseRequest) return;
      socket->write(kRaiseReply);
      socket->flush();
      emit raiseRequested();
    });
  }
}

FileLock::FileLock(const QString& path) : path_(path) {
  const QByteArray name = QFile::encodeName(path);
  // Looked at before it is opened, so that a device is never opened.
  struct stat found {};
  if (::lstat(name.constData(), &found) == 0 && !S_ISREG(found.st_mode)) {
    failure_ = NotRegularFileFailure(found.st_mode);
    return;
  }
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | kFlags, kLockFileMode);
  if (fd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS || errno == ETXTBSY)) {
    // A file this user may read but not write locks as well (flock needs
    // no more), except where the system wants a writable file (NFS), which
    // then says so. With no file to read, the first reason tells why.
    const int refused = errno;
    fd_ = ::open(name.constData(), O_RDONLY | kFlags);
    if (fd_ < 0 && errno == ENOENT) errno = refused;
  }
  if (fd_ < 0) {
    failure_ = SystemFailure(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0)
    failure_ = SystemFailure(errno);
  else if (!S_ISREG(info.st_mode))
    failure_ = NotRegularFileFailure(info.st_mode);
  else if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
    state_ = State::Held;
  else if (errno == EWOULDBLOCK)
    state_ = State::HeldElsewhere;  // the file stays open for the note
  else
    failure_ = SystemFailure(errno);
  if (state_ == State::Unavailable) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  // Readable by others, it could be locked by any of them to refuse every
  // start. Best effort: a read-only tree keeps the mode it has.
  if (state_ == State::Held && IsOwnLockFile(info) && (info.st_mode & 07777) != kLockFileMode)
    ::fchmod(fd_, kLockFileMode);
}

FileLock::~FileLock() {
  // The file stays: removing it would let a later copy lock a new file
  // while another still waits on the old one.
  if (fd_ >= 0) ::close(fd_);
}

void FileLock::NoteServer(const QString& server) {
  if (state_ != State::Held) return;
  // Written in place: the lock belongs to this very file, so it is not
  // replaced as the whole-file writer would. Only a hint; failures are
  // of no consequence. Opened anew for writing, and written only when it is
  // still the locked file and this user's own.
  const int fd =
      ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return;
  struct stat locked {};
  struct stat opened {};
  if (::fstat(fd_, &locked) == 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == locked.st_dev &&
      opened.st_ino == locked.st_ino && IsOwnLockFile(opened) && ::ftruncate(fd, 0) == 0) {
    const QByteArray note = QFile::encodeName(server);
    [[maybe_unused]] const ssize_t written =
        ::pwrite(fd, note.constData(), static_cast<size_t>(note.size()), 0);
  }
  ::close(fd);
}

QString FileLock::NotedServer() const {
  // What another user's file, or a file linked in its place, holds is no
  // note of a copy of ours.
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0 || !IsOwnLockFile(info) || info.st_size > kLargestServerNote)
    return QString();
  QByteArray note(static_cast<qsizetype>(info.st_size), '\0');
  const ssize_t got = ::pread(fd_, note.data(), static_cast<size_t>(note.size()), 0);
  if (got < 0) return QString();
  note.truncate(static_cast<qsizetype>(got));
  return QFile::decodeName(note);
}

}  // namespace platform
