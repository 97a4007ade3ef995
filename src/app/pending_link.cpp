/*
 * Keeps one process-wide slot that both functions reach only under the mutex.
 */
#include "app/pending_link.h"

#include <mutex>
#include <utility>

namespace tavrin::app {

namespace {
std::mutex g_lock;
std::optional<std::string> g_pending_link;
}  // namespace

void set_pending_link(std::string url) {
  std::lock_guard lock(g_lock);
  g_pending_link = std::move(url);
}

std::optional<std::string> take_pending_link() {
  std::lock_guard lock(g_lock);
  // A moved-from optional would still hold a value; the exchange empties the slot, so a second
  // taker gets nothing.
  return std::exchange(g_pending_link, std::nullopt);
}

}  // namespace tavrin::app
