#pragma once
// A small HTTP server on the loopback interface that takes the large arguments of our pages'
// calls. The web channel copies and escapes a call's arguments several times on the GUI
// thread; an upload travels once, is read off the GUI thread and waits under a one-time token
// for the call that names it. Only a request that carries this run's secret is taken.
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QThreadPool>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/result.h"

namespace tavrin::shell {

class PageArguments;

// Uploads larger than this are refused.
inline constexpr std::uint64_t kMaxUploadBytes = std::uint64_t{1} << 30;

class ArgumentUploads final : public QObject {
  Q_OBJECT
 public:
  // Listens on 127.0.0.1 on a free port; what it reads goes to `arguments`. GUI thread.
  ArgumentUploads(std::shared_ptr<PageArguments> arguments, QObject* parent);

  // Where the pages post their arguments (secret included), or empty when the server could not
  // listen: the pages then send every call over the channel.
  QString url() const { return url_; }

  // Reads `body` on a worker thread and hands what it made of it back on the GUI thread.
  void read_off_thread(std::string body, std::function<void(base::Result<std::string>)> done);

 private:
  void take_connection();

  std::shared_ptr<PageArguments> arguments_;
  std::string secret_;
  QTcpServer server_;
  QString url_;
  // Last, so that it is gone first: its end waits for the reads under way, whose results come
  // back through this object.
  QThreadPool readers_;
};

}  // namespace tavrin::shell
