/*
 * Saves exported text or decoded Base64 into a folder under a name reduced to harmless-looking
 * characters. Both save functions create the folder, clean the name, fall back to a default when
 * nothing is left, and hand the bytes to write_export for an atomic write. They differ on a taken
 * name: text replaces the file, Base64 data gets a new name.
 */
#include "files/exports.h"

#include <unicode/uchar.h>

#include <optional>
#include <system_error>

#include "base/paths.h"
#include "base/diag_log.h"
#include "files/messages.h"
#include "files/unique_path.h"
#include "base/atomic_file.h"
#include "base/base64.h"
#include "base/utf8.h"

namespace tavrin::files {

namespace {

bool kept_in_export_name(char32_t cp) {
  if (cp == '-' || cp == '.' || cp == '_') return true;
  const auto c = static_cast<UChar32>(cp);
  // Alphabetic covers letters of every script but not every combining mark: a precomposed é stays,
  // while e followed by U+0301 keeps only the e.
  if (u_hasBinaryProperty(c, UCHAR_ALPHABETIC)) return true;
  const auto category = u_charType(c);
  return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER ||
         category == U_OTHER_NUMBER;
}

std::optional<base::Failure> create_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  // A folder that already exists is not an error here, so repeated exports pass.
  std::filesystem::create_directories(folder, ec);
  if (ec) return base::Failure{messages::create_dir_failed(ec.message())};
  return std::nullopt;
}

base::Result<std::string> write_export(const std::filesystem::path& path, std::string_view bytes) {
  if (const auto error = base::error_of(base::write_file_atomically(path, bytes))) {
    return base::Failure{messages::write_failed(*error)};
  }
  return base::decode_utf8_lossy(path.native());
}

}  // namespace

std::string clean_export_name(std::string_view name) {
  // Invalid bytes become U+FFFD, a symbol that the filter then drops, so they vanish from the
  // name. For example "a/b: 1.md" comes out as "ab1.md".
  const std::string text = base::decode_utf8_lossy(name);
  std::string cleaned;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = base::next_scalar(text, pos);
    if (kept_in_export_name(cp)) base::append_utf8(cleaned, cp);
  }
  return cleaned;
}

std::filesystem::path exports_folder() { return base::data_dir() / "exports"; }

base::Result<std::string> save_export(const std::filesystem::path& folder, std::string_view name,
                                 std::string_view text) {
  if (auto failure = create_folder(folder)) return *failure;
  std::string file_name = clean_export_name(name);
  if (file_name.empty()) file_name = "export.md";
  // These two survive the filter but name the folder itself or its parent.
  if (file_name == "." || file_name == "..") {
    return base::Failure{messages::write_failed(messages::not_a_file_name(file_name))};
  }
  return write_export(folder / file_name, text);
}

base::Result<std::string> save_export_base64(const std::filesystem::path& folder, std::string_view name,
                                        std::string_view data) {
  if (auto failure = create_folder(folder)) return *failure;
  std::string file_name = clean_export_name(name);
  if (file_name.empty()) file_name = "export.bin";
  // Decoding comes before the name is chosen and the file written, so bad Base64 leaves no file
  // behind, though the folder may already have been created.
  const auto bytes = base::base64_decode_lenient(data);
  if (!bytes) return base::Failure{messages::not_base64()};
  return write_export(unique_path_in(folder, file_name), *bytes);
}

}  // namespace tavrin::files
