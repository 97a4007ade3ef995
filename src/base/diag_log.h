#pragma once
// The diagnostic log, diag.log in the data folder, kept under a size bound.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavrin::base {

// Once diag.log has reached this size it is renamed to diag.log.1 (replacing an older one)
// and a new diag.log begins.
inline constexpr std::uint64_t kDiagLogLimit = 1024 * 1024;

// Outside text (a name a page chose, a path) as it goes into a diagnostic line: a backslash
// becomes "\\", a line feed, carriage return or tab "\n", "\r", "\t", any other control
// character "\xNN", so such text never starts a line of its own. The message itself is written
// unchanged.
std::string log_escaped(std::string_view outside);

// Appends `message` and a line feed to diag.log in the data folder in one write; creates the
// file (0600) but no folder; ignores every failure. Any thread.
void diag_log(std::string_view message);

// The same for the log file `file` and the size bound `limit`.
void append_diag_line(const std::filesystem::path& file, std::string_view message,
                      std::uint64_t limit = kDiagLogLimit);

}  // namespace tavrin::base
