#pragma once
// The ball's and the quick panel's world for tests: fake windows on fake monitors, a scripted
// pointer, recorded events and diagnostic lines, ui-state.json in a fresh folder, and threads
// that are kept until the test runs them (inline, on a clock that only moves when they sleep).
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "support/fake_desktop.h"
#include "support/fake_input.h"
#include "support/fake_windows.h"
#include "support/queued_threads.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "windows/satellites.h"

namespace tavrin::testing {

struct SatelliteDesktop {
  TempDir dir;
  FakeWindows windows;
  FakeScreens screens;
  FakeInputSources input;
  RecordingSink events;
  windows::SatelliteState state;
  std::vector<std::string> diag;
  int main_shown = 0;
  QueuedThreads started;
  // The clock every started thread runs on.
  std::chrono::steady_clock::time_point thread_clock{std::chrono::seconds(5000)};

  windows::Desktop desktop{windows,
                           screens,
                           input,
                           events,
                           state,
                           [this] { ++main_shown; },
                           [this] { return dir.path; },
                           [this](std::string_view line) { diag.emplace_back(line); },
                           [this](std::function<void(std::stop_token)> body) { started.push_back(std::move(body)); },
                           [this](std::stop_token) {
                             auto timing = std::make_unique<FakeTiming>();
                             timing->clock = thread_clock;
                             return timing;
                           }};

  // Runs the threads started so far, oldest first, each to its end.
  int run_started() { return run_queued_threads(started); }

  std::vector<std::string> event_texts() const {
    std::vector<std::string> out;
    for (const auto& e : events.events()) out.push_back(e.name + " " + e.payload);
    return out;
  }
};

}  // namespace tavrin::testing
