#pragma once
// What travels back to the pages: a command's answer and an event's payload.
#include <nlohmann/json.hpp>

#include "base/result.h"

namespace tavrin::bridge {

// A JSON value as the pages receive it. Objects keep their keys in the order they were set,
// so records go out with their fields in their order; a plain nlohmann::json converts with
// its keys in byte order.
using Json = nlohmann::ordered_json;

// What a command answers: its result, or the one text its page's call is rejected with.
using Reply = base::Result<Json>;

}  // namespace tavrin::bridge
