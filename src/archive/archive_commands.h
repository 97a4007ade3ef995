#pragma once
// The archive command: archive_extract.
#include <vector>

#include "archive/limits.h"
#include "bridge/command.h"

namespace tavrin::archive {

// What archive extraction uses of the program.
struct Host {
  // The hard limits of one extraction; tests set them small.
  ExtractLimits limits;
};

// archive_extract {path}: the archive extracted into a new folder beside it.
std::vector<bridge::CommandSpec> commands(Host& host);

}  // namespace tavrin::archive
