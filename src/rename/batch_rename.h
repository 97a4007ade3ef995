#pragma once
// A batch of new names, each file renamed inside its own folder. The batch never fails as a
// whole: each pair is checked and renamed on its own, or left untouched with the reason.
#include <optional>
#include <string>
#include <vector>

#include "bridge/args.h"

namespace tavrin::rename {

struct RenameResult {
  std::string from, to;               // as requested
  std::optional<std::string> error;   // nullopt: the file has the new name
  bool ok() const { return !error.has_value(); }
};

// One result per pair, in request order. Before any pair is processed, the lower-case keys of
// every source and every target path are counted; each pair is then held, in this order, to
// the naming rules, an existing regular source (a pair naming the source's own name succeeds
// here untouched), its source and its target once in the batch, a target that is no other
// pair's source, and a target that is not another existing file. Pairs see the renames of
// earlier pairs. Nothing is ever replaced: a target that appears meanwhile fails the pair.
std::vector<RenameResult> rename_files(const std::vector<bridge::RenamePair>& pairs);

}  // namespace tavrin::rename
