#pragma once
// The shell's windows by label, for code on any thread.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/windows.h"

namespace tavrin::shell {

class WindowRegistry final : public platform::Windows {
 public:
  std::shared_ptr<platform::Window> window(std::string_view label) const override;

  // GUI thread: a window was built, or all of them went (the main window is built anew).
  void add(std::string label, std::shared_ptr<platform::Window> window);
  void clear();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<platform::Window>, std::less<>> windows_;
};

}  // namespace tavrin::shell
