/*
 * Finds a window's definition by exact label; the pointer stays valid for the whole run.
 */
#include "shell/window_definitions.h"

namespace tavrin::shell {

const WindowDefinition* window_definition(std::string_view label) {
  for (const auto& definition : kWindowDefinitions) {
    if (definition.label == label) return &definition;
  }
  return nullptr;
}

}  // namespace tavrin::shell
