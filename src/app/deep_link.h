#pragma once
// Deep links and second starts reaching the running instance. Event-loop thread only.
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::app {

struct AppContext;

// A second start's command line (executable path first): a lone tavrin URL argument becomes
// a deep-link notification; then the main window comes forward. The folder is not used.
void on_second_instance(AppContext& app, const std::vector<std::string>& args, const std::string& cwd);

// One deep-link notification (a JSON array of URL texts): each tavrin URL in turn becomes
// the pending link and is sent to every page as tavrin://auth-callback.
void on_deep_link(AppContext& app, std::string_view payload);

}  // namespace tavrin::app
