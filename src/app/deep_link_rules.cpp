#include "app/deep_link_rules.h"

#include "app/startup_steps.h"
#include "app/url_parse.h"
#include "util/strict_json.h"

namespace tavrin::app {

std::optional<std::string> deep_link_in_args(const std::vector<std::string>& args) {
  if (args.size() != 2) return std::nullopt;
  const auto url = parse_url(args[1]);
  if (!url || url->scheme != kDeepLinkScheme) return std::nullopt;
  return serialize_url(*url);
}

std::optional<std::vector<std::string>> deep_links_in_payload(std::string_view payload) {
  const auto json = util::parse_json_strict(payload);
  if (!json || !json->is_array()) return std::nullopt;
  std::vector<std::string> links;
  for (const auto& item : *json) {
    if (!item.is_string()) return std::nullopt;
    const auto url = parse_url(item.get_ref<const std::string&>());
    if (!url) return std::nullopt;
    if (url->scheme == kDeepLinkScheme) links.push_back(serialize_url(*url));
  }
  return links;
}

std::optional<std::string> launch_link(const std::vector<std::string>& args) { return deep_link_in_args(args); }

}  // namespace tavrin::app
