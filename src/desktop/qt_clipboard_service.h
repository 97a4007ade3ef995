#pragma once
#include <QObject>

#include "desktop/clipboard_service.h"

namespace tavrin::desktop {

// Over QClipboard, which follows X11 ownership changes through XFixes.
class QtClipboardService final : public QObject, public ClipboardService {
  Q_OBJECT
 public:
  QtClipboardService();
  std::optional<std::string> read_text() override;
  bool write_text(std::string_view text) override;
  void set_change_handler(std::function<void()> handler) override;

 private:
  std::function<void()> handler_;
};

// The target Linux password managers put on a secret they copy; monitors skip such offers.
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

}  // namespace tavrin::desktop
