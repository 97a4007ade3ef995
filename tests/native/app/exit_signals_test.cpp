#include "app/exit_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <vector>

#include "support/widget_app.h"

namespace tavrin::app {
namespace {

class ExitSignalsTest : public testing::WidgetAppTest {};

// Runs the event loop until `count` signals arrived or the guard time has passed.
bool spin_until_count(const std::vector<int>& seen, std::size_t count) {
  QElapsedTimer timer;
  timer.start();
  while (seen.size() < count && timer.elapsed() < 15000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return seen.size() >= count;
}

std::unique_ptr<ExitSignals> installed(std::vector<int>& seen) {
  auto result = ExitSignals::install([&seen](int signal) { seen.push_back(signal); });
  if (auto* error = std::get_if<std::string>(&result)) ADD_FAILURE() << *error;
  auto* signals = std::get_if<std::unique_ptr<ExitSignals>>(&result);
  return signals ? std::move(*signals) : nullptr;
}

TEST_F(ExitSignalsTest, TurnsSigintAndSigtermIntoCallsOnTheEventLoop) {
  std::vector<int> seen;
  const auto signals = installed(seen);
  ASSERT_NE(signals, nullptr);
  // Without the handlers either signal would end this test program.
  std::raise(SIGTERM);
  std::raise(SIGINT);
  // Nothing runs inside the handler: the calls wait for the event loop.
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(spin_until_count(seen, 2));
  EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT}));
  EXPECT_EQ(signal_name(SIGINT), "SIGINT");
  EXPECT_EQ(signal_name(SIGTERM), "SIGTERM");
}

extern "C" void ignore_term(int) {}

TEST_F(ExitSignalsTest, TakesTheSignalsOnceAndGivesTheFormerHandlersBack) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction own {};
  own.sa_handler = ignore_term;
  struct sigaction before_int {}, before_term {};
  ASSERT_EQ(::sigaction(SIGINT, &ignore, &before_int), 0);
  ASSERT_EQ(::sigaction(SIGTERM, &own, &before_term), 0);

  std::vector<int> seen;
  auto first = installed(seen);
  ASSERT_NE(first, nullptr);
  auto second = ExitSignals::install([](int) {});
  EXPECT_TRUE(std::holds_alternative<std::string>(second));
  first.reset();

  struct sigaction now_int {}, now_term {};
  ::sigaction(SIGINT, nullptr, &now_int);
  ::sigaction(SIGTERM, nullptr, &now_term);
  EXPECT_EQ(now_int.sa_handler, SIG_IGN);
  EXPECT_EQ(now_term.sa_handler, &ignore_term);

  // Free again once the first is gone.
  EXPECT_NE(installed(seen), nullptr);
  ::sigaction(SIGINT, &before_int, nullptr);
  ::sigaction(SIGTERM, &before_term, nullptr);
}

}  // namespace
}  // namespace tavrin::app
