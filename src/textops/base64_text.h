#pragma once
// The `base64` tool: the trimmed text is decoded when it looks like Base64 and decodes to
// UTF-8 text; otherwise the whole text as given is encoded.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::textops {

std::string base64_transform(std::string_view text);

// The tool's own decoding of a candidate: every "=" is dropped wherever it stands, a rest of
// length 4n+1 fails, a final group of two or three characters gives one or two bytes and the
// bits left over are ignored. Characters outside the alphabet fail.
std::optional<std::string> decode_base64_candidate(std::string_view text);

}  // namespace tavrin::textops
