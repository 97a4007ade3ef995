/*
 * Finds a window's spec by exact label, or gives null without a match.
 */
#include "shell/window_specs.h"

namespace tavrin::shell {

const WindowSpec* window_spec(std::string_view label) {
  for (const auto& spec : kWindowSpecs) {
    if (spec.label == label) return &spec;
  }
  return nullptr;
}

}  // namespace tavrin::shell
