#pragma once
// Which URLs count as our deep links: the command-line rule and the notification rule.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::app {

inline constexpr std::string_view kDeepLinkScheme = "tavrin";

// A command line carries a link only when it is exactly one argument after the executable
// path and that argument is an absolute URL of our scheme. Answers it as written back.
std::optional<std::string> deep_link_in_args(const std::vector<std::string>& args);

// The URLs of our scheme in a deep-link notification (a JSON array of URL texts), in order
// and as written back. nullopt when the payload is not such an array or any item is not an
// absolute URL: then the whole notification is ignored.
std::optional<std::vector<std::string>> deep_links_in_payload(std::string_view payload);

// The link the program was started with: the first tavrin URL among the launch arguments, as
// the URL parser writes it back.
std::optional<std::string> launch_link(const std::vector<std::string>& args);

}  // namespace tavrin::app
