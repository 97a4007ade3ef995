#pragma once
// Shared libraries loaded at run time (dlopen), their entry points resolved into typed pointers.
#include <dlfcn.h>

#include <optional>

namespace tavrin::base {

// Sets `out` to the entry point `name` of `library`; false when it has none.
template <typename Fn>
bool resolve_symbol(void* library, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(library, name));
  return out != nullptr;
}

// Loads the shared library `file` and fills its entry points through `resolve(library, entries)`.
// A library that resolves them all stays loaded for the life of the process; one that cannot be
// loaded or lacks an entry point gives nullopt and is closed again.
template <typename Entries, typename Resolve>
std::optional<Entries> load_library(const char* file, Resolve resolve) {
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  Entries entries{};
  if (!resolve(library, entries)) {
    dlclose(library);
    return std::nullopt;
  }
  return entries;
}

}  // namespace tavrin::base
