#pragma once
// Tesseract and Leptonica, loaded on the first recognition instead of at start: linked into
// the program, they and the libraries they pull in (curl, TLS, LDAP and some twenty more)
// cost the resident process megabytes and start-up time for a feature used now and then.
#include <leptonica/allheaders.h>
#include <tesseract/capi.h>

#include <optional>

namespace tavrin::ocr {

// The entry points the recognizer uses, resolved from the loaded libraries.
struct EngineLibrary {
  decltype(&TessBaseAPICreate) api_create;
  decltype(&TessBaseAPIDelete) api_delete;
  decltype(&TessBaseAPIInit4) api_init;
  decltype(&TessBaseAPISetImage2) api_set_image;
  decltype(&TessBaseAPIRecognize) api_recognize;
  decltype(&TessBaseAPIGetIterator) api_iterator;
  decltype(&TessResultIteratorNext) iterator_next;
  decltype(&TessResultIteratorGetUTF8Text) iterator_text;
  decltype(&TessResultIteratorDelete) iterator_delete;
  decltype(&TessDeleteText) delete_text;
  decltype(&pixReadMem) pix_read_mem;
  decltype(&pixDestroy) pix_destroy;
  decltype(&setMsgSeverity) set_message_severity;
  void (*omp_set_max_active_levels)(int);
};

// Loads the engine from the shared library `file`; nullopt when it cannot be loaded or lacks
// an entry point. A complete engine stays loaded.
std::optional<EngineLibrary> load_engine_library(const char* file);

// The engine, loaded once for the whole process (the libraries stay loaded: the engine's
// OpenMP threads outlive a recognition); null when a library or an entry point is missing.
// Any thread may call.
const EngineLibrary* engine_library();

}  // namespace tavrin::ocr
