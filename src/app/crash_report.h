#pragma once
// The one way start-up fails for good: a crash log, a warning box, exit code 1.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tavrin::app {

// `folder` joined with tavrin-toolbox-crash.log.
std::filesystem::path crash_log_path(const std::filesystem::path& folder);

// The system clock as a count of 100-nanosecond intervals since 1601-01-01 00:00 UTC.
std::uint64_t file_time_intervals(std::chrono::system_clock::time_point now);

// The crash report: title, time line, error line, blank line.
std::string crash_report_text(std::string_view error, std::uint64_t intervals);

// The body of the start-up failure box.
std::string startup_failure_message(std::string_view error, const std::filesystem::path& log_path);

// Creates or truncates the crash log without following a link at its place; answers false
// when it could not be written.
bool write_crash_log(const std::filesystem::path& path, std::string_view report);

// Writes the crash log into the per-user temporary folder, shows the box through
// `show_box` and ends the process with exit code 1. Never returns.
[[noreturn]] void report_startup_failure(std::string_view error,
                                         const std::function<void(const std::string&)>& show_box);

}  // namespace tavrin::app
