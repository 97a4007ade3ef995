#pragma once
// A small HTTP server on the loopback interface that takes the large arguments of our pages'
// calls. The web channel copies and escapes a call's arguments several times on the GUI
// thread; an upload travels once, is read and parsed off the GUI thread and waits under a
// one-time token for the call that names it. Only a request that carries this run's secret is
// taken.
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QThreadPool>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavrin::shell {

class PageArguments;

// Uploads larger than this are refused.
inline constexpr std::uint64_t kMaxUploadBytes = std::uint64_t{1} << 30;

class ArgumentUploads final : public QObject {
  Q_OBJECT
 public:
  // Listens on 127.0.0.1 on a free port; what it reads goes to `arguments`. GUI thread.
  ArgumentUploads(std::shared_ptr<PageArguments> arguments, QObject* parent);
  // Lets go of the connections under way and waits for their workers.
  ~ArgumentUploads() override;

  // Where the pages post their arguments (secret included), or empty when the server could not
  // listen: the pages then send every call over the channel.
  QString url() const { return url_; }

 private:
  // Hands each accepted connection, as its descriptor, to `take`.
  class Server final : public QTcpServer {
   public:
    explicit Server(std::function<void(qintptr)> take) : take_(std::move(take)) {}

   protected:
    void incomingConnection(qintptr descriptor) override { take_(descriptor); }

   private:
    std::function<void(qintptr)> take_;
  };

  // One request on one connection, on a worker: its head, its body, one answer and the end.
  void serve(int fd);

  std::shared_ptr<PageArguments> arguments_;
  std::string secret_;
  std::atomic<bool> stopping_{false};
  Server server_;
  QString url_;
  // Last, so that it is gone first: its end waits for the connections under way.
  QThreadPool connections_;
};

}  // namespace tavrin::shell
