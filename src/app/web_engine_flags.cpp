#include "app/web_engine_flags.h"

#include <vector>

namespace tavrin::app {
namespace {

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t\n", at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\n", start);
    if (end == std::string_view::npos) end = text.size();
    found.push_back(text.substr(start, end - start));
    at = end;
  }
  return found;
}

// Whether the flags hold the switch, alone or with a value.
bool has_switch(const std::vector<std::string_view>& flags, std::string_view name) {
  for (std::string_view flag : flags) {
    if (flag == name || (flag.size() > name.size() && flag.substr(0, name.size()) == name && flag[name.size()] == '=')) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string web_engine_flags(std::string_view user_flags) {
  const std::vector<std::string_view> given = words(user_flags);
  std::string flags(user_flags);
  const auto add = [&flags](std::string_view flag) {
    if (!flags.empty() && flags.back() != ' ') flags += ' ';
    flags += flag;
  };
  // Same-origin pages share one renderer process: measured about 24 MB less PSS for the four
  // windows, and a slightly earlier first paint. The shell reloads the pages when it ends.
  if (!has_switch(given, "--process-per-site")) add("--process-per-site");
  // The renderer's and the GPU process's errors (a lost GPU context, for one) are the engine's
  // business, not the user's: 3 is fatal only.
  if (!has_switch(given, "--log-level") && !has_switch(given, "--enable-logging")) add("--log-level=3");
  return flags;
}

}  // namespace tavrin::app
