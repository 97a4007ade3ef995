#pragma once
// The four windows of the program, by label.
#include <array>
#include <optional>
#include <string_view>

#include "base/product.h"

namespace tavrin::shell {

struct LogicalSize {
  int width = 0, height = 0;
};

enum class WindowKind {
  Main,       // framed by the page itself, resizable, visible at start
  Satellite,  // hidden at start, transparent, always on top, no taskbar button
};

struct WindowDefinition {
  std::string_view label;
  std::string_view hash;  // "" for the main page, else "ball", "quick", "ring"
  std::string_view title;
  LogicalSize size;
  std::optional<LogicalSize> min_size;
  WindowKind kind;
  bool takes_focus;
};

inline constexpr std::array<WindowDefinition, 4> kWindowDefinitions{{
    {"main", "", base::kProductName, {1280, 800}, LogicalSize{960, 640}, WindowKind::Main, true},
    {"ball", "ball", base::kProductName, {64, 64}, std::nullopt, WindowKind::Satellite, false},
    {"quick", "quick", "岚舟快捷面板", {176, 132}, std::nullopt, WindowKind::Satellite, true},
    {"ring", "ring", "岚舟环形工具栏", {460, 460}, std::nullopt, WindowKind::Satellite, true},
}};

// The definition of the window with this label, or nullptr.
const WindowDefinition* window_definition(std::string_view label);

}  // namespace tavrin::shell
