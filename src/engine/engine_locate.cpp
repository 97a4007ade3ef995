/*
 * Turns the process's surroundings into an ordered list of paths and answers the first that is a
 * regular file. search_roots gathers the folders, engine_candidates orders the paths without
 * touching the disk, and first_regular_file then asks the system about them one by one.
 */
#include "engine/engine_locate.h"

#include <sys/stat.h>

#include <cstdlib>

#include "base/paths.h"
#include "engine/messages.h"

#ifndef TAVRIN_VORL_BUILD_DIR
#define TAVRIN_VORL_BUILD_DIR ""
#endif

namespace tavrin::engine {

namespace fs = std::filesystem;

std::vector<fs::path> engine_candidates(const SearchRoots& roots) {
  std::vector<fs::path> out;
  // The bare name is relative, so stat looks for it in the current working folder.
  if (roots.env_dir) out.push_back(roots.env_dir->empty() ? fs::path(kEngineName) : fs::path(*roots.env_dir) / kEngineName);
  for (const fs::path& dir : {roots.resource_dir, roots.executable_dir}) {
    if (dir.empty()) continue;
    out.push_back(dir / "bin" / kEngineName);
    out.push_back(dir / kEngineName);
  }
  if (!roots.build_dir.empty()) out.push_back(roots.build_dir / "bin" / kEngineName);
  return out;
}

std::optional<fs::path> first_regular_file(const std::vector<fs::path>& candidates) {
  for (const fs::path& candidate : candidates) {
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return candidate;
  }
  return std::nullopt;
}

SearchRoots search_roots() {
  SearchRoots roots;
  if (const char* env = std::getenv("TAVRIN_VORL_DIR")) roots.env_dir = env;
  roots.executable_dir = base::executable_dir();
  if (!roots.executable_dir.empty()) {
    // Skipped for an unknown folder, since joining would give a path relative to the working
    // folder. The ".." is folded as text, links not followed: /opt/t/bin gives
    // /opt/t/lib/tavrin-toolbox.
    roots.resource_dir = (roots.executable_dir / ".." / "lib" / "tavrin-toolbox").lexically_normal();
  }
  roots.build_dir = TAVRIN_VORL_BUILD_DIR;
  return roots;
}

base::Result<fs::path> locate_engine() {
  if (auto found = first_regular_file(engine_candidates(search_roots()))) return *found;
  return base::Failure{messages::not_found()};
}

}  // namespace tavrin::engine
