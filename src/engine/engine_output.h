#pragma once
// What an engine run answers, from how it ended and what it printed; and its deadline. Plain
// functions, no processes.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::engine {

// A time-out below this still gives the engine this long.
inline constexpr std::uint64_t kMinimumTimeoutMs = 1000;

enum class RunEnd { Exited, TimedOut, TooMuchOutput };

// A stream's bytes as text: the bytes when they are valid UTF-8, else empty.
std::string_view strict_text(std::string_view bytes);

// Timed out: the time-out text naming `requested_ms`. Too much output: that text. Exited (whatever the exit code): standard
// output without Unicode White_Space at either end when that is not empty; else standard error
// trimmed the same way as the failure; else the no-output text. Invalid UTF-8 counts as empty.
base::Result<std::string> run_answer(RunEnd end, std::string_view out, std::string_view err,
                                     std::uint64_t requested_ms);

// `start` plus the larger of `requested_ms` and the minimum; the clock's last moment when the
// sum does not fit (a full 64-bit request never wraps round to the past).
std::chrono::steady_clock::time_point run_deadline(std::chrono::steady_clock::time_point start,
                                                   std::uint64_t requested_ms);

}  // namespace tavrin::engine
