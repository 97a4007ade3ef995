#pragma once
// A clipboard for tests: holds a text, can refuse writes, and reports changes like the real one.
#include "desktop/clipboard_service.h"

namespace tavrin::desktop {

class FakeClipboardService final : public ClipboardService {
 public:
  std::optional<std::string> text;
  bool excluded = false;      // the offer carries the password manager's hint
  bool refuse_writes = false;
  int writes = 0;

  std::optional<std::string> read_text() override {
    if (excluded || !text || text->empty()) return std::nullopt;
    return text;
  }
  bool write_text(std::string_view t) override {
    ++writes;
    if (refuse_writes) return false;
    text = std::string(t);
    excluded = false;
    if (handler_) handler_();
    return true;
  }
  void set_change_handler(std::function<void()> handler) override { handler_ = std::move(handler); }

  // Another program copies `t`.
  void external_copy(std::string t, bool password_hint = false) {
    text = std::move(t);
    excluded = password_hint;
    if (handler_) handler_();
  }

 private:
  std::function<void()> handler_;
};

}  // namespace tavrin::desktop
