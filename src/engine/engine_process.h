#pragma once
// Starting the engine and running it to its end under a deadline.
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/result.h"
#include "engine/running_engines.h"
#include "engine/unique_fd.h"

namespace tavrin::engine {

// How often a run asks whether its engine has ended.
inline constexpr std::chrono::milliseconds kPollInterval{40};
// How long the output readers may go on once the engine has ended.
inline constexpr std::chrono::milliseconds kReaderGrace{2000};
// What is kept of each output stream; an engine printing more is ended.
inline constexpr std::size_t kOutputLimit = 64 * 1024 * 1024;

struct StartedEngine {
  pid_t pid;
  UniqueFd out;  // our ends of its standard output and standard error
  UniqueFd err;
};

// Starts `path` with `args` as separate arguments (no shell ever sees them), standard input
// from /dev/null, standard output and standard error each to a new pipe, in a process group
// of its own, with the default handling of every signal, no blocked signals and none of our
// other descriptors. The working folder and the environment are ours, plus the run's `mark`
// (see process_tree.h). Answers the errno of a failed start (a missing or non-executable file
// included).
std::variant<StartedEngine, int> start_engine(const std::filesystem::path& path, const std::vector<std::string>& args,
                                             std::string_view mark);

// Runs the engine to its end: the engine is in `running` from its start until it has ended.
// A run that reaches its deadline (the larger of `timeout_ms` and one second), or whose engine
// prints more than `output_limit` bytes on either stream, ends the engine with every process
// it started (end_run). Once the engine has ended, its output readers get `kReaderGrace` to
// reach end of file. Answers as run_answer does, or the start or wait failure. Once
// `stopping` (may be null) is set, the program is ending: the run stops waiting within one
// poll and leaves its engine running, as the program does with every engine when it exits.
base::Result<std::string> run_engine_blocking(const std::filesystem::path& path, const std::vector<std::string>& args,
                                              std::uint64_t timeout_ms, RunningEngines& running,
                                              const std::atomic<bool>* stopping = nullptr,
                                              std::size_t output_limit = kOutputLimit);

}  // namespace tavrin::engine
