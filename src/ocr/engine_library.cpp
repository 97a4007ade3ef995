#include "ocr/engine_library.h"

#include <dlfcn.h>

namespace tavrin::ocr {

namespace {

template <typename Fn>
bool resolve(void* library, const char* name, Fn& out) {
  out = reinterpret_cast<Fn>(dlsym(library, name));
  return out != nullptr;
}

}  // namespace

std::optional<EngineLibrary> load_engine_library(const char* file) {
  // Leptonica and OpenMP are Tesseract's own dependencies, so their symbols resolve through
  // its handle as well.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  if (!library) return std::nullopt;
  EngineLibrary e{};
  const bool complete = resolve(library, "TessBaseAPICreate", e.api_create) &&
                        resolve(library, "TessBaseAPIDelete", e.api_delete) &&
                        resolve(library, "TessBaseAPIInit4", e.api_init) &&
                        resolve(library, "TessBaseAPISetImage2", e.api_set_image) &&
                        resolve(library, "TessBaseAPIRecognize", e.api_recognize) &&
                        resolve(library, "TessBaseAPIGetIterator", e.api_iterator) &&
                        resolve(library, "TessResultIteratorNext", e.iterator_next) &&
                        resolve(library, "TessResultIteratorGetUTF8Text", e.iterator_text) &&
                        resolve(library, "TessResultIteratorDelete", e.iterator_delete) &&
                        resolve(library, "TessDeleteText", e.delete_text) &&
                        resolve(library, "pixReadMem", e.pix_read_mem) &&
                        resolve(library, "pixDestroy", e.pix_destroy) &&
                        resolve(library, "setMsgSeverity", e.set_message_severity) &&
                        resolve(library, "omp_set_max_active_levels", e.omp_set_max_active_levels);
  if (!complete) {
    dlclose(library);
    return std::nullopt;
  }
  // Leptonica reports every undecodable image on standard error; the answer already says it.
  e.set_message_severity(L_SEVERITY_NONE);
  return e;
}

const EngineLibrary* engine_library() {
  static const std::optional<EngineLibrary> loaded = load_engine_library(TAVRIN_TESSERACT_LIBRARY);
  return loaded ? &*loaded : nullptr;
}

}  // namespace tavrin::ocr
