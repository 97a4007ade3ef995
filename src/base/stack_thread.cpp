/*
 * Lends the caller's function to a new thread by pointer and blocks until that thread has returned
 * from it.
 */
#include "base/stack_thread.h"

#include <pthread.h>

namespace tavrin::base {

namespace {
void* trampoline(void* arg) {
  (*static_cast<const std::function<void()>*>(arg))();
  return nullptr;
}
}  // namespace

bool run_on_thread_with_stack(std::size_t stack_bytes, const std::function<void()>& fn) {
  pthread_attr_t attr;
  if (pthread_attr_init(&attr) != 0) return false;
  pthread_attr_setstacksize(&attr, stack_bytes);
  pthread_t thread;
  const int rc = pthread_create(&thread, &attr, &trampoline, const_cast<std::function<void()>*>(&fn));
  pthread_attr_destroy(&attr);
  if (rc != 0) return false;
  // `fn` belongs to the caller, so this call must not return while the thread still uses it.
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace tavrin::base
