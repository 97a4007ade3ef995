#pragma once
// libarchive, which reads 7z, loaded on the first 7z extraction instead of at start: linked
// into the program, it and the libraries it pulls in (nettle, acl, bzip2) cost the resident
// process about 0.6 MB for a format opened now and then.
#include <archive.h>
#include <archive_entry.h>

#include <optional>

namespace tavrin::archive {

// The entry points the 7z extraction uses, resolved from the loaded library.
struct ArchiveLibrary {
  decltype(&archive_read_new) read_new;
  decltype(&archive_read_free) read_free;
  decltype(&archive_read_support_format_7zip) support_format_7zip;
  decltype(&archive_read_open_filename) open_filename;
  decltype(&archive_read_next_header) next_header;
  decltype(&archive_read_data_block) data_block;
  decltype(&archive_error_string) error_string;
  decltype(&archive_entry_pathname_utf8) entry_pathname_utf8;
  decltype(&archive_entry_pathname) entry_pathname;
  decltype(&archive_entry_filetype) entry_filetype;
  decltype(&archive_entry_size) entry_size;
  decltype(&archive_entry_symlink_utf8) entry_symlink_utf8;
};

// Loads libarchive from the shared library `file`; nullopt when it cannot be loaded or lacks
// an entry point. A complete library stays loaded.
std::optional<ArchiveLibrary> load_archive_library(const char* file);

// libarchive, loaded once for the whole process; null when it or an entry point is missing.
// Any thread may call.
const ArchiveLibrary* archive_library();

}  // namespace tavrin::archive
