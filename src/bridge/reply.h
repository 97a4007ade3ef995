#pragma once
// What travels back to the pages: a command's answer and an event's payload.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.h"

namespace tavrin::bridge {

// A JSON value as the pages receive it. Objects keep their keys in the order they were set,
// so records go out with their fields in their order; a plain nlohmann::json converts with
// its keys in byte order.
using Json = nlohmann::ordered_json;

// A result that is already compact JSON text: `text` points into `owner`, which keeps it alive.
// For answers kept ready between changes, so that answering copies nothing more.
struct JsonText {
  std::shared_ptr<const std::string> owner;
  std::string_view text;
};

// What a command answers: its result (a value, or one already written as JSON text), or the
// one text its page's call is rejected with.
using Reply = std::variant<Json, base::Failure, JsonText>;

}  // namespace tavrin::bridge
