// Run-time options of the checking builds' test programs, built into them so that ctest, the
// test discovery and a run by hand all check alike. Each option can still be overridden in the
// environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS, TSAN_OPTIONS).
extern "C" {
#if defined(__SANITIZE_ADDRESS__)
const char* __asan_default_options() { return "detect_leaks=1:detect_stack_use_after_return=1"; }
const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }
const char* __lsan_default_options() { return "suppressions=" TAVRIN_SANITIZER_DIR "/lsan.supp:print_suppressions=0"; }
#endif
#if defined(__SANITIZE_THREAD__)
// Qt is not built with the thread checker: its locks wait on futexes and its shared data counts
// references with atomics the checker cannot see, so the memory Qt's own code touches is not
// checked (ignore_noninstrumented_modules); every access our code makes still is.
const char* __tsan_default_options() {
  return "ignore_noninstrumented_modules=1:second_deadlock_stack=1";
}
#endif
}
