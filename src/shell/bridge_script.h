#pragma once
// The script every page of ours gets before its own code runs: the command channel
// (window.__TAVRIN__), the link opener's click watcher and the drag regions.
#include <QString>

namespace tavrin::shell {

// qwebchannel.js followed by our bootstrap; empty when the channel library is missing.
QString bridge_script_source();

}  // namespace tavrin::shell
