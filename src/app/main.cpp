/*
 * Limits the heap arenas before `run` starts, then returns its result.
 */
#include "app/startup.h"
#include "base/heap.h"

int main(int argc, char** argv) {
  tavrin::base::limit_heap_arenas();
  return tavrin::app::run(argc, argv);
}
