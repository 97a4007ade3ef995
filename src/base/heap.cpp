#include "base/heap.h"

#include <malloc.h>

namespace tavrin::base {

void release_free_heap() { malloc_trim(0); }

}  // namespace tavrin::base
