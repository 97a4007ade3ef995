#pragma once
// ocr_image: the text of an image, recognised on this computer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "ocr/ocr_languages.h"

namespace tavrin::ocr {

struct OcrResult {
  std::string text;                 // the lines joined by "\n", no trailing break
  std::vector<std::string> lines;   // in reading order, each after drop_cjk_spaces
  std::optional<std::string> language;  // the tag of the recognizer used
};

// Recognises the image whose file bytes `image_base64` carries (lenient Base64). `language`:
// a language tag (trimmed; absent or blank: the user's languages). Fails with one text in the
// current UI language: not Base64, an undecodable image, a malformed tag, no data for the tag,
// no data for any of the user's languages, or an engine failure.
base::Result<OcrResult> ocr_image(std::string_view image_base64, const std::optional<std::string>& language,
                                  const OcrEnvironment& env);

}  // namespace tavrin::ocr
