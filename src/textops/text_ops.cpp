/*
 * Maps a tool id to its operation and wraps the result in one of three outcomes: new text, a
 * failure message or an unknown id.
 */
#include "textops/text_ops.h"

#include <algorithm>

#include "textops/base64_text.h"
#include "textops/json_text.h"
#include "textops/password.h"
#include "textops/text_lines.h"
#include "textops/url_text.h"
#include "base/base64.h"
#include "base/utf8.h"

namespace tavrin::textops {

namespace {
constexpr std::size_t kPreviewChars = 4000;
}  // namespace

bool is_instant_tool(std::string_view tool_id) {
  return std::find(kInstantTools.begin(), kInstantTools.end(), tool_id) != kInstantTools.end();
}

// Only "json" can yield Failed, and "password" ignores `text`. The ids must match kInstantTools:
// one listed there without a branch here would pass is_instant_tool and still end as Unsupported.
TextOpOutcome apply_text_op(std::string_view tool_id, std::string_view text) {
  if (tool_id == "url") return Done{url_transform(text)};
  if (tool_id == "trim") return Done{trim_lines(text)};
  if (tool_id == "dedupe") return Done{dedupe_lines(text)};
  if (tool_id == "base64") return Done{base64_transform(text)};
  if (tool_id == "password") return Done{generate_password()};
  if (tool_id == "json") {
    auto formatted = format_json(text);
    if (auto* invalid = std::get_if<JsonInvalid>(&formatted)) return Failed{std::move(invalid->message)};
    return Done{std::move(std::get<std::string>(formatted))};
  }
  return Unsupported{};
}

std::string ops_base64_encode(std::string_view text) { return base::base64_encode(text); }

std::string instant_preview(std::string_view text) {
  // Counted in characters rather than bytes, so the cut does not split a multi-byte one.
  return std::string(base::take_scalars(text, kPreviewChars));
}

}  // namespace tavrin::textops
