// The picker's runs on a fake clock with scripted pointer, keys and screen: previews, picks,
// Escape, and the commands that start and stop it racing the thread.
#include "picker/picker_commands.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "bridge/task_runtime.h"
#include "picker/picker_loop.h"
#include "support/commands.h"
#include "support/fake_input.h"
#include "support/fake_pixels.h"
#include "support/queued_threads.h"
#include "support/recording_sink.h"

namespace tavrin::picker {
namespace {

using platform::PointerState;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::uint32_t kEscape = 0xFF1B;

// The world during one tick of the picker thread; `action` runs as the tick begins, as if the
// event-loop thread ran a command just then.
struct Tick {
  std::optional<PointerState> pointer;  // nullopt: the pointer cannot be read
  bool escape = false;
  std::function<void()> action;
};

Tick at(int x, int y) { return {PointerState{{x, y}, false, false}, false, {}}; }
Tick pressed_at(int x, int y) { return {PointerState{{x, y}, true, false}, false, {}}; }
Tick right_pressed_at(int x, int y) { return {PointerState{{x, y}, false, true}, false, {}}; }
Tick unreadable() { return {std::nullopt, false, {}}; }
Tick with_escape(Tick t) {
  t.escape = true;
  return t;
}
Tick then(Tick t, std::function<void()> action) {
  t.action = std::move(action);
  return t;
}

// The picker's world: its commands over fake input, screen and clock, with its threads kept
// until `run` runs them.
struct PickerWorld {
  testing::FakeInputSources input;
  testing::FakePixelSamplers pixels;
  testing::RecordingSink events;
  PickerState state;
  tavrin::testing::QueuedThreads started;
  std::vector<Tick> ticks;
  std::size_t tick = 0;
  Host host{state,
            input,
            pixels,
            events,
            [this](std::function<void(std::stop_token)> body) { started.push_back(std::move(body)); },
            [this](std::stop_token) {
              auto timing = std::make_unique<testing::FakeTiming>();
              timing->on_sleep = [this](testing::FakeTiming&) { return next_tick(); };
              return timing;
            }};
  std::vector<bridge::CommandSpec> table = commands(host);
  bridge::TaskRuntime tasks;

  std::string call(std::string name, nlohmann::json args = nlohmann::json::object()) {
    return testing::run_command(table, tasks, std::move(name), std::move(args)).payload;
  }

  void apply(const Tick& t) {
    input.shared->last = t.pointer;
    input.shared->keys[kEscape] = t.escape;
    if (t.action) t.action();
  }
  // Each sleep moves to the next tick; past the last one the thread is told to stop.
  bool next_tick() {
    if (++tick >= ticks.size()) return false;
    apply(ticks[tick]);
    return true;
  }

  // Sets the world of tick 0 and runs the threads started so far (oldest first, each to its
  // end) over `script`; answers how many threads ran.
  int run(std::vector<Tick> script) {
    ticks = std::move(script);
    tick = 0;
    apply(ticks[0]);
    return tavrin::testing::run_queued_threads(started);
  }

