/*
 * Keeps the UI language as one process-wide flag that localized reads at each call, so a change
 * affects only texts made afterwards.
 */
#include "base/language.h"

#include <atomic>

#include "base/unicode.h"

namespace tavrin::base {

namespace {
std::atomic<bool> g_ui_english{false};
}  // namespace

bool ui_english() { return g_ui_english.load(std::memory_order_relaxed); }
void set_ui_english(bool english) { g_ui_english.store(english, std::memory_order_relaxed); }

std::string localized(std::string_view zh, std::string_view en) {
  return std::string(ui_english() ? en : zh);
}

bool lang_is_english(std::string_view lang) {
  const std::string_view t = trim_white_space(lang);
  // The length test makes "en-US" false.
  return t.size() == 2 && (t[0] == 'e' || t[0] == 'E') && (t[1] == 'n' || t[1] == 'N');
}

}  // namespace tavrin::base
