/*
 * Loads the recognition engine at run time and hands out its functions as a table of pointers.
 * load_engine_library fills and checks the table, and engine_library keeps one such table for the
 * process, so callers should use the latter and test it for null.
 */
#include "ocr/engine_library.h"

#include "base/library_symbols.h"

namespace tavrin::ocr {

std::optional<EngineLibrary> load_engine_library(const char* file) {
  // Leptonica and OpenMP are Tesseract's own dependencies, so their symbols resolve through
  // its handle as well.
  auto loaded = base::load_library<EngineLibrary>(file, [](void* library, EngineLibrary& e) {
    using base::resolve_symbol;
    // The chain stops at the first name that does not resolve, and its false result marks the load
    // as failed, so no caller gets a table with gaps.
    return resolve_symbol(library, "TessBaseAPICreate", e.api_create) &&
           resolve_symbol(library, "TessBaseAPIDelete", e.api_delete) &&
           resolve_symbol(library, "TessBaseAPIInit4", e.api_init) &&
           resolve_symbol(library, "TessBaseAPISetImage2", e.api_set_image) &&
           resolve_symbol(library, "TessBaseAPIRecognize", e.api_recognize) &&
           resolve_symbol(library, "TessBaseAPIGetIterator", e.api_iterator) &&
           resolve_symbol(library, "TessResultIteratorNext", e.iterator_next) &&
           resolve_symbol(library, "TessResultIteratorGetUTF8Text", e.iterator_text) &&
           resolve_symbol(library, "TessResultIteratorDelete", e.iterator_delete) &&
           resolve_symbol(library, "TessDeleteText", e.delete_text) &&
           resolve_symbol(library, "pixReadMem", e.pix_read_mem) &&
           resolve_symbol(library, "pixDestroy", e.pix_destroy) &&
           resolve_symbol(library, "setMsgSeverity", e.set_message_severity) &&
           resolve_symbol(library, "omp_set_max_active_levels", e.omp_set_max_active_levels);
  });
  // Leptonica reports every undecodable image on standard error; the answer already says it.
  if (loaded) loaded->set_message_severity(L_SEVERITY_NONE);
  return loaded;
}

const EngineLibrary* engine_library() {
  // C++ runs this initializer once, even when several threads arrive together. A failed load is
  // kept as well: later calls return null without another try.
  static const std::optional<EngineLibrary> loaded = load_engine_library(TAVRIN_TESSERACT_LIBRARY);
  return loaded ? &*loaded : nullptr;
}

}  // namespace tavrin::ocr