  std::vector<std::string> texts(bool with_previews = true) const {
    std::vector<std::string> out;
    for (const auto& e : events.events()) {
      if (!with_previews && e.name == "picker://preview") continue;
      out.push_back(e.name + " " + e.payload);
    }
    return out;
  }
};

struct PickerTest : ::testing::Test, PickerWorld {};

// An event with the fake screen's colour at (x, y).
std::string sampled(const char* name, int x, int y) {
  return std::string(name) + R"( {"r":16,"g":32,"b":48,"hex":"#102030","x":)" + std::to_string(x) +
         ",\"y\":" + std::to_string(y) + "}";
}

TEST_F(PickerTest, PreviewsComeAtMostEvery60MsAndTheScreenIsReadOnlyForThemAndThePick) {
  call("picker_start");
  // The pointer moves one pixel a tick (x = 100 + tick); the press comes at tick 10.
  std::vector<Tick> script;
  for (int i = 0; i <= 10; ++i) script.push_back(at(100 + i, 50));
  script[10] = pressed_at(110, 50);
  EXPECT_EQ(run(script), 1);
  // 16 ms ticks: 64 ms is the first tick at least 60 ms after the start, then 128 ms.
  EXPECT_THAT(texts(), ElementsAre(sampled("picker://preview", 104, 50), sampled("picker://preview", 108, 50),
                                   sampled("picker://picked", 110, 50)));
  EXPECT_EQ(pixels.samples(), 3);
  EXPECT_FALSE(state.active());
  EXPECT_EQ(tick, 10u) << "the thread ends at the pick";

  // A long run without a press: one preview every fourth tick, one screen read each.
  call("picker_start");
  std::vector<Tick> still;
  for (int i = 0; i < 200; ++i) still.push_back(at(i, 7));
  run(still);
  std::vector<int> xs;
  for (const auto& e : events.events()) {
    if (e.name == "picker://preview") xs.push_back(nlohmann::json::parse(e.payload)["x"]);
  }
  ASSERT_EQ(xs.size(), 2u + 49u);
  for (std::size_t i = 3; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], 4) << "previews at ticks " << xs[i - 1] << ", " << xs[i];
  EXPECT_EQ(pixels.samples(), 3 + 49);
}

TEST_F(PickerTest, APreviewIsSentOnlyWhenItsPlaceOrColourChanged) {
  // Previews fall due at ticks 4, 8, 12, ... The pointer rests at (5, 5) until tick 13, the
  // colour there changes at tick 10; it rests at (6, 5) from tick 14. At tick 22 a stop and a
  // start make a new run of the same thread, whose first preview is sent although the last
  // run's was the same.
  call("picker_start");
  std::vector<Tick> script;
  for (int i = 0; i < 30; ++i) script.push_back(i < 14 ? at(5, 5) : at(6, 5));
  script[10] = then(at(5, 5), [this] {
    std::lock_guard lock(pixels.world->mutex);
    pixels.world->colors[{5, 5}] = {255, 0, 0};
  });
  script[22] = then(at(6, 5), [this] {
    call("picker_stop");
    call("picker_start");
  });
  EXPECT_EQ(run(script), 1);
  EXPECT_THAT(texts(), ElementsAre(sampled("picker://preview", 5, 5),
                                   R"(picker://preview {"r":255,"g":0,"b":0,"hex":"#FF0000","x":5,"y":5})",
                                   sampled("picker://preview", 6, 5), "picker://cancelled null",
                                   sampled("picker://preview", 6, 5)));
  EXPECT_EQ(pixels.samples(), 6) << "the screen is still read for every preview that falls due";
}

TEST_F(PickerTest, OnlyANewLeftPressWhoseSampleSucceedsPicks) {
  struct Case {
    const char* what;
    std::vector<Tick> script;
    std::function<void(PickerWorld&)> setup;
    std::string picked;  // empty: none
  };
  const Case cases[] = {
      {"a press held when picking starts does not pick; the first press after its release does",
       {pressed_at(1, 1), pressed_at(2, 1), at(3, 1), pressed_at(4, 1)}, nullptr, sampled("picker://picked", 4, 1)},
      {"the right button does not pick", {at(1, 1), right_pressed_at(5, 5), at(1, 1)}, nullptr, ""},
      {"a press whose sample fails leaves picking on; the next press picks",
       {at(1, 1), pressed_at(2, 2), pressed_at(2, 2), at(2, 2), pressed_at(3, 3)},
       [](PickerWorld& t) {
         t.pixels.world->on_sample = [&t](platform::Point p) {
           std::lock_guard lock(t.pixels.world->mutex);
           t.pixels.world->failing = p.x == 2;
         };
       },
       sampled("picker://picked", 3, 3)},
      {"a tick whose pointer cannot be read is no release", {pressed_at(1, 1), unreadable(), pressed_at(9, 9)},
       nullptr, ""},
      {"nor a press: the next press after a release still picks", {at(1, 1), unreadable(), pressed_at(9, 9)},
       nullptr, sampled("picker://picked", 9, 9)},
  };
  for (const auto& c : cases) {
    PickerWorld t;
    if (c.setup) c.setup(t);
    t.call("picker_start");
    t.run(c.script);
    EXPECT_EQ(t.texts(false), c.picked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.picked})
        << c.what;
    EXPECT_EQ(t.state.active(), false) << c.what << ": the run ended (by the pick or the end of the script)";
  }
}

