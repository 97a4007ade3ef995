#pragma once
#include <QObject>
#include <QString>
#include <string_view>

#include "platform/clipboard.h"

namespace tavrin::platform::qt {

// Over QClipboard alone, for a display that is not X11 (the test platform): reads, writes and
// change notices all on the GUI thread.
class QtClipboardService final : public QObject, public ClipboardService {
  Q_OBJECT
 public:
  QtClipboardService();
  base::Result<std::string> read_text() override;
  base::Result<base::Done> write_text(std::string_view text) override;
  Subscription subscribe(ChangeHandler on_change) override;

 private:
  Subscribers<std::optional<std::string>> changed_;
};

// The target Linux password managers put on a secret they copy; monitors skip such offers.
inline constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

}  // namespace tavrin::platform::qt
