#pragma once
// Deep links and second starts reaching the running instance. Event-loop thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/event_sink.h"

namespace tavrin::app {

// A second start's command line (executable path first): a lone tavrin URL argument becomes
// a deep-link notification; then `show_main_window` brings the main window forward. The
// folder is not used.
void on_second_instance(bridge::EventSink& events, const std::function<void()>& show_main_window,
                        const std::vector<std::string>& args, const std::string& cwd);

// One deep-link notification (a JSON array of URL texts): each tavrin URL in turn becomes
// the pending link and is sent to every page as tavrin://auth-callback.
void on_deep_link(bridge::EventSink& events, std::string_view payload);

}  // namespace tavrin::app
