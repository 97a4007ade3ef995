#pragma once
// Where the program's events go: every page that listens, or the page of one window.
#include <string_view>

#include "bridge/reply.h"

namespace tavrin::bridge {

class EventSink {
 public:
  virtual ~EventSink() = default;

  // Sends the event `name` with `payload` to every page that listens to it. Safe from any
  // thread; the pages get it on the GUI thread, in the order one thread emitted them.
  virtual void emit(std::string_view name, const Json& payload) = 0;

  // The same for the page of the window labelled `label` only; nothing when there is none.
  virtual void emit_to(std::string_view label, std::string_view name, const Json& payload) = 0;
};

}  // namespace tavrin::bridge
