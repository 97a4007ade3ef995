#pragma once
// Opens mailto:, tel:, http: and https: URLs with the desktop's default handler.
#include <optional>
#include <string>
#include <string_view>

namespace tavrin::shell {

// Starts `xdg-open` with the URL as its one argument (no shell involved). Answers an error
// text when the URL is outside the opener's scope or the opener cannot be started.
std::optional<std::string> open_url_externally(std::string_view url);

}  // namespace tavrin::shell
