#include "app/deep_link.h"

#include <nlohmann/json.hpp>

#include "app/deep_link_rules.h"
#include "app/pending_link.h"

namespace tavrin::app {

void on_second_instance(bridge::EventSink& events, const std::function<void()>& show_main_window,
                        const std::vector<std::string>& args, const std::string&) {
  if (auto link = deep_link_in_args(args)) on_deep_link(events, nlohmann::json::array({*link}).dump());
  show_main_window();
}

void on_deep_link(bridge::EventSink& events, std::string_view payload) {
  const auto links = deep_links_in_payload(payload);
  if (!links) return;
  for (const std::string& link : *links) {
    // Pending before the event: a page that misses the event still takes it later.
    set_pending_link(link);
    events.emit("tavrin://auth-callback", link);
  }
}

}  // namespace tavrin::app