TEST_F(PickerTest, ExactlyOneOfStopEscapeOrPickEndsARunAndEmits) {
  struct Case {
    const char* what;
    std::function<std::vector<Tick>(PickerWorld&)> script;
    std::vector<std::string> events;
  };
  const std::string cancelled = "picker://cancelled null";
  const Case cases[] = {
      {"Escape", [](PickerWorld&) { return std::vector<Tick>{at(1, 1), at(1, 1), with_escape(at(1, 1))}; },
       {cancelled}},
      {"picker_stop",
       [](PickerWorld& t) {
         return std::vector<Tick>{at(1, 1), at(1, 1), then(at(1, 1), [&t] { t.call("picker_stop"); })};
       },
       {cancelled}},
      {"Escape and a press in the same tick: Escape",
       [](PickerWorld&) { return std::vector<Tick>{at(1, 1), with_escape(pressed_at(1, 1))}; }, {cancelled}},
      {"Escape held while picker_stop comes first",
       [](PickerWorld& t) {
         return std::vector<Tick>{at(1, 1), then(with_escape(at(1, 1)), [&t] { t.call("picker_stop"); })};
       },
       {cancelled}},
      {"picker_stop while the press is being sampled: the stop wins, no pick",
       [](PickerWorld& t) {
         t.pixels.world->on_sample = [&t](platform::Point) { t.call("picker_stop"); };
         return std::vector<Tick>{at(1, 1), pressed_at(6, 6)};
       },
       {cancelled}},
      {"picker_stop right after the pick emits nothing",
       [](PickerWorld& t) {
         return std::vector<Tick>{at(1, 1), pressed_at(6, 6), then(pressed_at(6, 6), [&t] { t.call("picker_stop"); })};
       },
       {sampled("picker://picked", 6, 6)}},
  };
  for (const auto& c : cases) {
    PickerWorld t;
    t.call("picker_start");
    auto script = c.script(t);
    const std::size_t last = script.size() - 1;
    t.run(std::move(script));
    // A stop after the thread ended is answered too, and changes nothing.
    EXPECT_EQ(t.call("picker_stop"), "null");
    EXPECT_EQ(t.texts(false), c.events) << c.what;
    EXPECT_FALSE(t.state.active()) << c.what;
    EXPECT_LE(t.tick, last) << c.what << ": the thread ended by itself";
  }
}

TEST_F(PickerTest, TwoStartsMakeOneThreadAndAStopWhileIdleSendsNothing) {
  EXPECT_EQ(call("picker_stop"), "null");
  EXPECT_THAT(texts(), IsEmpty());
  EXPECT_EQ(call("picker_start"), "null");
  EXPECT_EQ(call("picker_start"), "null");
  EXPECT_EQ(started.size(), 1u);
  EXPECT_TRUE(state.active());
  EXPECT_EQ(call("picker_stop"), "null");
  EXPECT_EQ(call("picker_stop"), "null");
  EXPECT_THAT(texts(), ElementsAre("picker://cancelled null"));
  // The thread that starts after the stop finds nothing to do and ends without an event.
  EXPECT_EQ(run({at(1, 1), at(1, 1)}), 1);
  EXPECT_EQ(tick, 0u);
  EXPECT_EQ(input.opened, 1);
  // A start after that thread ended starts a new one.
  call("picker_start");
  EXPECT_EQ(started.size(), 1u);
}

TEST_F(PickerTest, AStopFollowedAtOnceByAStartKeepsOneThreadWhichRunsTheNewRun) {
  // While the thread runs: the stop ends the first run, the start's run goes to the same thread;
  // the press held at that moment does not pick, the next one does.
  call("picker_start");
  const auto stop_then_start = [this] {
    call("picker_stop");
    call("picker_start");
  };
  EXPECT_EQ(run({at(1, 1), at(1, 1), then(pressed_at(2, 2), stop_then_start), pressed_at(2, 2), at(2, 2),
                 pressed_at(3, 3), at(3, 3)}),
            1);
  EXPECT_THAT(texts(false), ElementsAre("picker://cancelled null", sampled("picker://picked", 3, 3)));
  EXPECT_EQ(tick, 5u);
  EXPECT_FALSE(state.active());

  // Before the thread ever ran: still one thread, and it runs the second run.
  call("picker_start");
  call("picker_stop");
  call("picker_start");
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(run({at(1, 1), pressed_at(4, 4)}), 1);
  EXPECT_THAT(texts(false), ElementsAre("picker://cancelled null", sampled("picker://picked", 3, 3),
                                        "picker://cancelled null", sampled("picker://picked", 4, 4)));
}

