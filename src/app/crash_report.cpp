/*
 * Handles a start-up that cannot go on: it builds a log text and a user message from the same
 * error, stores the first and shows the second, then ends the process. The text builders and the
 * time conversion take all their varying input as parameters, and only the final reporting step
 * reads the clock and the temporary folder.
 */
#include "app/crash_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "base/paths.h"
#include "base/product.h"

namespace tavrin::app {

namespace fs = std::filesystem;

fs::path crash_log_path(const fs::path& folder) { return folder / "tavrin-toolbox-crash.log"; }

std::uint64_t file_time_intervals(std::chrono::system_clock::time_point now) {
  constexpr std::uint64_t kUnixEpochInFileTime = 116444736000000000ULL;
  const auto since_unix =
      std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count();
  // Dividing nanoseconds by 100 gives the interval count: one second after the Unix epoch adds
  // 10,000,000, and a remainder under 100 ns is dropped.
  return kUnixEpochInFileTime + static_cast<std::uint64_t>(since_unix / 100);
}

std::string crash_report_text(std::string_view error, std::uint64_t intervals) {
  std::string text = std::string(base::kProductName) + "启动失败\n时间: SystemTime { intervals: ";
  text += std::to_string(intervals);
  text += " }\n错误: ";
  text += error;
  text += "\n\n";
  return text;
}

std::string startup_failure_message(std::string_view error, const fs::path& log_path) {
  std::string body = std::string(base::kProductName) + "无法启动。\n\n错误信息：\n";
  body += error;
  body += "\n\n日志：";
  body += log_path.string();
  body += "\n\n可以试试：\n1. 确认已安装 Qt WebEngine 运行库；\n2. 删除目录 ~/.local/share/";
  body += base::kIdentifier;
  body += " 后重试；\n3. 把软件整个文件夹换个位置再打开。";
  return body;
}

bool write_crash_log(const fs::path& path, std::string_view report) {
  // O_NOFOLLOW makes the open fail if the last path component is a symbolic link. Mode 0600
  // applies only when the file is created; an existing one keeps its mode.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const ssize_t n = ::write(fd, report.data(), report.size());
  ::close(fd);
  // A partial write counts as failure too.
  return n == static_cast<ssize_t>(report.size());
}

void report_startup_failure(std::string_view error,
                            const std::function<void(const std::string&)>& show_box) {
  const fs::path log = crash_log_path(base::user_temp_dir());
  // The result is ignored on purpose: the box must still appear when the log cannot be written.
  write_crash_log(log, crash_report_text(error, file_time_intervals(std::chrono::system_clock::now())));
  if (show_box) show_box(startup_failure_message(error, log));
  // Ends at once, without running destructors or atexit handlers.
  std::_Exit(1);
}

}  // namespace tavrin::app
