/*
 * Runs the link opener against a shell script placed first on PATH as xdg-open, so a test decides
 * when it ends and with which exit code. The two sides talk through files in a temporary
 * directory: the script writes its argument to "opened", waits for "go" to appear and exits with
 * the number in "code". Outcomes arrive through promises, which lets a test check that none has
 * come while the script still runs. prepare() has to come before each start, as it clears the
 * files of the round before.
 */
#include "shell/link_opener.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "shell/shell.h"
#include "support/core_app.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"

namespace tavrin::shell {
namespace {

namespace fs = std::filesystem;
using Outcome = std::optional<std::string>;

// A wait status holds the exit code in its second byte and a terminating signal in its low seven
// bits, so 3 << 8 is exit code 3 and a bare 9 is signal 9.
TEST(OpenerOutcome, NamesXdgOpensUsualFailures) {
  const struct {
    int status;  // as waitpid gives it
    Outcome failure;
  } cases[] = {
      {0, std::nullopt},
      {3 << 8, "xdg-open found no program to open it (exit code 3)"},
      {4 << 8, "xdg-open could not open it (exit code 4)"},
      {1 << 8, "xdg-open failed (exit code 1)"},
      {9, "xdg-open ended by signal 9"},
  };
  for (const auto& c : cases) EXPECT_EQ(base::error_of(opener_outcome(c.status)), c.failure) << c.status;
}

// An xdg-open on PATH that records its argument, waits until the test lets it go and then
// ends with the exit code written beside it.
class LinkOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = std::getenv("PATH");
    saved_path_ = path ? path : "";
    fs::create_directory(dir.path / "bin");
    testing::write_file(dir.path / "bin" / "xdg-open",
                        "#!/bin/sh\n"
                        "printf '%s\\n' \"$1\" > '" + dir.in("opened") + "'\n"
                        "while [ ! -e '" + dir.in("go") + "' ]; do sleep 0.01; done\n"
                        "exit $(cat '" + dir.in("code") + "')\n");
    // Without the execute bit the script could not be started by name.
    fs::permissions(dir.path / "bin" / "xdg-open", fs::perms(0755));
    ::setenv("PATH", (dir.in("bin") + ":" + saved_path_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", saved_path_.c_str(), 1); }

  // The next xdg-open ends with `code` once let go.
  void prepare(int code) {
    // A "go" left from the last round would let the next script end at once, and an old "opened"
    // would make a test believe it had already started.
    fs::remove(dir.path / "go");
    fs::remove(dir.path / "opened");
    testing::write_file(dir.path / "code", std::to_string(code));
  }

  // Waits (10 s at most) until xdg-open has been started with its URL.
  bool started() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir.path / "opened") && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Looks once more after the loop, so a timeout gives false and a file that came at the last
    // moment still counts.
    return fs::exists(dir.path / "opened");
  }

  // Opens `url` with an opener that ends with `code`; the outcome arrives on the future.
  std::future<Outcome> open(const std::string& url, int code) {
    prepare(code);
    // A std::promise can only be moved; behind a shared pointer it can sit in a callback that may
    // be copied, and it outlives this function.
    auto promise = std::make_shared<std::promise<Outcome>>();
    auto outcome = promise->get_future();
    opener.open(url, [promise](base::Result<base::Done> outcome) { promise->set_value(base::error_of(outcome)); });
    return outcome;
  }

  testing::TempDir dir;
  std::string saved_path_;
  // Declared before the opener, which is built from it, and so destroyed after it.
  base::ChildReaper children;
  LinkOpener opener{children};
};

TEST_F(LinkOpenerTest, AnswersOnceXdgOpenHasEndedWithItsOutcome) {
  const struct {
    int code;
    Outcome failure;
  } cases[] = {
      {0, std::nullopt},
      {3, "xdg-open found no program to open it (exit code 3)"},
      {4, "xdg-open could not open it (exit code 4)"},
  };
  for (const auto& c : cases) {
    // The query holds characters that a shell would act on, such as & and ?, so the recorded
    // argument matches only if the URL is passed on as it stands.
    const std::string url = "https://example.com/sign-in?state=a%20b&next=tavrin://x";
    auto outcome = open(url, c.code);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir.path / "opened") && std::chrono::steady_clock::now() < until) {
      // Polls the outcome instead of calling started(), so an answer that comes too early, such as
      // a failed start, ends the test at once and shows its text.
      ASSERT_NE(outcome.wait_for(std::chrono::milliseconds(5)), std::future_status::ready) << outcome.get().value_or("");
    }
    ASSERT_TRUE(fs::exists(dir.path / "opened")) << c.code;
    // Still running: it cannot have answered yet.
    EXPECT_NE(outcome.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // From here on the script can end, so the answer awaited next carries its exit code.
    testing::write_file(dir.path / "go", "");
    ASSERT_EQ(outcome.wait_for(std::chrono::seconds(20)), std::future_status::ready) << c.code;
    EXPECT_EQ(outcome.get(), c.failure) << c.code;
    EXPECT_EQ(testing::read_file(dir.path / "opened"), url + "\n");
  }
}

TEST_F(LinkOpenerTest, RefusesOtherSchemesAndReportsAnOpenerThatCannotStart) {
  auto refused = open("file:///etc/passwd", 0);
  // A wait of zero is enough because the refusal is answered before open() returns; the missing
  // "opened" file shows that the script never ran.
  ASSERT_EQ(refused.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(refused.get(), "not allowed to open file:///etc/passwd: only mailto:, tel:, http: and https: URLs");
  EXPECT_FALSE(fs::exists(dir.path / "opened"));

  fs::remove(dir.path / "bin" / "xdg-open");
  ::setenv("PATH", dir.in("bin").c_str(), 1);
  auto missing = open("https://example.com/", 0);
  ASSERT_EQ(missing.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_EQ(missing.get(), "could not start xdg-open: No such file or directory");
}

// The page's call through the shell's command table answers with the opener's outcome, and not
// before xdg-open has ended.
TEST_F(LinkOpenerTest, TheShellAnswersAPagesOpenUrlOnceXdgOpenHasEnded) {
  testing::CoreApp app_object;
  testing::FakeScreens screens;
  testing::FakeWindowHints hints;
  Shell shell{screens, hints, children};
  // Success reaches the page as ok with the text null, and a failure as not ok with the opener's
  // message.
  for (const auto& [code, answer] : {std::pair{0, std::string("null")},
                                     std::pair{4, std::string("xdg-open could not open it (exit code 4)")}}) {
    prepare(code);
    auto promise = std::make_shared<std::promise<std::pair<bool, std::string>>>();
    auto answered = promise->get_future();
    shell.route({"ring", "opener|open_url", {{"url", "https://example.com/a"}},
                 bridge::Responder([promise](bool ok, std::string payload) { promise->set_value({ok, payload}); })});
    ASSERT_TRUE(started()) << code;
    EXPECT_NE(answered.wait_for(std::chrono::seconds(0)), std::future_status::ready) << code;
    testing::write_file(dir.path / "go", "");
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready) << code;
    EXPECT_EQ(answered.get(), std::pair(code == 0, answer));
    EXPECT_EQ(testing::read_file(dir.path / "opened"), "https://example.com/a\n");
  }
}

}  // namespace
}  // namespace tavrin::shell
