#pragma once
// The archive command: archive_extract.
#include <mutex>
#include <vector>

#include "archive/limits.h"
#include "bridge/command.h"

namespace tavrin::archive {

// What archive extraction uses of the program.
struct Host {
  // The hard limits of one extraction; tests set them small.
  ExtractLimits limits;
  // Held through an extraction: two never overlap, so the second of two extractions of one
  // archive picks its folder name after the first has made its own.
  std::mutex one_at_a_time;
};

// archive_extract {path}: the archive extracted into a new folder beside it.
std::vector<bridge::CommandSpec> commands(Host& host);

}  // namespace tavrin::archive
