/*
 * Delivers a command's reply through its callback, mapping a failure to its message and a success
 * to JSON text.
 */
#include "bridge/responder.h"

#include "base/json.h"

namespace tavrin::bridge {

namespace {
JsonText owned(std::string text) {
  auto owner = std::make_shared<const std::string>(std::move(text));
  return JsonText{owner, *owner};
}
}  // namespace

void Responder::answer(const Reply& reply) {
  // Emptied before the call, so a nested answer() finds nothing left to deliver.
  auto deliver = std::exchange(deliver_, nullptr);
  if (!deliver) return;
  if (const auto* failure = std::get_if<base::Failure>(&reply)) {
    deliver(false, owned(failure->message));
  } else if (const auto* prepared = std::get_if<JsonText>(&reply)) {
    deliver(true, *prepared);
  } else {
    deliver(true, owned(base::dump_compact(std::get<Json>(reply))));
  }
}

}  // namespace tavrin::bridge
