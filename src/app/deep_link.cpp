#include "app/deep_link.h"

#include <nlohmann/json.hpp>

#include "app/app_context.h"
#include "app/deep_link_rules.h"
#include "windows/main_window.h"
#include "app/pending_link.h"

namespace tavrin::app {

void on_second_instance(AppContext& app, const std::vector<std::string>& args, const std::string&) {
  if (auto link = deep_link_in_args(args)) on_deep_link(app, nlohmann::json::array({*link}).dump());
  windows::show_main_window(app.shell);
}

void on_deep_link(AppContext& app, std::string_view payload) {
  const auto links = deep_links_in_payload(payload);
  if (!links) return;
  for (const std::string& link : *links) {
    // Pending before the event: a page that misses the event still takes it later.
    set_pending_link(link);
    app.shell.emit("tavrin://auth-callback", link);
  }
}

}  // namespace tavrin::app
