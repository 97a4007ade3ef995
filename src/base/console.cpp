/*
 * Composes start-up messages as Chinese text and prints finished lines. A message function only
 * returns a string without a line feed, so nothing appears until the caller passes it to write,
 * which adds the feed and outputs both together. The functions keep no state between calls.
 */
#include "base/console.h"

#include <unistd.h>

namespace tavrin::base::console {

namespace {
// Takes views, so literals and arguments mix without a temporary string for each; they need to
// live only until their text is copied into the returned string.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}
}  // namespace

std::string scheme_registration_failed(std::string_view error) {
  return join({"[岚舟] 登记 tavrin:// 协议失败: ", error});
}
std::string webview_dir_not_created(std::string_view folder) {
  return join({"[岚舟] 建不了 WebEngine 数据目录: ", folder});
}
std::string window_failed_with_dir(std::string_view folder, std::string_view error) {
  return join({"[岚舟] 用目录 ", folder, " 创建窗口失败（", error, "），换下一个备用目录。"});
}
std::string all_webview_dirs_failed() {
  return "[岚舟] 备用目录都不可用，改用 WebEngine 默认数据目录。";
}
std::string ball_failed(std::string_view error) { return join({"[岚舟] 创建悬浮球失败: ", error}); }
std::string ball_size(int width, int height) {
  return "[岚舟] 悬浮球实际尺寸: " + std::to_string(width) + "x" + std::to_string(height);
}
std::string quick_panel_failed(std::string_view error) {
  return join({"[岚舟] 创建快捷面板失败: ", error});
}
std::string ring_failed(std::string_view error) { return join({"[岚舟] 创建环形工具栏失败: ", error}); }
std::string tray_failed(std::string_view error) { return join({"[岚舟] 创建托盘失败: ", error}); }
std::string hotkeys_registered(std::size_t ok, std::size_t total) {
  return "[岚舟] 热键注册完成: " + std::to_string(ok) + " 成功 / " + std::to_string(total) + " 总数";
}
std::string ring_shortcut_failed(std::string_view shortcut, std::string_view error) {
  return join({"[岚舟] 环形工具栏热键 ", shortcut, " 注册失败: ", error});
}
std::string ring_shortcut_registered(std::string_view shortcut) {
  return join({"[岚舟] 环形工具栏热键已注册: ", shortcut});
}
std::string emergency_stop_failed(std::string_view error) {
  return join({"[岚舟] AI 急停热键注册失败: ", error});
}
std::string emergency_stop_registered(std::string_view shortcut) {
  return join({"[岚舟] AI 急停热键已注册: ", shortcut});
}

void write(std::string_view line) {
  // A copy, so that text and line feed leave in one system call; two calls would let another
  // thread's output fall between them.
  std::string out(line);
  out += '\n';
  [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, out.data(), out.size());
}

}  // namespace tavrin::base::console
