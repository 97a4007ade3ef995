#pragma once
// The untaken deep link of the tavrin scheme, behind its own lock.
#include <optional>
#include <string>

namespace tavrin::app {

void set_pending_link(std::string url);       // replaces an untaken one
std::optional<std::string> take_pending_link();  // answers it once, leaving none

}  // namespace tavrin::app
