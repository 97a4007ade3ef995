#include "ocr/recognizer.h"

#include <memory>
#include <new>

#include "base/unicode.h"
#include "base/utf8.h"
#include "ocr/engine_library.h"

namespace tavrin::ocr {

namespace {

EngineFailure no_engine() {
  return {"无法加载识别引擎（Tesseract）", "the OCR engine (Tesseract) could not be loaded"};
}
EngineFailure out_of_memory() { return {"内存不足", "out of memory"}; }

// Tesseract's OpenMP teams spin while they wait: on a busy machine, or with recognitions on
// several workers at once, a page took ten times as long as on one thread (measured 9.7 s
// against 0.8 s). Each recognition runs on its one worker thread instead. The setting belongs
// to the calling thread's data environment, so it is made on every call.
void one_thread_per_recognition(const EngineLibrary& engine) { engine.omp_set_max_active_levels(0); }

std::string without_line_breaks(const char* text) {
  std::string line(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

EngineLines recognize(const EngineLibrary& engine, Pix* pix, const std::filesystem::path& data_dir,
                      const std::string& languages) {
  one_thread_per_recognition(engine);
  const std::unique_ptr<TessBaseAPI, decltype(engine.api_delete)> api(engine.api_create(), engine.api_delete);
  if (!api) throw std::bad_alloc();
  // The engine's progress notes ("Estimating resolution", "Empty page!!") go nowhere.
  char debug_file[] = "debug_file";
  char nowhere[] = "/dev/null";
  char* names[] = {debug_file};
  char* values[] = {nowhere};
  const std::string folder = data_dir.string();
  if (engine.api_init(api.get(), folder.c_str(), languages.c_str(), tesseract::OEM_DEFAULT, nullptr, 0, names, values, 1,
                      false) != 0) {
    return EngineFailure{"无法加载语言数据", "the language data could not be loaded"};
  }
  engine.api_set_image(api.get(), pix);
  if (engine.api_recognize(api.get(), nullptr) != 0) {
    return EngineFailure{"识别引擎无法读取这张图片", "the engine could not read the image"};
  }

  std::vector<std::string> lines;
  const std::unique_ptr<TessResultIterator, decltype(engine.iterator_delete)> it(engine.api_iterator(api.get()),
                                                                                 engine.iterator_delete);
  if (!it) return lines;
  // An empty page has no line: its first text is null and there is no next one.
  do {
    const std::unique_ptr<char, decltype(engine.delete_text)> text(engine.iterator_text(it.get(), tesseract::RIL_TEXTLINE),
                                                                   engine.delete_text);
    if (!text) continue;
    std::string line = base::decode_utf8_lossy(without_line_breaks(text.get()));
    if (!base::is_blank(line)) lines.push_back(std::move(line));
  } while (engine.iterator_next(it.get(), tesseract::RIL_TEXTLINE));
  return lines;
}

}  // namespace

// A Pix exists only once the engine was loaded.
void PixFree::operator()(Pix* pix) const { engine_library()->pix_destroy(&pix); }

std::variant<Image, EngineFailure> decode_image(std::string_view bytes) {
  const EngineLibrary* engine = engine_library();
  if (!engine) return no_engine();
  try {
    Image image(engine->pix_read_mem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
    if (!image) return EngineFailure{"数据不是可以解码的图片", "the data is not an image that can be decoded"};
    return image;
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

EngineLines recognize_image(const Image& image, const std::filesystem::path& data_dir, const std::string& languages) {
  const EngineLibrary* engine = engine_library();
  if (!engine) return no_engine();
  try {
    return recognize(*engine, image.get(), data_dir, languages);
  } catch (const std::bad_alloc&) {
    return out_of_memory();
  }
}

}  // namespace tavrin::ocr
