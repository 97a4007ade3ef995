/*
 * Describes a file from its path, its metadata and, for a probe, one sample from its start. The
 * name and extension come from the path text alone, the size from the metadata, and the text guess
 * from the sample, so the cost does not grow with the file.
 */
#include "files/file_probe.h"

#include <array>
#include <cerrno>

#include "files/messages.h"
#include "files/path_names.h"
#include "files/regular_file.h"
#include "base/atomic_file.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::files {

std::string file_name_text(std::string_view path) {
  const auto name = last_component(path);
  return name ? base::decode_utf8_lossy(*name) : std::string();
}

std::string lower_extension(std::string_view path) {
  const std::string name = file_name_text(path);
  const auto ext = split_name(name).extension;
  return ext ? base::to_lower_full(*ext) : std::string();
}

bool sample_is_text(std::string_view sample) {
  if (sample.empty()) return true;
  // A zero byte is valid UTF-8, so it has to be ruled out before the decoding check.
  if (sample.find('\0') != std::string_view::npos) return false;
  const std::size_t bad = base::first_invalid_utf8_offset(sample);
  if (bad == sample.size()) return true;
  // Without this a tiny sample such as the single byte 0xFF would pass the tail test below, as 0 +
  // 4 >= 1.
  if (bad == 0) return false;
  // In a full sample of 8192 bytes, a failure at 8188 still passes (8192 >= 8192), while one at
  // 8187 gives 8191 and means not text.
  return bad + 4 >= sample.size();
}

namespace {

base::Failure open_failure(const OpenError& error) {
  switch (error.stage) {
    case OpenError::Stage::Metadata:
      return {messages::file_info_failed(base::system_error_text(error.errnum))};
    case OpenError::Stage::NotRegular:
      return {messages::not_a_file()};
    // Leaves the switch for the read failure below, which also covers a stage value outside the
    // enum.
    case OpenError::Stage::Open:
      break;
  }
  return {messages::read_failed(base::system_error_text(error.errnum))};
}

}  // namespace

base::Result<FileInfo> file_info(const std::string& path) {
  auto size = regular_file_size(path);
  if (auto* error = std::get_if<OpenError>(&size)) return open_failure(*error);
  return FileInfo{file_name_text(path), std::get<std::uint64_t>(size)};
}

base::Result<FileProbe> probe_file(const std::string& path) {
  auto opened = open_regular_file(path);
  if (auto* error = std::get_if<OpenError>(&opened)) return open_failure(*error);
  const RegularFile& file = std::get<RegularFile>(opened);
  std::array<char, kProbeSampleSize> buffer;
  const long n = read_some(file.fd.get(), buffer.data(), buffer.size());
  if (n < 0) return base::Failure{messages::read_failed(base::system_error_text(errno))};
  // The buffer is not initialised, so the view covers just the n bytes read. An empty file gives
  // an empty sample, which counts as text.
  const std::string_view sample(buffer.data(), static_cast<std::size_t>(n));
  return FileProbe{file_name_text(path), file.size, lower_extension(path), sample_is_text(sample)};
}

}  // namespace tavrin::files
