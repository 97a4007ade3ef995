#pragma once
// Runs a function on a fresh thread with a given stack size and waits for it.
#include <cstddef>
#include <functional>

namespace tavrin::base {

// Answers false when the thread could not be created (the function did not run).
bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn);

}  // namespace tavrin::base
