/*
 * Builds each failure text in Chinese and English and hands both to base::localized, which answers
 * the one to show. Texts that end in a variable detail go through one shared helper; fixed texts
 * call base::localized directly.
 */
#include "files/messages.h"

#include "base/language.h"

namespace tavrin::files::messages {

namespace {
// The detail is appended unchanged to both texts, which already end in their colon, so callers
// pass it without a separator: op "foo" gives "Unsupported text operation: foo". An empty detail
// leaves the bare prefix.
std::string with(std::string_view zh, std::string_view en, std::string_view detail) {
  return base::localized(std::string(zh).append(detail), std::string(en).append(detail));
}
}  // namespace

std::string file_info_failed(std::string_view detail) {
  return with("读文件信息失败：", "Failed to read file info: ", detail);
}
std::string read_failed(std::string_view detail) {
  return with("读文件失败：", "Failed to read the file: ", detail);
}
std::string not_a_file() { return base::localized("这不是一个文件", "This is not a file"); }
std::string too_large_for_text() {
  return base::localized("文件太大，文本类操作一次最多处理 4 MB",
                             "The file is too large — text operations handle up to 4 MB at a time");
}
std::string not_utf8_text() {
  return base::localized("这个文件不是 UTF-8 文本", "This file is not UTF-8 text");
}
std::string unsupported_text_op(std::string_view op) {
  return with("不支持的文本操作：", "Unsupported text operation: ", op);
}
std::string not_base64() {
  return base::localized("数据不是合法的 base64", "Data is not valid base64");
}
std::string write_file_failed(std::string_view detail) {
  return with("写文件失败：", "Failed to write the file: ", detail);
}
std::string create_dir_failed(std::string_view detail) {
  return with("创建目录失败：", "Failed to create the directory: ", detail);
}
std::string write_failed(std::string_view detail) {
  return with("写入失败：", "Write failed: ", detail);
}
// The name sits inside the quotes, so the appending helper does not fit here.
std::string not_a_file_name(std::string_view name) {
  const std::string n(name);
  return base::localized("“" + n + "” 不是文件名", "\"" + n + "\" is not a file name");
}

}  // namespace tavrin::files::messages
