/*
 * Holds one process-wide event sink in an atomic pointer; events emitted before it is set are
 * dropped.
 */
#include "bridge/event_sink.h"

#include <atomic>

namespace tavrin::bridge {

namespace {
std::atomic<EventSink*> g_sink{nullptr};
}  // namespace

EventSink* global_app_handle() { return g_sink.load(std::memory_order_acquire); }

void set_global_app_handle(EventSink* sink) {
  EventSink* expected = nullptr;
  // Succeeds only from null, so the first sink set stays.
  g_sink.compare_exchange_strong(expected, sink, std::memory_order_acq_rel);
}

void emit_global(std::string_view name, const Json& payload) {
  if (EventSink* sink = global_app_handle()) sink->emit(name, payload);
}

}  // namespace tavrin::bridge
