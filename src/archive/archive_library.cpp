/*
 * Loads libarchive at run time and collects its functions in a table of pointers.
 * load_archive_library fills a table from a given file, and archive_library keeps the process's
 * single copy, which callers reach through a pointer.
 */
#include "archive/archive_library.h"

#include "base/library_symbols.h"

namespace tavrin::archive {

std::optional<ArchiveLibrary> load_archive_library(const char* file) {
  return base::load_library<ArchiveLibrary>(file, [](void* library, ArchiveLibrary& l) {
    using base::resolve_symbol;
    // The chain stops at the first missing symbol and the whole table is then refused, so callers
    // need not check single pointers. A new field in ArchiveLibrary needs its line here.
    return resolve_symbol(library, "archive_read_new", l.read_new) &&
           resolve_symbol(library, "archive_read_free", l.read_free) &&
           resolve_symbol(library, "archive_read_support_format_7zip", l.support_format_7zip) &&
           resolve_symbol(library, "archive_read_open_filename", l.open_filename) &&
           resolve_symbol(library, "archive_read_next_header", l.next_header) &&
           resolve_symbol(library, "archive_read_data_block", l.data_block) &&
           resolve_symbol(library, "archive_error_string", l.error_string) &&
           resolve_symbol(library, "archive_entry_pathname_utf8", l.entry_pathname_utf8) &&
           resolve_symbol(library, "archive_entry_pathname", l.entry_pathname) &&
           resolve_symbol(library, "archive_entry_filetype", l.entry_filetype) &&
           resolve_symbol(library, "archive_entry_size", l.entry_size) &&
           resolve_symbol(library, "archive_entry_symlink_utf8", l.entry_symlink_utf8);
  });
}

const ArchiveLibrary* archive_library() {
  // C++ runs this initialisation once, even when threads race to it. A failed load is remembered
  // as well: later calls answer null without trying again.
  static const std::optional<ArchiveLibrary> loaded = load_archive_library(TAVRIN_LIBARCHIVE_LIBRARY);
  return loaded ? &*loaded : nullptr;
}

}  // namespace tavrin::archive
