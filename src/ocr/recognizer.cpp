#include "ocr/recognizer.h"

#include <leptonica/allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <memory>
#include <mutex>
#include <new>

#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::ocr {

namespace {

struct TextFree {
  void operator()(char* text) const { delete[] text; }
};

// Leptonica reports every undecodable image on standard error; the answer already says it.
void quiet_leptonica() {
  static std::once_flag once;
  std::call_once(once, [] { setMsgSeverity(L_SEVERITY_NONE); });
}

// Tesseract's OpenMP teams spin while they wait: on a busy machine, or with recognitions on
// several workers at once, a page took ten times as long as on one thread (measured 9.7 s
// against 0.8 s). Each recognition runs on its one worker thread instead. The setting belongs
// to the calling thread's data environment, so it is made on every call.
void one_thread_per_recognition() { omp_set_max_active_levels(0); }

std::string without_line_breaks(const char* text) {
  std::string line(text);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

EngineLines recognize(Pix* pix, const std::filesystem::path& data_dir, const std::string& languages) {
  one_thread_per_recognition();
  tesseract::TessBaseAPI api;
  // The engine's progress notes ("Estimating resolution", "Empty page!!") go nowhere.
  std::vector<std::string> names{"debug_file"};
  std::vector<std::string> values{"/dev/null"};
  const std::string folder = data_dir.string();
  if (api.Init(folder.c_str(), languages.c_str(), tesseract::OEM_DEFAULT, nullptr, 0, &names, &values, false) != 0) {
    return EngineFailure{"the language data could not be loaded"};
  }
  api.SetImage(pix);
  if (api.Recognize(nullptr) != 0) return EngineFailure{"the engine could not read the image"};

  std::vector<std::string> lines;
  std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
  if (it && !it->Empty(tesseract::RIL_TEXTLINE)) {
    do {
      std::unique_ptr<char, TextFree> text(it->GetUTF8Text(tesseract::RIL_TEXTLINE));
      if (!text) continue;
      std::string line = base::decode_utf8_lossy(without_line_breaks(text.get()));
      if (!base::is_blank(line)) lines.push_back(std::move(line));
    } while (it->Next(tesseract::RIL_TEXTLINE));
  }
  return lines;
}

}  // namespace

void PixFree::operator()(Pix* pix) const { pixDestroy(&pix); }

std::variant<Image, EngineFailure> decode_image(std::string_view bytes) {
  quiet_leptonica();
  try {
    Image image(pixReadMem(reinterpret_cast<const l_uint8*>(bytes.data()), bytes.size()));
    if (!image) return EngineFailure{"the data is not an image that can be decoded"};
    return image;
  } catch (const std::bad_alloc&) {
    return EngineFailure{"out of memory"};
  }
}

EngineLines recognize_image(const Image& image, const std::filesystem::path& data_dir, const std::string& languages) {
  try {
    return recognize(image.get(), data_dir, languages);
  } catch (const std::bad_alloc&) {
    return EngineFailure{"out of memory"};
  }
}

}  // namespace tavrin::ocr
