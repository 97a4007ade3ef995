#pragma once
// Giving a file its new name without ever replacing another file.
#include <string>

namespace tavrin::rename {

// Renames `from` to `target` unless `target` exists: RENAME_NOREPLACE, or where the file
// system does not offer it, a look with lstat just before a plain rename (a file made in
// between is then replaced). Answers 0, or the errno of the failure (EEXIST when `target`
// exists).
int rename_no_replace(const std::string& from, const std::string& target);

// A plain rename(2), for a target that is the source itself under another letter case.
// Answers 0 or the errno.
int rename_plain(const std::string& from, const std::string& target);

}  // namespace tavrin::rename
