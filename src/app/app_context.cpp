#include "app/app_context.h"

#include <atomic>

namespace tavrin::app {

namespace {
std::atomic<AppContext*> g_app{nullptr};
}  // namespace

AppContext* global_app_handle() { return g_app.load(std::memory_order_acquire); }

void set_global_app_handle(AppContext* app) {
  AppContext* expected = nullptr;
  g_app.compare_exchange_strong(expected, app, std::memory_order_acq_rel);
}

}  // namespace tavrin::app
