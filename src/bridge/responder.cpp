#include "bridge/responder.h"

#include "base/json.h"

namespace tavrin::bridge {

void Responder::answer(const Reply& reply) {
  auto deliver = std::exchange(deliver_, nullptr);
  if (!deliver) return;
  if (const auto* failure = std::get_if<base::Failure>(&reply)) {
    deliver(false, failure->message);
  } else if (const auto* prepared = std::get_if<JsonText>(&reply)) {
    deliver(true, std::string(prepared->text));
  } else {
    deliver(true, base::dump_compact(std::get<Json>(reply)));
  }
}

}  // namespace tavrin::bridge
