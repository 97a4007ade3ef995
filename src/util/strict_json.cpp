/*
 * Parses JSON with a check that nlohmann does not make by itself: a callback keeps a set of seen
 * keys for each open object and throws on the first repeat. Syntax errors, repeated keys and a
 * leading byte-order mark all end as nullopt with an optional message; on success `error` is left
 * untouched.
 */
#include "util/strict_json.h"

#include <set>
#include <vector>

namespace tavrin::util {

namespace {
// Not derived from nlohmann's exception type, so it needs its own handler below.
struct DuplicateKey {
  std::string key;
};
}  // namespace

std::optional<nlohmann::json> parse_json_strict(std::string_view text, std::string* error) {
  // The innermost object is last, so a key is compared only with its siblings: {"a":{"a":1}}
  // passes, {"a":1,"a":2} throws.
  std::vector<std::set<std::string>> open_objects;
  auto callback = [&](int /*depth*/, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using E = nlohmann::json::parse_event_t;
    switch (event) {
      case E::object_start:
        open_objects.emplace_back();
        break;
      case E::key:
        if (!open_objects.back().insert(parsed.get<std::string>()).second) {
          throw DuplicateKey{parsed.get<std::string>()};
        }
        break;
      case E::object_end:
        open_objects.pop_back();
        break;
      default:
        break;
    }
    // Returning false would make nlohmann discard the value just read.
    return true;
  };
  // Our files never start with a byte-order mark; nlohmann would skip it silently.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    if (error) *error = "unexpected byte-order mark";
    return std::nullopt;
  }
  try {
    nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), callback,
                                                 /*allow_exceptions=*/true,
                                                 /*ignore_comments=*/false);
    return value;
  } catch (const DuplicateKey& dup) {
    if (error) *error = "duplicate key \"" + dup.key + "\"";
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = e.what();
  }
  return std::nullopt;
}

std::string dump_compact(const nlohmann::json& value) {
  // An indent of -1 means no line breaks, and false leaves non-ASCII characters unescaped.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tavrin::util
