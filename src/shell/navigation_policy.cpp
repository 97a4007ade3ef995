/*
 * Decides from scheme, host, path and kind whether a window follows a navigation, and from the
 * scheme alone whether a URL may go to the desktop's opener.
 */
#include "shell/navigation_policy.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace tavrin::shell {

namespace {
std::string lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, so each byte goes in as unsigned
  // char.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}
}  // namespace

bool is_own_origin(std::string_view scheme, std::string_view host) {
  return scheme == "app" && host == "localhost";
}

bool opener_allows_scheme(std::string_view scheme) {
  static constexpr std::array<std::string_view, 4> kSchemes{"http", "https", "mailto", "tel"};
  const std::string s = lower(scheme);
  return std::find(kSchemes.begin(), kSchemes.end(), s) != kSchemes.end();
}

bool may_navigate(const Navigation& navigation) {
  if (!is_own_origin(navigation.scheme, navigation.host)) return false;
  // A form's answer is no page of ours: a POST ends on the engine's error page.
  if (navigation.kind == NavigationKind::FormSubmitted) return false;
  // A sub-frame may load any path of our origin; in a main frame a path such as /assets/x.js is
  // refused.
  if (!navigation.main_frame) return true;
  return navigation.path.empty() || navigation.path == "/" || navigation.path == "/index.html";
}

}  // namespace tavrin::shell
