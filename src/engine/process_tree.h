#pragma once
// Finding and ending every process an engine run started, also those that left the engine's
// process group (setsid) and those whose parent has already ended.
//
// While the engine lives, its processes hang below it by the parent chain. A process whose
// parent ended is adopted by the program (a child subreaper, see base/child_reaper.h) and so
// loses that chain; it is recognised by the run's mark, an entry every run adds to the
// engine's environment and that its processes inherit.
#include <sys/types.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/child_reaper.h"

namespace tavrin::engine {

// The name of the environment entry that marks the processes of one run.
inline constexpr std::string_view kRunMarkName = "TAVRIN_ENGINE_RUN";

// The processes of `table` below `roots` by the parent chain, roots first, each once.
std::vector<pid_t> process_tree(std::span<const base::ProcessEntry> table, std::span<const pid_t> roots);

// Whether the environment `pid` started with holds exactly `entry` ("NAME=value").
bool has_environment_entry(pid_t pid, std::string_view entry);

// Ends the run whose engine is `engine` (its own process group's leader) and whose mark is the
// environment entry `mark`: the engine's group, everything below the engine, and the adopted
// children that carry the mark with everything below them. They are stopped first and looked
// for again until a look finds nothing new, so that none can fork away meanwhile, then killed
// and waited for (two seconds at most) until they have ended. Nothing is reaped here: the engine
// is its run's to reap, and what the program adopted is left to ChildReaper::sweep.
void end_run(pid_t engine, std::string_view mark);

}  // namespace tavrin::engine
