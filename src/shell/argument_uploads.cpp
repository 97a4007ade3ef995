#include "shell/argument_uploads.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <utility>

#include "shell/asset_scheme.h"
#include "shell/page_args.h"
#include "shell/page_bridge_answers.h"
#include "shell/upload_request.h"

namespace tavrin::shell {

namespace {

// A peer that sends nothing for this long is let go: it holds no memory for ever.
constexpr int kIdleMs = 30'000;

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

// One request on one connection: its head, its body, then one answer and the end.
class UploadConnection final : public QObject {
 public:
  UploadConnection(QTcpSocket* socket, std::string_view secret, ArgumentUploads& uploads)
      : QObject(&uploads), socket_(socket), secret_(secret), uploads_(uploads) {
    socket_->setParent(this);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { read(); });
    connect(socket_, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    idle_.setSingleShot(true);
    connect(&idle_, &QTimer::timeout, this, [this] { socket_->abort(); deleteLater(); });
    idle_.start(kIdleMs);
    read();
  }

 private:
  void read() {
    if (answered_) return;
    idle_.start(kIdleMs);
    if (!body_offset_) {
      head_ += socket_->readAll().toStdString();
      const auto offset = upload_body_offset(head_);
      if (!offset) {
        if (head_.size() > kMaxUploadHeadBytes) answer(400, "malformed request");
        return;
      }
      if (!begin_body(*offset)) return;
    }
    const qint64 wanted = static_cast<qint64>(body_.size() - filled_);
    const qint64 n = socket_->read(body_.data() + filled_, wanted);
    if (n > 0) filled_ += static_cast<std::size_t>(n);
    if (filled_ == body_.size()) finish();
  }

  // Checks the head and moves what came after it into the body; false when it was answered.
  bool begin_body(std::size_t offset) {
    const auto head = parse_upload_head(std::string_view(head_).substr(0, offset - 4));
    if (const auto* failure = std::get_if<base::Failure>(&head)) {
      answer(400, failure->message);
      return false;
    }
    const auto& parsed = std::get<UploadHead>(head);
    if (const auto refusal = refuse_upload(parsed, secret_, kMaxUploadBytes)) {
      answer(refusal->status, refusal->text);
      return false;
    }
    body_offset_ = offset;
    body_.resize(static_cast<std::size_t>(*parsed.content_length));
    const std::size_t early = std::min(head_.size() - offset, body_.size());
    head_.copy(body_.data(), early, offset);
    filled_ = early;
    head_.clear();
    head_.shrink_to_fit();
    return true;
  }

  void finish() {
    answered_ = true;
    idle_.stop();
    QPointer<UploadConnection> self(this);
    uploads_.read_off_thread(std::exchange(body_, {}), [self](base::Result<std::string> token) {
      if (!self) return;
      if (const auto* failure = std::get_if<base::Failure>(&token)) self->reply(400, failure->message);
      else self->reply(200, std::get<std::string>(token));
    });
  }

  void answer(int status, const std::string& text) {
    answered_ = true;
    reply(status, text);
  }

  void reply(int status, const std::string& text) {
    idle_.stop();
    const std::string origin = std::string(kAssetScheme) + "://" + kAssetHost;
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason_of(status) +
                             "\r\nAccess-Control-Allow-Origin: " + origin +
                             "\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store"
                             "\r\nConnection: close\r\nContent-Length: " +
                             std::to_string(text.size()) + "\r\n\r\n";
    socket_->write(head.data(), static_cast<qint64>(head.size()));
    socket_->write(text.data(), static_cast<qint64>(text.size()));
    socket_->disconnectFromHost();
    if (socket_->state() == QAbstractSocket::UnconnectedState) deleteLater();
  }

  QTcpSocket* socket_;
  std::string secret_;
  ArgumentUploads& uploads_;
  QTimer idle_;
  std::string head_;
  std::optional<std::size_t> body_offset_;
  std::string body_;
  std::size_t filled_ = 0;
  bool answered_ = false;
};

}  // namespace

ArgumentUploads::ArgumentUploads(std::shared_ptr<PageArguments> arguments, QObject* parent)
    : QObject(parent), arguments_(std::move(arguments)), secret_(one_time_token().value_or("")) {
  connect(&server_, &QTcpServer::newConnection, this, [this] { take_connection(); });
  // Without a secret nobody could be told apart from our pages: no server then.
  if (secret_.empty() || !server_.listen(QHostAddress::LocalHost, 0)) return;
  url_ = QStringLiteral("http://127.0.0.1:%1/%2").arg(server_.serverPort()).arg(QString::fromStdString(secret_));
}

void ArgumentUploads::take_connection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) new UploadConnection(socket, secret_, *this);
}

void ArgumentUploads::read_off_thread(std::string body, std::function<void(base::Result<std::string>)> done) {
  readers_.start([this, body = std::move(body), done = std::move(done)]() mutable {
    auto read = read_page_args_text(body);
    body = {};
    base::Result<std::string> token = base::Failure{"the arguments could not be kept"};
    if (const auto* failure = std::get_if<base::Failure>(&read)) {
      token = *failure;
    } else if (auto kept = arguments_->put(std::move(std::get<nlohmann::json>(read)))) {
      token = std::move(*kept);
    }
    QMetaObject::invokeMethod(
        this, [done = std::move(done), token = std::move(token)]() mutable { done(std::move(token)); },
        Qt::QueuedConnection);
  });
}

}  // namespace tavrin::shell
