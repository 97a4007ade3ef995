#pragma once
// A command request as the shell hands it to whoever answers it.
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/responder.h"

namespace tavrin::bridge {

struct CommandRequest {
  std::string window;      // label of the calling window
  std::string name;        // command name, matched byte for byte
  nlohmann::json args;     // the argument object (an object, possibly empty)
  Responder responder;
};

}  // namespace tavrin::bridge
