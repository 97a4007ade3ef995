#pragma once
#include <QObject>

#include "platform/clipboard.h"

namespace tavrin::platform::qt {

// Over QClipboard, which follows X11 ownership changes through XFixes.
class QtClipboardService final : public QObject, public ClipboardService {
  Q_OBJECT
 public:
  QtClipboardService();
  std::optional<std::string> read_text() override;
  bool write_text(std::string_view text) override;
  Subscription subscribe(std::function<void()> on_change) override;

 private:
  Subscribers<> changed_;
};

// The target Linux password managers put on a secret they copy; monitors skip such offers.
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

}  // namespace tavrin::platform::qt
