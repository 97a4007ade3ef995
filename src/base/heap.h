#pragma once
// The process's own heap.

namespace tavrin::base {

// Hands the allocator's free pages back to the system. Start-up leaves megabytes of freed
// memory behind (page loads, decompressed assets, parsed files) that a resident program would
// otherwise keep for its whole life. Takes a few milliseconds; safe on any thread.
void release_free_heap();

}  // namespace tavrin::base
