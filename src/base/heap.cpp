#include "base/heap.h"

#include <malloc.h>

#include <cstdlib>

namespace tavrin::base {

void release_free_heap() { malloc_trim(0); }

void limit_heap_arenas() {
  if (std::getenv("MALLOC_ARENA_MAX") != nullptr) return;
  // Two: start-up settled 1.1 MB lower than with the default, as low as with one, and threads
  // that allocate at once still have a second arena to go to.
  mallopt(M_ARENA_MAX, 2);
}

}  // namespace tavrin::base
