#include "bridge/request_args.h"

namespace tavrin::bridge {

bool nests_deeper_than(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char c = *p++;
    if (c == '"') {
      // Skip the string: up to the next quote not escaped by a backslash.
      while (p < end) {
        const char s = *p++;
        if (s == '\\') {
          if (p < end) ++p;
        } else if (s == '"') {
          break;
        }
      }
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return false;
}

base::Result<nlohmann::json> read_request_args(std::string_view text) {
  if (text.empty()) return nlohmann::json::object();
  if (nests_deeper_than(text, kMaxArgumentDepth)) return base::Failure{kTooDeepText};
  auto args = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (args.is_null()) return nlohmann::json::object();
  if (args.is_discarded() || !args.is_object()) return base::Failure{kNotAnObjectText};
  return args;
}

}  // namespace tavrin::bridge
