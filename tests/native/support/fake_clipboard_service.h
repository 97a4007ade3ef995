#pragma once
// A clipboard for tests: holds a text, can refuse writes or fail reads, and reports changes like the real one.
#include "platform/clipboard.h"

namespace tavrin::testing {

class FakeClipboardService final : public platform::ClipboardService {
 public:
  std::optional<std::string> text;
  bool excluded = false;      // the offer carries the password manager's hint
  bool refuse_writes = false;
  int writes = 0;

  std::optional<std::string> unreadable;  // the failure every read answers, when set

  base::Result<std::string> read_text() override {
    if (unreadable) return base::Failure{*unreadable};
    if (excluded || !text) return std::string();
    return *text;
  }
  base::Result<base::Done> write_text(std::string_view t) override {
    ++writes;
    if (refuse_writes) return base::Failure{platform::kClipboardNotTaken};
    text = std::string(t);
    excluded = false;
    changed_.notify(platform::changed_text(read_text()));
    return base::Done{};
  }
  platform::Subscription subscribe(ChangeHandler on_change) override { return changed_.add(std::move(on_change)); }

  // Another program copies `t`.
  void external_copy(std::string t, bool password_hint = false) {
    text = std::move(t);
    excluded = password_hint;
    changed_.notify(platform::changed_text(read_text()));
  }

 private:
  platform::Subscribers<std::optional<std::string>> changed_;
};

}  // namespace tavrin::testing
