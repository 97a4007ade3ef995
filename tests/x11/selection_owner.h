#pragma once
// Another program on the clipboard: owns CLIPBOARD from a connection and thread of its own and
// offers a text under the targets it is given (TARGETS and UTF8_STRING unless told otherwise),
// in INCR chunks when asked to, or never answers (a stopped program).
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace tavrin::x11test {

class SelectionOwner {
 public:
  enum class Mode { Answer, Silent };

  // Takes the clipboard at once; `chunk` > 0 sends texts longer than it through INCR. `targets`
  // are the names it offers: "TARGETS" (answered with the list), "UTF8_STRING",
  // "text/plain;charset=utf-8" and "STRING" (answered with the text's bytes), or any other
  // name (listed, never answered with data). Targets it does not offer are refused.
  explicit SelectionOwner(std::string text, Mode mode = Mode::Answer, std::size_t chunk = 0,
                          std::vector<std::string> targets = {"TARGETS", "UTF8_STRING"});
  ~SelectionOwner();  // lets go of the clipboard by disconnecting
  SelectionOwner(const SelectionOwner&) = delete;
  SelectionOwner& operator=(const SelectionOwner&) = delete;

  bool owns() const { return owns_.load(); }
  int requests() const { return requests_.load(); }
  bool sent_incr() const { return sent_incr_.load(); }

 private:
  void run();

  const std::string text_;
  const Mode mode_;
  const std::size_t chunk_;
  const std::vector<std::string> targets_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> owns_{false}, started_{false}, sent_incr_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

}  // namespace tavrin::x11test
