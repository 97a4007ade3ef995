/*
 * Filters command lines and notification payloads down to URLs of the program's scheme, returning
 * them in the parser's serialised form. A foreign scheme is merely left out of a notification, but
 * a malformed item rejects it whole.
 */
#include "app/deep_link_rules.h"

#include "base/url.h"
#include "base/json.h"

namespace tavrin::app {

std::optional<std::string> deep_link_in_args(const std::vector<std::string>& args) {
  // The executable path counts, so {exe, url} passes while {exe, flag, url} does not.
  if (args.size() != 2) return std::nullopt;
  const auto url = base::parse_url(args[1]);
  if (!url || url->scheme != kDeepLinkScheme) return std::nullopt;
  return base::serialize_url(*url);
}

std::optional<std::vector<std::string>> deep_links_in_payload(std::string_view payload) {
  const auto parsed = base::parse_json_strict(payload);
  const auto* json = std::get_if<nlohmann::json>(&parsed);
  if (!json || !json->is_array()) return std::nullopt;
  std::vector<std::string> links;
  for (const auto& item : *json) {
    if (!item.is_string()) return std::nullopt;
    const auto url = base::parse_url(item.get_ref<const std::string&>());
    if (!url) return std::nullopt;
    if (url->scheme == kDeepLinkScheme) links.push_back(base::serialize_url(*url));
  }
  // May be empty, which differs from nullopt: the payload was valid but held none of our links.
  return links;
}

// Same two-element rule as for a second start.
std::optional<std::string> launch_link(const std::vector<std::string>& args) { return deep_link_in_args(args); }

}  // namespace tavrin::app
