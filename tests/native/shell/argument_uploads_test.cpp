#include "shell/argument_uploads.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QUrl>
#include <future>
#include <string>

#include "base/unique_fd.h"
#include "shell/page_bridge_answers.h"
#include "support/widget_app.h"

namespace tavrin::shell {
namespace {

using nlohmann::json;

// The server accepts on the GUI thread and serves on its workers: the test's client runs on a
// thread of its own while the test turns the event loop until the client is done.
class ArgumentUploadsTest : public testing::WidgetAppTest {
 protected:
  template <class Fn>
  auto on_client(Fn fn) {
    auto done = std::async(std::launch::async, std::move(fn));
    while (done.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done.get();
  }

  std::shared_ptr<PageArguments> arguments = std::make_shared<PageArguments>();
  std::unique_ptr<ArgumentUploads> uploads = std::make_unique<ArgumentUploads>(arguments, nullptr);
  QUrl url{uploads->url()};
};

base::UniqueFd connect_to(int port) {
  base::UniqueFd fd(::socket(AF_INET, SOCK_STREAM, 0));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return fd;
}

void send_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Everything the server sends until it ends the connection.
std::string read_to_end(int fd) {
  std::string got;
  char chunk[4096];
  for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) got.append(chunk, static_cast<std::size_t>(n));
  return got;
}

std::string body_of(const std::string& answer) { return answer.substr(answer.find("\r\n\r\n") + 4); }

std::string post_head(const std::string& path, std::size_t length) {
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

TEST_F(ArgumentUploadsTest, KeepsAnUploadSentInPiecesUnderTheTokenItAnswers) {
  ASSERT_FALSE(url.isEmpty());
  const std::string text = R"({"path":"/t","data":")" + std::string(300 * 1024, 'x') + R"("})";
  const std::string answer = on_client([&] {
    auto fd = connect_to(url.port());
    // The head alone first, then the body in two parts.
    send_all(fd.get(), post_head(url.path().toStdString(), text.size()));
    send_all(fd.get(), std::string_view(text).substr(0, 1000));
    send_all(fd.get(), std::string_view(text).substr(1000));
    return read_to_end(fd.get());
  });
  ASSERT_EQ(answer.substr(0, 12), "HTTP/1.1 200") << answer.substr(0, 200);
  const auto kept = arguments->take(body_of(answer));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(*kept, json::parse(text));
}

// A refusal comes whole to a peer that is still sending its body: the server reads the rest
// before it lets the connection go.
TEST_F(ArgumentUploadsTest, AnswersRefusalsWholeToAPeerStillSending) {
  struct Case {
    std::string path;
    std::string body;
    std::string status;
  };
  const Case cases[] = {
      {"/" + std::string(32, '0'), std::string(4 * 1024 * 1024, 'x'), "403"},
      {url.path().toStdString(), "{\"a\":", "400"},
      {url.path().toStdString(), "[\"" + std::string(4 * 1024 * 1024, 'x') + "\"]", "400"},
  };
  for (const auto& c : cases) {
    const std::string answer = on_client([&] {
      auto fd = connect_to(url.port());
      send_all(fd.get(), post_head(c.path, c.body.size()) + c.body);
      return read_to_end(fd.get());
    });
    EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 " + c.status) << c.path << " " << answer.substr(0, 200);
    EXPECT_NE(answer.find("Access-Control-Allow-Origin: app://localhost\r\n"), std::string::npos);
  }
  EXPECT_EQ(arguments->waiting(), 0u);
}

// The program's end does not wait for a peer that went silent halfway through its upload.
TEST_F(ArgumentUploadsTest, EndsWithAConnectionLeftHalfway) {
  const std::string path = url.path().toStdString();
  auto halfway = on_client([&] {
    auto fd = connect_to(url.port());
    send_all(fd.get(), post_head(path, 1000) + "{\"a\":");
    // A later upload answered: the server took the connections in the order they came, so a
    // worker now waits on the first.
    auto later = connect_to(url.port());
    send_all(later.get(), post_head(path, 2) + "{}");
    EXPECT_EQ(read_to_end(later.get()).substr(0, 12), "HTTP/1.1 200");
    return fd;
  });
  uploads.reset();
  EXPECT_EQ(read_to_end(halfway.get()), "");
}

}  // namespace
}  // namespace tavrin::shell
