/*
 * Builds the messages that extraction shows. base::localized picks between a Chinese and an
 * English wording, labelled puts a cause behind such a wording, and path_error puts one behind a
 * path. The texts for skipped entries are bare fragments, since extract_7z hands them on beside
 * the entry's name.
 */
#include "archive/archive_texts.h"

#include <system_error>

#include "base/language.h"
#include "base/utf8.h"

namespace tavrin::archive::texts {

namespace {
// A label and a detail joined by an ASCII colon and a blank in both languages.
std::string labelled(std::string_view zh, std::string_view en, std::string_view detail) {
  // The detail is appended byte for byte, unlike the path in path_error, so a caller holding raw
  // library text must decode it first, as extract_7z does in its error_text.
  std::string text = base::localized(zh, en);
  text.append(": ").append(detail);
  return text;
}
}  // namespace

std::string not_a_file() { return base::localized("这不是一个文件", "This is not a file"); }

std::string not_an_archive() {
  return base::localized("这个文件不是压缩包，或者格式暂时不支持（rar 还不行）",
                             "This is not an archive, or the format is not supported yet (no rar)");
}

std::string system_error(int errnum) { return std::generic_category().message(errnum); }

// Turns the number into words first: path_error("a.zip", ENOENT) gives "a.zip: No such file or
// directory" with glibc's usual text.
std::string path_error(std::string_view path, int errnum) { return path_error(path, system_error(errnum)); }

std::string path_error(std::string_view path, std::string_view detail) {
  // File names on Linux need not be UTF-8, so the path is decoded before it becomes part of a
  // message.
  std::string text = base::decode_utf8_lossy(path);
  text.append(": ").append(detail);
  return text;
}

std::string zip_open_failed(std::string_view detail) {
  return labelled("打不开这个 zip", "Cannot open this zip", detail);
}
std::string sevenz_open_failed(std::string_view detail) {
  return labelled("打不开这个 7z（设了密码的暂时不行）",
                  "Cannot open this 7z (password-protected ones are not supported yet)", detail);
}
std::string sevenz_walk_failed(std::string_view detail) {
  return labelled("解压 7z 时出错", "Failed while extracting this 7z", detail);
}
std::string tar_read_failed(std::string_view detail) {
  return labelled("读不了这个 tar", "Cannot read this tar", detail);
}
std::string read_failed(std::string_view detail) {
  return labelled("读取压缩包失败", "Failed to read the archive", detail);
}
std::string write_failed(std::string_view detail) {
  return labelled("写入文件失败", "Failed to write a file", detail);
}
std::string too_many_entries() {
  return base::localized("压缩包里的条目太多，已经停止解压", "Too many entries in this archive — stopped");
}
std::string file_too_large() {
  // The 4 GB is plain wording, while copy_entry compares with context.limits.max_file_bytes, so a
  // change of that limit needs both strings changed too.
  return base::localized("单个文件超过 4 GB，已经停止解压", "A single file is over 4 GB — stopped");
}
std::string total_too_large() {
  return base::localized("解压后体积超出上限，已经停止解压", "Extracted size exceeds the limit — stopped");
}

std::string unsafe_path() { return base::localized("路径不安全", "unsafe path"); }
std::string symlink() { return base::localized("符号链接", "symlink"); }
std::string symlink_or_device() {
  return base::localized("符号链接或设备文件", "symlink or device file");
}
std::string cannot_create_folder() {
  return base::localized("建不了文件夹", "cannot create the folder");
}
std::string cannot_write() { return base::localized("写不进去", "cannot write"); }
std::string cannot_read() { return base::localized("读不出来", "cannot read"); }

}  // namespace tavrin::archive::texts
