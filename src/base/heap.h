#pragma once
// The process's own heap.

namespace tavrin::base {

// Hands the allocator's free pages back to the system. Start-up leaves megabytes of freed
// memory behind (page loads, decompressed assets, parsed files) that a resident program would
// otherwise keep for its whole life. Takes a few milliseconds; safe on any thread.
void release_free_heap();

// Caps the allocator at a few arenas. By default each thread that allocates may get an arena
// of its own (up to eight per core), and each arena keeps its own freed pages and leftovers;
// the program's threads mostly idle. Call first thing in main, before any thread starts. A
// MALLOC_ARENA_MAX set by the user stays.
void limit_heap_arenas();

}  // namespace tavrin::base
