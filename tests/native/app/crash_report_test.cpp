/*
 * Fixes the exact text of the start-up failure report and message, the time count used in the
 * report, and how the log file is replaced. The text and time tests touch no files; the log tests
 * work in a temporary folder.
 */
#include "app/crash_report.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>


namespace tavrin::app {
namespace {

namespace fs = std::filesystem;

using tavrin::testing::TempDir;
using tavrin::testing::read_file;

TEST(CrashReport, TextHasTitleTimeAndError) {
  EXPECT_EQ(crash_report_text("no window", 133860000000000000ULL),
            "岚舟工具箱启动失败\n时间: SystemTime { intervals: 133860000000000000 }\n错误: no window\n\n");
}

TEST(CrashReport, FileTimeCountsFrom1601) {
  using namespace std::chrono;
  // From 1601 to 1970 there are 11644473600 seconds; at 10000000 intervals of 100 ns each, that
  // makes 116444736000000000. One second later adds 10000000.
  EXPECT_EQ(file_time_intervals(system_clock::time_point{}), 116444736000000000ULL);
  EXPECT_EQ(file_time_intervals(system_clock::time_point{seconds(1)}), 116444736010000000ULL);
  // 18 digits in current years.
  EXPECT_EQ(std::to_string(file_time_intervals(system_clock::now())).size(), 18u);
}

TEST(CrashReport, MessageNamesTheLinuxRemediesAndTheLog) {
  const std::string body = startup_failure_message("boom", "/tmp/tavrin-1000/tavrin-toolbox-crash.log");
  EXPECT_EQ(body,
            "岚舟工具箱无法启动。\n\n错误信息：\nboom\n\n日志：/tmp/tavrin-1000/tavrin-toolbox-crash.log\n\n"
            "可以试试：\n1. 确认已安装 Qt WebEngine 运行库；\n2. 删除目录 ~/.local/share/com.tavrin.toolbox 后重试；\n"
            "3. 把软件整个文件夹换个位置再打开。");
}

TEST(CrashReport, LogIsReplacedByTheNextFailure) {
  TempDir dir;
  const fs::path log = crash_log_path(dir.path);
  EXPECT_EQ(log.filename(), "tavrin-toolbox-crash.log");
  // The first report is the longer one, 28 bytes against 7, so a write that did not cut the old
  // file would leave its tail behind.
  ASSERT_TRUE(write_crash_log(log, "first report that is longer\n"));
  ASSERT_TRUE(write_crash_log(log, "second\n"));
  EXPECT_EQ(read_file(log), "second\n");
}

TEST(CrashReport, LogIsNotWrittenThroughALink) {
  TempDir dir;
  const fs::path victim = dir.path / "victim";
  { std::ofstream(victim) << "precious"; }
  const fs::path log = crash_log_path(dir.path);
  fs::create_symlink(victim, log);
  // A link at the log's path makes the write fail: the report is lost rather than put into the
  // file the link points to.
  EXPECT_FALSE(write_crash_log(log, "report"));
  EXPECT_EQ(read_file(victim), "precious");
}

}  // namespace
}  // namespace tavrin::app
