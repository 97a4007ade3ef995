#include "app/single_instance.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>


namespace tavrin::app {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// How long the running instance may take to confirm a message it has been sent: it reads
// the socket only once its event loop runs, after the windows are built.
constexpr auto kAckWait = 10s;
// A connection that sends no complete message in this time is dropped.
constexpr int kIdleConnectionMs = 5000;
constexpr unsigned long kRetryPauseMs = 50;

QString to_qstring(const fs::path& path) { return QString::fromStdString(path.string()); }

enum class HandOver { Delivered, NoServer, NoAnswer };

HandOver hand_over(const QString& socket_path, const std::string& frame) {
  QLocalSocket socket;
  socket.connectToServer(socket_path);
  if (!socket.waitForConnected(1000)) return HandOver::NoServer;
  // Once the message may have arrived it is never sent twice: no retry after this point.
  QElapsedTimer timer;
  timer.start();
  const auto left = [&timer] {
    return std::max<int>(0, static_cast<int>(std::chrono::milliseconds(kAckWait).count() - timer.elapsed()));
  };
  if (socket.write(frame.data(), static_cast<qint64>(frame.size())) != static_cast<qint64>(frame.size())) {
    return HandOver::NoAnswer;
  }
  while (socket.bytesToWrite() > 0) {
    if (!socket.waitForBytesWritten(left())) return HandOver::NoAnswer;
  }
  while (socket.bytesAvailable() < 1) {
    if (!socket.waitForReadyRead(left())) return HandOver::NoAnswer;
  }
  char ack = 0;
  socket.getChar(&ack);
  return ack == kHandOverAck ? HandOver::Delivered : HandOver::NoAnswer;
}

std::string lock_failure_text(const fs::path& lock_path, QLockFile::LockError error) {
  if (error == QLockFile::PermissionError) return "cannot create " + lock_path.string() + ": permission denied";
  std::error_code ec;
  if (!fs::is_directory(lock_path.parent_path(), ec)) {
    return "cannot create " + lock_path.string() + ": the folder does not exist";
  }
  return "cannot create " + lock_path.string();
}

}  // namespace

SingleInstance::Claim SingleInstance::acquire(const fs::path& folder, std::string_view identifier,
                                              const SecondStart& own, std::chrono::milliseconds patience) {
  const fs::path lock_path = folder / (std::string(identifier) + ".lock");
  const fs::path socket_path = folder / socket_name(identifier);
  auto lock = std::make_unique<QLockFile>(to_qstring(lock_path));
  // Our instance lives for days: only a dead owner makes the lock stale, never its age.
  lock->setStaleLockTime(0);
  const std::string frame = encode_hand_over(own);

  QElapsedTimer timer;
  timer.start();
  for (;;) {
    if (lock->tryLock(0)) {
      std::unique_ptr<SingleInstance> guard(new SingleInstance(std::move(lock)));
      guard->listen(to_qstring(socket_path));
      return {Outcome::Primary, std::move(guard), {}};
    }
    if (lock->error() != QLockFile::LockFailedError) {
      return {Outcome::Failed, nullptr, lock_failure_text(lock_path, lock->error())};
    }
    switch (hand_over(to_qstring(socket_path), frame)) {
      case HandOver::Delivered:
        return {Outcome::HandedOver, nullptr, {}};
      case HandOver::NoAnswer:
        return {Outcome::Failed, nullptr,
                "the running instance took no message on " + socket_path.string() + " in time"};
      case HandOver::NoServer:
        break;
    }
    if (timer.elapsed() >= patience.count()) {
      return {Outcome::Failed, nullptr,
              "another instance holds " + lock_path.string() + " but does not answer on " + socket_path.string()};
    }
    QThread::msleep(kRetryPauseMs);
  }
}

std::string SingleInstance::socket_name(std::string_view identifier) { return std::string(identifier) + ".socket"; }

SingleInstance::SingleInstance(std::unique_ptr<QLockFile> lock) : lock_(std::move(lock)) {}

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen(const QString& socket_path) {
  // Only the lock holder gets here, so a socket file present now was left by a dead instance.
  QLocalServer::removeServer(socket_path);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_.listen(socket_path)) {
    std::fprintf(stderr, "[岚舟] single instance: cannot listen on %s: %s\n", socket_path.toLocal8Bit().constData(),
                 server_.errorString().toLocal8Bit().constData());
    return;
  }
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { accept_connections(); });
}

void SingleInstance::accept_connections() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    // The socket belongs to the server; it goes once the peer disconnects or idles too long.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kIdleConnectionMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
    auto received = std::make_shared<std::string>();
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, received] {
      const QByteArray chunk = socket->readAll();
      received->append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
      SecondStart start;
      switch (decode_hand_over(*received, start)) {
        case FrameState::Incomplete:
          return;
        case FrameState::Invalid:
          socket->abort();
          return;
        case FrameState::Complete:
          socket->putChar(kHandOverAck);
          socket->flush();
          socket->disconnectFromServer();
          deliver(std::move(start));
          return;
      }
    });
  }
}

void SingleInstance::deliver(SecondStart start) {
  if (handler_) {
    handler_(std::move(start));
  } else {
    waiting_.push_back(std::move(start));
  }
}

void SingleInstance::set_handler(std::function<void(SecondStart)> handler) {
  handler_ = std::move(handler);
  for (SecondStart& start : std::exchange(waiting_, {})) handler_(std::move(start));
}

}  // namespace tavrin::app
