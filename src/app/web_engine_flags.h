#pragma once
// How the program sets up the web engine's command line and its console output.
#include <string>
#include <string_view>

namespace tavrin::app {

// The web engine's flags: the user's own QTWEBENGINE_CHROMIUM_FLAGS, kept as they are and
// first, followed by ours that the user did not set: one renderer for all our same-origin
// pages, and only fatal messages from the engine on the console, unless the user asked for
// the engine's logging or chose its level.
std::string web_engine_flags(std::string_view user_flags);

// Qt's logging rules that keep the web engine's start-up report (its GL and surface details)
// off the console. A user's QT_LOGGING_RULES or QT_LOGGING_CONF still wins over them.
inline constexpr std::string_view kQuietLoggingRules =
    "qt.webenginecontext.debug=false\n"
    "qt.webenginecontext.info=false\n";

}  // namespace tavrin::app
