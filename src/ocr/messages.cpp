/*
 * Builds each OCR failure text in Chinese and in English on every call and lets base::localized
 * settle which one is returned, so no text is kept here.
 */
#include "ocr/messages.h"

#include "base/language.h"

namespace tavrin::ocr::messages {

std::string not_base64() { return base::localized("数据不是合法的 base64", "Data is not valid base64"); }

std::string unknown_tag(std::string_view tag) {
  // A string_view cannot be joined to a literal with +, so the tag is copied once and used in both
  // wordings.
  const std::string t(tag);
  return base::localized("系统不认这个语言标签：" + t, "The system does not recognize the language tag \"" + t + "\"");
}

std::string not_installed(std::string_view tag) {
  const std::string t(tag);
  return base::localized("系统没有装「" + t + "」的识别语言包", "The \"" + t + "\" OCR language pack is not installed");
}

std::string none_available() {
  return base::localized("系统没有可用的识别语言包，请先安装 Tesseract 语言包（例如 tesseract-ocr-chi-sim）",
                         "No OCR language pack is available. Install a Tesseract language package first (for "
                         "example tesseract-ocr-eng)");
}

std::string failed(std::string_view zh, std::string_view en) {
  return base::localized("识别失败：" + std::string(zh), "Recognition failed: " + std::string(en));
}

}  // namespace tavrin::ocr::messages
