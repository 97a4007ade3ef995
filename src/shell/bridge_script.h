#pragma once
// The script every page of ours gets before its own code runs: the command channel
// (window.__TAVRIN__), the link opener's click watcher and the drag regions.
#include <QString>

namespace tavrin::shell {

// Qt's qwebchannel.js followed by page_bridge.js, both built into the program; empty when the
// channel library is missing.
QString bridge_script_source();

}  // namespace tavrin::shell
