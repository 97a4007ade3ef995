/*
 * Stands in for the app's windows in tests: a fake window answers questions from public fields
 * that the test sets, and logs each request made of it in call order. A request changes a field
 * only while that field holds a value, so an emptied optional stays empty whatever is asked. The
 * registry finds windows by label and hands out shared ownership of the same object the test
 * changes, so test and tested code see one state.
 */
#pragma once
// Windows for tests: each keeps its geometry as set, and records what was done to it.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/window_geometry.h"
#include "platform/windows.h"

namespace tavrin::testing {

class FakeWindow final : public platform::Window {
 public:
  std::optional<platform::Point> position = platform::Point{};
  std::optional<platform::Size> size = platform::Size{};
  std::optional<bool> visible = false;
  double scale = 1.0;  // of the monitor it is on, for logical sizes
  std::vector<std::string> calls;  // "show", "show-no-activate", "show-for-input t", "show-for-latest-input",
                                   // "hide", "move x,y", "size w,h", ...

  std::optional<platform::Point> outer_position() const override { return position; }
  std::optional<platform::Size> outer_size() const override { return size; }
  std::optional<bool> is_visible() const override { return visible; }
  void set_position(platform::Point p) override {
    calls.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
    if (position) position = p;
  }
  // The log gets the rounded logical size and the field the physical one, so they can differ when
  // scale is not 1.0. std::lround takes halves away from zero: a width of 99.5 is logged as 100.
  void set_logical_size(double w, double h) override {
    const int lw = static_cast<int>(std::lround(w)), lh = static_cast<int>(std::lround(h));
    calls.push_back("size " + std::to_string(lw) + "," + std::to_string(lh));
    if (size) size = platform::Size{platform::physical_length(lw, scale), platform::physical_length(lh, scale)};
  }
  void show(platform::Activation a) override {
    calls.push_back(a == platform::Activation::Activate ? "show" : "show-no-activate");
    if (visible) visible = true;
  }
  void hide() override {
    calls.push_back("hide");
    if (visible) visible = false;
  }
  void unminimize() override { calls.push_back("unminimize"); }
  void focus() override { calls.push_back("focus"); }
  void show_for_input(std::uint32_t user_time) override {
    calls.push_back("show-for-input " + std::to_string(user_time));
    if (visible) visible = true;
  }
  void show_for_latest_input() override {
    calls.push_back("show-for-latest-input");
    if (visible) visible = true;
  }
};

class FakeWindows final : public platform::Windows {
 public:
  std::map<std::string, std::shared_ptr<FakeWindow>, std::less<>> windows;

  // Adding a label again puts a new window in its place. Pointers obtained earlier keep the old
  // window alive, but a reference from the earlier call does not.
  FakeWindow& add(const std::string& label) {
    auto& w = windows[label];
    w = std::make_shared<FakeWindow>();
    return *w;
  }
  // The map's std::less<> lets find take the string_view without building a string. An unknown
  // label gives null.
  std::shared_ptr<platform::Window> window(std::string_view label) const override {
    const auto it = windows.find(label);
    return it == windows.end() ? nullptr : it->second;
  }
};

}  // namespace tavrin::testing
