/*
 * Words the failures of a batch rename. Each function hands base::localized a Chinese and an
 * English text and returns its answer. Nothing is stored here, so each call builds its text
 * afresh.
 */
#include "rename/rename_messages.h"

#include "base/language.h"

namespace tavrin::rename::messages {

std::string empty_name() { return base::localized("新文件名是空的", "The new file name is empty"); }

// `character` is a view, so a whole multi-byte UTF-8 character fits. It is turned into a string
// because a view cannot be joined to a literal with +.
std::string forbidden_character(std::string_view character) {
  return base::localized("新文件名里有 Windows 不允许的字符：" + std::string(character),
                         "The new file name contains a character Windows does not allow: " + std::string(character));
}

std::string trailing_dot_or_blank() {
  return base::localized("新文件名不能以点或空格结尾", "The new file name cannot end with a dot or a space");
}

std::string reserved_device_name(std::string_view name) {
  return base::localized(std::string(name) + " 是 Windows 保留的设备名，不能当文件名",
                         std::string(name) + " is a reserved Windows device name and cannot be used as a file name");
}

std::string source_missing() { return base::localized("原文件不存在", "The original file does not exist"); }

std::string source_twice() {
  return base::localized("同一个文件在这次批量里出现了两次", "The same file appears twice in this batch");
}

std::string target_twice() {
  return base::localized("和这次批量里的另一个文件重名", "Another file in this batch already has this name");
}

// Kept apart from target_twice because the advice differs: this one tells the user to split the
// batch.
std::string target_is_a_source() {
  return base::localized("目标名和这次批量里的另一个文件相同，请先分开处理",
                         "The target name is the same as another file in this batch — handle them separately first");
}

std::string folder_exists() {
  return base::localized("同名文件夹已存在", "A folder with the same name already exists");
}

std::string file_exists() {
  return base::localized("同名文件已存在，没有覆盖", "A file with the same name already exists; nothing was overwritten");
}

// `detail` follows both wordings unchanged, so it stays in whatever language the caller got it in.
std::string rename_failed(std::string_view detail) {
  return base::localized("改名失败：" + std::string(detail), "Rename failed: " + std::string(detail));
}

}  // namespace tavrin::rename::messages
