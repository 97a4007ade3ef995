#pragma once
// Finding the engine, vorl.exe. Nothing is cached: every use searches afresh, so an engine put
// in place (or taken away) while the program runs is seen at the next use.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace tavrin::engine {

inline constexpr const char* kEngineName = "vorl.exe";

// Where the search looks, each part optional.
struct SearchRoots {
  std::optional<std::string> env_dir;        // $TAVRIN_VORL_DIR when set, unchanged (empty too)
  std::filesystem::path resource_dir;        // empty: unknown
  std::filesystem::path executable_dir;      // empty: unknown
  std::filesystem::path build_dir;           // fixed when the program is built; empty: none
};

// The candidate paths in search order: $TAVRIN_VORL_DIR/vorl.exe (an empty value gives the
// relative name vorl.exe), <resource>/bin/vorl.exe, <resource>/vorl.exe, <exe dir>/bin/vorl.exe,
// <exe dir>/vorl.exe, <build dir>/bin/vorl.exe.
std::vector<std::filesystem::path> engine_candidates(const SearchRoots& roots);

// The first candidate whose metadata can be read with links followed and that is a regular
// file (a folder named vorl.exe is passed over), or nullopt.
std::optional<std::filesystem::path> first_regular_file(const std::vector<std::filesystem::path>& candidates);

// The roots of this process: the environment variable, <exe dir>/../lib/tavrin-toolbox, the
// executable's folder and the build-time folder.
SearchRoots search_roots();

// The engine's path, or the not-found text.
base::Result<std::filesystem::path> locate_engine();

}  // namespace tavrin::engine
