#pragma once
// An event sink for tests: keeps every event it is given, with its payload's JSON text.
#include <mutex>
#include <string>
#include <vector>

#include "base/json.h"
#include "bridge/event_sink.h"

namespace tavrin::testing {

class RecordingSink final : public bridge::EventSink {
 public:
  struct Event {
    std::string label;  // empty: to every page
    std::string name;
    std::string payload;
    bool operator==(const Event&) const = default;
  };

  void emit(std::string_view name, const bridge::Json& payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({"", std::string(name), base::dump_compact(payload)});
  }
  void emit_to(std::string_view label, std::string_view name, const bridge::Json& payload) override {
    std::lock_guard lock(mutex_);
    events_.push_back({std::string(label), std::string(name), base::dump_compact(payload)});
  }

  std::vector<Event> events() const {
    std::lock_guard lock(mutex_);
    return events_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Event> events_;
};

}  // namespace tavrin::testing
