#pragma once
// Language tags (BCP 47, RFC 5646): whether a tag is well-formed, and its leading subtags.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::ocr {

// The parts of a well-formed tag that choose a recognizer, lower-cased (script and region too).
// A private-use or grandfathered tag has none of them.
struct LanguageTag {
  std::string language;  // the primary language subtag ("zh")
  bool has_extlang = false;
  std::string script;  // "hans", or empty
  std::string region;  // "cn", "419", or empty
  bool private_use = false;
  bool grandfathered = false;
};

// The tag's parts when it is well-formed by the grammar of RFC 5646 (letter case ignored),
// else nullopt. Well-formed is not valid: subtags are not checked against the registry.
std::optional<LanguageTag> parse_language_tag(std::string_view tag);

}  // namespace tavrin::ocr