TEST_F(PickerTest, ReadPixelAnswersTheSampleOrNull) {
  pixels.world->colors[{-5, 7}] = {1, 2, 255};
  EXPECT_EQ(call("picker_read_pixel", {{"x", -5}, {"y", 7}}), R"({"r":1,"g":2,"b":255,"hex":"#0102FF","x":-5,"y":7})");
  pixels.world->failing = true;
  EXPECT_EQ(call("picker_read_pixel", {{"x", 1}, {"y", 1}}), "null");
  EXPECT_EQ(call("picker_read_pixel", {{"x", 1}}), "command picker_read_pixel missing required key y");
  EXPECT_EQ(call("picker_read_pixel", {{"x", 1.5}, {"y", 1}}).rfind("invalid args `x` for command `picker_read_pixel`: ", 0), 0u);
}

// Real threads: the commands hammered from this thread while picker threads run, press and see
// Escape. Every run ends exactly once, and once a picker thread has started to read the
// pointer, no thread started before it reads it again.
TEST(PickerThreads, RacingStartsStopsPicksAndEscapesEndEveryRunOnceWithOneThreadAtATime) {
  struct Readers {
    std::atomic<unsigned> opened{0}, newest{0}, reads{0}, stale{0};
  };
  struct Input final : platform::InputSource {
    Readers& readers;
    unsigned number;
    Input(Readers& r, unsigned n) : readers(r), number(n) {}
    std::optional<PointerState> pointer() override {
      unsigned newest = readers.newest.load();
      while (newest < number && !readers.newest.compare_exchange_weak(newest, number)) {
      }
      if (newest > number) ++readers.stale;
      const unsigned k = readers.reads.fetch_add(1);
      return PointerState{{static_cast<int>(k % 100), 0}, (k / 3) % 2 == 1, false};
    }
    std::optional<bool> key_down(std::uint32_t) override { return readers.reads.load() % 53 == 0; }
  };
  struct Inputs final : platform::InputSources {
    Readers readers;
    std::unique_ptr<platform::InputSource> open() override {
      return std::make_unique<Input>(readers, readers.opened.fetch_add(1) + 1);
    }
  };
  struct Quick final : base::Timing {
    std::stop_token stop;
    explicit Quick(std::stop_token s) : stop(std::move(s)) {}
    Clock::time_point now() override { return Clock::now(); }
    bool sleep(std::chrono::milliseconds) override {
      std::this_thread::yield();
      return !stop.stop_requested();
    }
  };
  Inputs inputs;
  testing::FakePixelSamplers pixels;
  testing::RecordingSink events;
  PickerState state;
  std::vector<std::shared_future<void>> done;
  std::vector<std::jthread> threads;
  Host host{state, inputs, pixels, events,
            [&](std::function<void(std::stop_token)> body) {
              auto finished = std::make_shared<std::promise<void>>();
              done.push_back(finished->get_future().share());
              threads.emplace_back([body = std::move(body), finished](std::stop_token stop) {
                body(stop);
                finished->set_value();
              });
            },
            [](std::stop_token stop) { return std::make_unique<Quick>(std::move(stop)); }};

  const auto picks = [&events] {
    int n = 0;
    for (const auto& e : events.events()) n += e.name == "picker://picked";
    return n;
  };
  // At least 3000 rounds, and on until the picker threads have picked and been replaced a few
  // times (a loaded machine may give them little time); 60 s bound a failing run.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  int runs = 0;
  for (int i = 0;; ++i) {
    if (start_picker(host) != PickerState::Begin::AlreadyActive) ++runs;
    if (i % 3 != 0) std::this_thread::yield();
    if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (i % 2 == 0) stop_picker(host);
    if (i >= 3000 && i % 100 == 0) {
      if ((picks() >= 10 && inputs.readers.opened.load() >= 3) || std::chrono::steady_clock::now() > give_up) break;
    }
  }
  stop_picker(host);
  for (const auto& one : done) {
    ASSERT_EQ(one.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "a picker thread never ended";
  }
  threads.clear();

  int ends = 0, picked = 0;
  for (const auto& e : events.events()) {
    if (e.name == "picker://cancelled" || e.name == "picker://picked") ++ends;
    picked += e.name == "picker://picked";
  }
  EXPECT_EQ(ends, runs);
  EXPECT_GT(picked, 0) << "the thread never got to pick: the race was not exercised";
  EXPECT_GT(inputs.readers.opened.load(), 1u) << "only one thread ever ran: the race was not exercised";
  EXPECT_EQ(inputs.readers.stale.load(), 0u) << "a picker thread read the pointer after a newer one had started";
}

}  // namespace
}  // namespace tavrin::picker
