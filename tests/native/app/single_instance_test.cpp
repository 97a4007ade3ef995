/*
 * Tests SingleInstance::acquire from both sides: a first claim is served by the test thread's
 * event loop, while later starts come from a second thread or from helper processes. The helpers
 * are this same test program, filtered down to one disabled test, told what to do through
 * TAVRIN_SI_CHILD_* variables and answering with "SI:" lines on standard output. A Primary claim
 * carries a guard whose handler receives the later starts. The link tests go on from there to the
 * pending link, which outlives a single test, so they empty it before checking it.
 */
#include "app/single_instance.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/deep_link.h"
#include "app/pending_link.h"
#include "base/paths.h"
#include "support/recording_sink.h"

namespace tavrin::app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The lock and socket files are named after this id. The tests below spell out those file names in
// full, so a change here must be made there too.
constexpr const char* kId = "com.tavrin.toolbox";

// Runs this thread's event loop until `done` holds or the guard time has passed.
bool spin_until(const std::function<bool()>& done, int guard_ms = 15000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    // The condition is checked before the clock, so one that already holds succeeds even with a
    // guard time of 0.
    if (timer.elapsed() > guard_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents returns at once when nothing is pending, so without this pause the loop would
    // keep a core busy.
    QThread::msleep(2);
  }
  return true;
}

// A second start from another thread, while this thread keeps serving the first.
SingleInstance::Claim claim_from_other_thread(const fs::path& folder, const SecondStart& start,
                                              std::chrono::milliseconds patience = 5s) {
  SingleInstance::Claim claim;
  // The thread writes into the local claim by reference. That is sound because wait() below ends
  // the thread before claim is read or leaves scope.
  std::unique_ptr<QThread> thread(
      QThread::create([&] { claim = SingleInstance::acquire(folder, kId, start, patience); }));
  thread->start();
  // Waiting with wait() alone would stop this thread's event loop, and the first instance could
  // not answer the start it is being sent.
  EXPECT_TRUE(spin_until([&] { return thread->isFinished(); }));
  thread->wait();
  return claim;
}

// The link gives the full path of the running program, so a helper starts whatever the working
// directory or argv[0] is.
fs::path own_executable() { return fs::read_symlink("/proc/self/exe"); }

// Starts this test program as a helper process running SingleInstanceChild.DISABLED_Run.
std::unique_ptr<QProcess> start_child(const fs::path& folder, const char* mode, int index, int expected = 0) {
  // start() does not wait, so callers must. The returned pointer owns the process, and destroying
  // a QProcess kills one that still runs, so a test that stops early leaves no helper behind.
  auto process = std::make_unique<QProcess>();
  // setProcessEnvironment replaces the whole environment, hence the copy of the current one as a
  // base.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // The helper runs its one test whichever shard of the tests started it.
  env.remove("GTEST_TOTAL_SHARDS");
  env.remove("GTEST_SHARD_INDEX");
  env.insert("TAVRIN_SI_CHILD_DIR", QString::fromStdString(folder.string()));
  env.insert("TAVRIN_SI_CHILD_MODE", mode);
  env.insert("TAVRIN_SI_CHILD_INDEX", QString::number(index));
  // Read by a helper that becomes primary in any mode but "hold": the number of starts it waits
  // for before it reports.
  env.insert("TAVRIN_SI_CHILD_EXPECT", QString::number(expected));
  process->setProcessEnvironment(env);
  process->start(QString::fromStdString(own_executable().string()),
                 {"--gtest_also_run_disabled_tests", "--gtest_filter=SingleInstanceChild.DISABLED_Run"});
  return process;
}

// Googletest writes to the same output, so only lines with the prefix count: "SI:primary" gives
// "primary". Reading consumes the output, so a second call returns only what came later.
std::vector<std::string> report_lines(QProcess& process) {
  std::vector<std::string> lines;
  for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
    if (line.startsWith("SI:")) lines.push_back(line.mid(3).toStdString());
  }
  return lines;
}

class SingleInstanceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Qt allows one application object per process, so an existing one is used and then app_ stays
    // empty.
    if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
  }
  static void TearDownTestSuite() { app_.reset(); }

  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  fs::path folder() const { return dir_.path().toStdString(); }

  // Googletest builds a new fixture for each test, so no lock or socket is carried over. The
  // folder goes after the test body's locals, and so after any guard in it.
  QTemporaryDir dir_;

 private:
  // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
  static inline int argc_ = 1;
  static inline char arg0_[] = "tavrin_native_tests";
  static inline char* argv_[] = {arg0_, nullptr};
  static inline std::unique_ptr<QCoreApplication> app_;
};

TEST_F(SingleInstanceTest, SecondStartHandsItsCommandLineToTheFirst) {
  auto first = SingleInstance::acquire(folder(), kId, {{"/opt/t/tavrin-toolbox"}, "/home/u"});
  ASSERT_EQ(first.outcome, SingleInstance::Outcome::Primary) << first.error;
  std::vector<SecondStart> received;
  first.guard->set_handler([&](SecondStart start) { received.push_back(std::move(start)); });

  // The relative program name and the spaces in the link and the folder show that the values
  // arrive unsplit and unresolved.
  const SecondStart second{{"./tavrin-toolbox", "tavrin://auth-callback?state=a b"}, "/tmp/some where"};
  const auto claim = claim_from_other_thread(folder(), second);
  EXPECT_EQ(claim.outcome, SingleInstance::Outcome::HandedOver) << claim.error;
  EXPECT_FALSE(claim.guard);

  // The other side's HandedOver does not show that the handler here has run yet, so that is
  // awaited separately.
  ASSERT_TRUE(spin_until([&] { return !received.empty(); }));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].args, second.args);
  EXPECT_EQ(received[0].cwd, second.cwd);

  // The socket is for this user only.
  const auto perms = fs::status(folder() / "com.tavrin.toolbox.socket").permissions();
  // The mask drops the owner's bits: 0700 gives 0, while 0755 would leave 055 and fail.
  EXPECT_EQ(perms & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(SingleInstanceTest, StartsThatArriveBeforeTheHandlerAreKept) {
  auto first = SingleInstance::acquire(folder(), kId, {{"a"}, "/"});
  ASSERT_EQ(first.outcome, SingleInstance::Outcome::Primary) << first.error;
  // Garbage on the socket is dropped without reaching anyone.
  {
    QLocalSocket intruder;
    intruder.connectToServer(QString::fromStdString((folder() / "com.tavrin.toolbox.socket").string()));
    ASSERT_TRUE(intruder.waitForConnected(1000));
    // The size is explicit because the data starts with a zero byte: 4 bytes and then "{x}" make
    // 7. Taken as a C string it would be empty.
    intruder.write(QByteArray("\x00\x00\x00\x03{x}", 7));
    intruder.flush();
    // This side never closes the connection, so reaching the unconnected state means the first
    // instance dropped it.
    ASSERT_TRUE(spin_until([&] { return intruder.state() == QLocalSocket::UnconnectedState; }));
  }
  // Each call returns only after its thread has ended, which fixes the order "one", "two" checked
  // below.
  EXPECT_EQ(claim_from_other_thread(folder(), {{"b", "one"}, "/x"}).outcome, SingleInstance::Outcome::HandedOver);
  EXPECT_EQ(claim_from_other_thread(folder(), {{"b", "two"}, "/y"}).outcome, SingleInstance::Outcome::HandedOver);

  std::vector<std::string> seen;
  first.guard->set_handler([&](SecondStart start) { seen.push_back(start.args.at(1)); });
  // No events are processed after set_handler, so the kept starts must be delivered inside that
  // call, oldest first.
  EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

TEST_F(SingleInstanceTest, LockHeldByALiveProcessWithoutSocketFailsAfterWaiting) {
  // The test process itself holds the lock, so its owner is alive and the lock cannot be dismissed
  // as stale. Nothing listens on the socket.
  QLockFile held(QString::fromStdString((folder() / "com.tavrin.toolbox.lock").string()));
  ASSERT_TRUE(held.tryLock(0));
  const auto claim = claim_from_other_thread(folder(), {{"b"}, "/"}, 300ms);
  EXPECT_EQ(claim.outcome, SingleInstance::Outcome::Failed);
  EXPECT_NE(claim.error.find("does not answer"), std::string::npos) << claim.error;
}

TEST_F(SingleInstanceTest, MissingFolderFails) {
  const auto claim = SingleInstance::acquire(folder() / "gone", kId, {{"a"}, "/"}, 100ms);
  EXPECT_EQ(claim.outcome, SingleInstance::Outcome::Failed);
  EXPECT_NE(claim.error.find("does not exist"), std::string::npos) << claim.error;
}

TEST_F(SingleInstanceTest, LockAndSocketOfAKilledInstanceDoNotBlock) {
  auto child = start_child(folder(), "hold", 0);
  ASSERT_TRUE(child->waitForStarted());
  std::string output;
  ASSERT_TRUE(spin_until([&] {
    // The wait is short so that spin_until can still check its guard time. Output is collected
    // across rounds because the marker may arrive in pieces.
    child->waitForReadyRead(50);
    output += child->readAllStandardOutput().toStdString();
    return output.find("SI:ready") != std::string::npos;
  })) << output;
  // On Unix this is SIGKILL, so the helper runs no cleanup. The two checks below confirm that its
  // files really were left behind.
  child->kill();
  ASSERT_TRUE(child->waitForFinished());
  ASSERT_TRUE(fs::exists(folder() / "com.tavrin.toolbox.lock"));
  ASSERT_TRUE(fs::exists(folder() / "com.tavrin.toolbox.socket"));

  auto claim = SingleInstance::acquire(folder(), kId, {{"a"}, "/"}, 2s);
  ASSERT_EQ(claim.outcome, SingleInstance::Outcome::Primary) << claim.error;
  int received = 0;
  claim.guard->set_handler([&](SecondStart) { ++received; });
  // Being Primary is not enough: the new instance must also be reachable where the dead one's
  // socket was.
  EXPECT_EQ(claim_from_other_thread(folder(), {{"b"}, "/"}).outcome, SingleInstance::Outcome::HandedOver);
  EXPECT_TRUE(spin_until([&] { return received == 1; }));
}

TEST_F(SingleInstanceTest, SimultaneousStartsEndWithExactlyOneInstance) {
  constexpr int kStarts = 4;
  std::vector<std::unique_ptr<QProcess>> children;
  // Nobody knows which helper will win, so all are told to expect 3 starts, and the 3 that lose
  // ignore the number.
  for (int i = 0; i < kStarts; ++i) children.push_back(start_child(folder(), "race", i, kStarts - 1));
  int primaries = 0;
  int handed_over = 0;
  std::string primary_received;
  for (auto& child : children) {
    // 30 s is longer than the 20 s for which the primary helper waits for the others.
    ASSERT_TRUE(child->waitForFinished(30000));
    for (const std::string& line : report_lines(*child)) {
      if (line == "primary") ++primaries;
      if (line == "handed-over") ++handed_over;
      if (line.starts_with("received ")) primary_received = line;
    }
  }
  EXPECT_EQ(primaries, 1);
  EXPECT_EQ(handed_over, kStarts - 1);
  EXPECT_EQ(primary_received, "received " + std::to_string(kStarts - 1));
}

TEST_F(SingleInstanceTest, SecondStartWithOurUrlLeavesItPending) {
  tavrin::testing::RecordingSink events;
  int shown = 0;
  auto first = SingleInstance::acquire(folder(), kId, {{"tt"}, "/"});
  ASSERT_EQ(first.outcome, SingleInstance::Outcome::Primary) << first.error;
  int starts = 0;
  first.guard->set_handler([&](SecondStart start) {
    on_second_instance(events, [&shown] { ++shown; }, start.args, start.cwd);
    ++starts;
  });
  // Empties what an earlier test in this process may have left.
  take_pending_link();

  // ASSERT_EQ returns from this lambda only, so after a failed handover the test itself goes on.
  const auto hand = [&](std::vector<std::string> args) {
    ASSERT_EQ(claim_from_other_thread(folder(), {std::move(args), "/"}).outcome, SingleInstance::Outcome::HandedOver);
  };
  hand({"tt", "TAVRIN://auth-callback?state=a b"});
  ASSERT_TRUE(spin_until([&] { return starts == 1; }));
  // The scheme comes out in lower case and the space as %20. Taking the link also clears it, as
  // the next check shows.
  EXPECT_EQ(take_pending_link(), "tavrin://auth-callback?state=a%20b");
  EXPECT_EQ(take_pending_link(), std::nullopt);

  hand({"tt", "tavrin://auth-callback?state=1", "extra"});
  hand({"tt", "https://example.com/"});
  hand({"tt"});
  // One start from before and three more make 4. All must have been handled before the absence of
  // a link means anything.
  ASSERT_TRUE(spin_until([&] { return starts == 4; }));
  EXPECT_EQ(take_pending_link(), std::nullopt);
  // Every second start brings the main window forward; only the lone link of ours reached the pages.
  EXPECT_EQ(shown, 4);
  ASSERT_EQ(events.events().size(), 1u);
  // The payload is JSON text, so the quotes belong to the expected value.
  EXPECT_EQ(events.events()[0].payload, R"("tavrin://auth-callback?state=a%20b")");
}

TEST(DeepLinkNotification, LastLinkOfOurSchemeStaysPending) {
  tavrin::testing::RecordingSink events;
  take_pending_link();
  on_deep_link(events, R"(["tavrin://a?s=1","https://x.org/","TAVRIN://b?s=2"])");
  EXPECT_EQ(take_pending_link(), "tavrin://b?s=2");
  // One entry that is no URL refuses the whole list, even though the first entry alone would have
  // been accepted.
  on_deep_link(events, R"(["tavrin://a?s=1","not a url"])");
  EXPECT_EQ(take_pending_link(), std::nullopt);
  // Each link of ours went to the pages, in order; the refused notification sent nothing.
  using Event = tavrin::testing::RecordingSink::Event;
  EXPECT_EQ(events.events(), (std::vector<Event>{{"", "tavrin://auth-callback", R"("tavrin://a?s=1")"},
                                                 {"", "tavrin://auth-callback", R"("tavrin://b?s=2")"}}));
}


// The helper process of the tests above; runs only when they start it.
TEST(SingleInstanceChild, DISABLED_Run) {
  const char* dir = std::getenv("TAVRIN_SI_CHILD_DIR");
  // Without the variable nobody started this as a helper, for example when all disabled tests are
  // run by hand.
  if (!dir) GTEST_SKIP();
  const std::string mode = std::getenv("TAVRIN_SI_CHILD_MODE");
  const int expected = std::atoi(std::getenv("TAVRIN_SI_CHILD_EXPECT"));
  int argc = 1;
  char arg0[] = "child";
  char* argv[] = {arg0, nullptr};
  // The filter leaves SingleInstanceTest out of a helper, so its suite setup never creates the
  // application object.
  QCoreApplication app(argc, argv);
  const SecondStart own{{"child", std::getenv("TAVRIN_SI_CHILD_INDEX")}, "/"};
  auto claim = SingleInstance::acquire(dir, kId, own, 10s);
  switch (claim.outcome) {
    case SingleInstance::Outcome::HandedOver:
      std::printf("SI:handed-over\n");
      return;
    case SingleInstance::Outcome::Failed:
      // A failure is only printed, so the parent notices it as a missing "primary" or
      // "handed-over" line.
      std::printf("SI:failed %s\n", claim.error.c_str());
      return;
    case SingleInstance::Outcome::Primary:
      break;
  }
  std::printf("SI:primary\n");
  if (mode == "hold") {
    std::printf("SI:ready\n");
    // Standard output is a pipe here and so is buffered. Unflushed, the marker would not reach the
    // parent, which waits for it before killing this process.
    std::fflush(stdout);
    spin_until([] { return false; }, 60000);  // until killed
    return;
  }
  int received = 0;
  claim.guard->set_handler([&](SecondStart) { ++received; });
  // The result is ignored on purpose of the count: after a timeout the smaller number is still
  // printed and fails the parent's comparison.
  spin_until([&] { return received >= expected; }, 20000);
  std::printf("SI:received %d\n", received);
}

}  // namespace
}  // namespace tavrin::app
