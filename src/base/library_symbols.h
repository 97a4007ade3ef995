#pragma once
// Entry points of a shared library loaded at run time (dlopen), resolved into typed pointers.
#include <dlfcn.h>

namespace tavrin::base {

// Sets `out` to the entry point `name` of `library`; false when it has none.
template <typename Fn>
bool resolve_symbol(void* library, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(library, name));
  return out != nullptr;
}

}  // namespace tavrin::base
