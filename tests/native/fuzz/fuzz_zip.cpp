// Fuzz target: the ZIP reader (directory, names, entry data with its checksum).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/byte_source.h"
#include "archive/entry_path.h"
#include "archive/zip_names.h"
#include "archive/zip_reader.h"

using namespace tavrin::archive;

// Opens the input as a ZIP archive, then decodes each name and reads each entry's data in turn.
// The run ends when the archive does not open or next_entry gives something other than an entry;
// an entry whose data cannot be opened is only skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  auto opened = ZipArchive::open(source);
  if (!std::holds_alternative<std::unique_ptr<ZipArchive>>(opened)) return 0;
  ZipArchive& zip = *std::get<std::unique_ptr<ZipArchive>>(opened);
  ZipNameDecoder names;
  std::vector<char> chunk(64 * 1024);
  std::size_t budget = std::size_t{64} << 20;  // output per input, so that bombs end soon
  // The entry count comes from the input, so 4096 caps the walk.
  for (std::uint64_t i = 0; i < zip.entry_count() && i < 4096; ++i) {
    auto next = zip.next_entry();
    if (!std::holds_alternative<ZipEntry>(next)) break;
    const ZipEntry& entry = std::get<ZipEntry>(next);
    (void)safe_entry_path(names.decode(entry.raw_name));
    (void)entry.is_folder();
    (void)entry.is_unix_symlink();
    auto opened_entry = zip.open_entry(entry);
    if (!std::holds_alternative<std::unique_ptr<ZipEntryData>>(opened_entry)) continue;
    ZipEntryData& entry_data = *std::get<std::unique_ptr<ZipEntryData>>(opened_entry);
    // The min keeps the subtraction below from wrapping: with 10 bytes of budget left, at most 10
    // are asked for.
    while (budget > 0) {
      const ReadResult got = entry_data.read(chunk.data(), std::min(chunk.size(), budget));
      if (got.failed() || got.count == 0) break;
      budget -= got.count;
    }
  }
  return 0;
}
