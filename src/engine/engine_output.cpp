/*
 * Decides what a finished run answers and when a run must be over, from plain values alone.
 * run_answer passes each stream through strict_text and trimming and takes the first that has text
 * left.
 */
#include "engine/engine_output.h"

#include <algorithm>

#include "base/unicode.h"
#include "base/utf8.h"
#include "engine/messages.h"

namespace tavrin::engine {

std::string_view strict_text(std::string_view bytes) {
  return base::is_valid_utf8(bytes) ? bytes : std::string_view();
}

base::Result<std::string> run_answer(RunEnd end, std::string_view out, std::string_view err,
                                     std::uint64_t requested_ms) {
  // The way the run ended is judged before the streams, so partial output of a run cut short is
  // not taken for an answer.
  if (end == RunEnd::TimedOut) return base::Failure{messages::timed_out(requested_ms)};
  if (end == RunEnd::TooMuchOutput) return base::Failure{messages::too_much_output()};
  if (const std::string_view text = base::trim_white_space(strict_text(out)); !text.empty()) {
    return std::string(text);
  }
  if (const std::string_view text = base::trim_white_space(strict_text(err)); !text.empty()) {
    return base::Failure{std::string(text)};
  }
  return base::Failure{messages::no_output()};
}

std::chrono::steady_clock::time_point run_deadline(std::chrono::steady_clock::time_point start,
                                                   std::uint64_t requested_ms) {
  using Clock = std::chrono::steady_clock;
  const std::uint64_t ms = std::max(requested_ms, kMinimumTimeoutMs);
  // The milliseconds left on the clock after start. Comparing before adding keeps the signed sum
  // from overflowing: 2^64-1 exceeds the room and gives the last moment, while 200 becomes start +
  // 1000 ms.
  const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::time_point::max() - start).count();
  if (room < 0 || ms >= static_cast<std::uint64_t>(room)) return Clock::time_point::max();
  return start + std::chrono::milliseconds(static_cast<std::int64_t>(ms));
}

}  // namespace tavrin::engine
