#include "qt/single_instance.h"

#include <cerrno>
#include <optional>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/whole_file.h"

namespace platform {
namespace {

constexpr char kRaiseRequest[] = "raise\n";
constexpr char kRaiseReply[] = "ok\n";
constexpr int kConnectMs = 1000;
constexpr int kReplyMs = 2000;
// A socket path is far shorter; more is no note of ours.
constexpr qint64 kLargestServerNote = 4096;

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
  fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd_ < 0) return;
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    return;
  }
  if (errno == EWOULDBLOCK) state_ = State::HeldElsewhere;
  ::close(fd_);
  fd_ = -1;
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
  // of no consequence.
  const QByteArray note = QFile::encodeName(server);
  if (::ftruncate(fd_, 0) != 0) return;
  [[maybe_unused]] const ssize_t written =
      ::pwrite(fd_, note.constData(), static_cast<size_t>(note.size()), 0);
}

QString FileLock::NotedServer() const {
  const std::optional<QByteArray> note = ReadFileWhole(path_, kLargestServerNote);
  return note ? QFile::decodeName(*note) : QString();
}

}  // namespace platform
