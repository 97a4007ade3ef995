#pragma once
// The failure texts of OCR, in the current UI language.
#include <string>
#include <string_view>

namespace tavrin::ocr::messages {

std::string not_base64();
// `tag` is the trimmed tag as sent.
std::string unknown_tag(std::string_view tag);
std::string not_installed(std::string_view tag);
std::string none_available();
// `zh` and `en`: the same short detail in each language.
std::string failed(std::string_view zh, std::string_view en);

}  // namespace tavrin::ocr::messages
