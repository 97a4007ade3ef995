#include "shell/argument_uploads.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>

#include <QHostAddress>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "base/unique_fd.h"
#include "shell/asset_scheme.h"
#include "shell/page_args.h"
#include "shell/page_bridge_answers.h"
#include "shell/upload_request.h"

namespace tavrin::shell {

namespace {

// A peer that sends nothing for this long is let go: it holds no memory for ever.
constexpr std::chrono::milliseconds kIdle{30'000};
// How often a waiting connection looks whether the program is ending.
constexpr int kWaitSliceMs = 100;
// Connections served at once; more wait for a free one.
constexpr int kMaxConnections = 32;

const char* reason_of(int status) {
  switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    default: return "Service Unavailable";
  }
}

// Blocking reads and writes on one connection's socket, each wait cut short when the program
// ends or the peer stays silent for kIdle.
class Connection {
 public:
  Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {
    // Never blocking, so that every wait goes through wait() and its limits.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  }

  // Up to `size` bytes into `into`; 0 at the end of the stream, -1 on an error, a silent peer
  // or the program's end.
  long receive(char* into, std::size_t size) {
    for (;;) {
      if (stopping_.load(std::memory_order_relaxed)) return -1;
      const ssize_t n = ::recv(fd_.get(), into, size, 0);
      if (n >= 0) return static_cast<long>(n);
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait(POLLIN)) return -1;
    }
  }

  bool send_all(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n >= 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (errno == EINTR) continue;
      if ((errno != EAGAIN && errno != EWOULDBLOCK) || !wait(POLLOUT)) return false;
    }
    return true;
  }

  // The answer, then the end of our side. What the peer still sends is read and dropped until
  // it closes: closing with unread bytes would reset the connection, and the page would see no
  // answer at all.
  void answer(int status, const std::string& text) {
    const std::string origin = std::string(kAssetScheme) + "://" + kAssetHost;
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason_of(status) +
                             "\r\nAccess-Control-Allow-Origin: " + origin +
                             "\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store"
                             "\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(text.size()) + "\r\n\r\n";
    if (!send_all(head) || !send_all(text)) return;
    ::shutdown(fd_.get(), SHUT_WR);
    char drop[65536];
    while (receive(drop, sizeof drop) > 0) {
    }
  }

 private:
  bool wait(short events) {
    const auto until = std::chrono::steady_clock::now() + kIdle;
    while (!stopping_.load(std::memory_order_relaxed)) {
      pollfd p{fd_.get(), events, 0};
      const int ready = ::poll(&p, 1, kWaitSliceMs);
      if (ready > 0) return true;
      if (ready < 0 && errno != EINTR) return false;
      if (std::chrono::steady_clock::now() >= until) return false;
    }
    return false;
  }

  base::UniqueFd fd_;
  const std::atomic<bool>& stopping_;
};

}  // namespace

ArgumentUploads::ArgumentUploads(std::shared_ptr<PageArguments> arguments, QObject* parent)
    : QObject(parent),
      arguments_(std::move(arguments)),
      secret_(one_time_token().value_or("")),
      server_([this](qintptr fd) {
        connections_.start([this, fd] { serve(static_cast<int>(fd)); });
      }) {
  connections_.setMaxThreadCount(kMaxConnections);
  // Without a secret nobody could be told apart from our pages: no server then.
  if (secret_.empty() || !server_.listen(QHostAddress::LocalHost, 0)) return;
  url_ = QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(QString::fromStdString(secret_));
}

ArgumentUploads::~ArgumentUploads() {
  server_.close();
  stopping_ = true;
}

void ArgumentUploads::serve(int fd) {
  Connection connection(fd, stopping_);
  // The head, and whatever of the body came with it.
  std::string head;
  std::optional<std::size_t> offset;
  char chunk[16 * 1024];
  while (!(offset = upload_body_offset(head))) {
    if (head.size() > kMaxUploadHeadBytes) return connection.answer(400, "malformed request");
    const long n = connection.receive(chunk, sizeof chunk);
    if (n <= 0) return;
    head.append(chunk, static_cast<std::size_t>(n));
  }
  const auto parsed = parse_upload_head(std::string_view(head).substr(0, *offset - 4));
  if (const auto* failure = std::get_if<base::Failure>(&parsed)) return connection.answer(400, failure->message);
  const auto& request = std::get<UploadHead>(parsed);
  if (const auto refusal = refuse_upload(request, secret_, kMaxUploadBytes)) {
    return connection.answer(refusal->status, refusal->text);
  }
  // The body goes straight from the socket into its place.
  std::string body(static_cast<std::size_t>(*request.content_length), '\0');
  std::size_t filled = std::min(head.size() - *offset, body.size());
  head.copy(body.data(), filled, *offset);
  head = {};
  while (filled < body.size()) {
    const long n = connection.receive(body.data() + filled, body.size() - filled);
    if (n <= 0) return;
    filled += static_cast<std::size_t>(n);
  }
  auto read = read_page_args_text(std::move(body));
  if (const auto* failure = std::get_if<base::Failure>(&read)) return connection.answer(400, failure->message);
  const auto token = arguments_->put(std::move(std::get<nlohmann::json>(read)));
  if (!token) return connection.answer(400, "the arguments could not be kept");
  connection.answer(200, *token);
}

}  // namespace tavrin::shell
