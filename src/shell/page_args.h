#pragma once
// Reads a page's request arguments as the web channel hands them over: already parsed by the
// channel, so the page sends them once inside the channel's own message instead of as JSON
// text escaped a second time.
#include <QJsonValue>
#include <cstddef>
#include <string>
#include <string_view>
#include <nlohmann/json.hpp>

#include "base/result.h"

namespace tavrin::shell {

// Arguments nested deeper than this are refused: every later step (copies, an event
// payload's dump) recurses over the value. The page's bridge script refuses them too, with
// the same text, since the channel drops a message nested past its own reader's limit.
inline constexpr std::size_t kMaxArgumentDepth = 128;
inline constexpr char kTooDeepText[] = "command arguments nest deeper than 128 levels";
inline constexpr char kNotAnObjectText[] = "command arguments must be a JSON object";
inline constexpr char kNotUnicodeText[] = "command arguments hold a text that is not valid Unicode";

// The argument object of a request: the value a JSON reader makes of the text the page's
// JSON.stringify gives for it. Null and undefined are an empty object; values nested deeper
// than kMaxArgumentDepth, strings with a lone surrogate (no UTF-8 form) and anything but an
// object are refused, each with the text the page's call is rejected with.
base::Result<nlohmann::json> read_page_args(const QJsonValue& args);

// The same argument object from the JSON text the page's JSON.stringify made of it, as it
// arrives when uploaded aside from the channel: the same value and the same refusals as above;
// text that is no JSON at all is refused as no object. Takes the text, whose buffer may end up
// holding a long string of the value. Any thread may call.
base::Result<nlohmann::json> read_page_args_text(std::string text);

}  // namespace tavrin::shell
