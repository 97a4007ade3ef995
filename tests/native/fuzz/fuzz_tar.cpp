// Fuzz target: the tar reader, over the bytes as they are or, when they start like gzip,
// through the gzip decoder (tar.gz).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "archive/byte_source.h"
#include "archive/entry_path.h"
#include "archive/gzip_decoder.h"
#include "archive/tar_reader.h"

using namespace tavrin::archive;

// Walks a tar archive the way an unpacker would, holding nothing but one 64 KiB chunk of entry
// data. The walk ends at the first step that is not an entry, or after 4096 steps.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  // Declared outside the branch because stream may point at this decoder for the rest of the run.
  std::unique_ptr<GzipDecoder> gzip;
  ByteSource* stream = &source;
  if (size >= 2 && data[0] == 0x1F && data[1] == 0x8B) {
    gzip = std::make_unique<GzipDecoder>(source);
    stream = gzip.get();
  }
  TarReader reader(*stream);
  std::vector<char> chunk(64 * 1024);
  // 64 MiB shared by all entries; at 0 the walk goes on without reading data.
  std::size_t budget = std::size_t{64} << 20;
  for (int steps = 0; steps < 4096; ++steps) {
    const TarStep step = reader.next();
    if (step.kind != TarStep::Kind::Entry) break;
    (void)safe_entry_path(step.entry.path);
    const char type = step.entry.type;
    if (type != '0' && type != '\0' && type != '7') continue;
    while (budget > 0) {
      const ReadResult got = reader.read_data(chunk.data(), std::min(chunk.size(), budget));
      if (got.failed() || got.count == 0) break;
      budget -= got.count;
    }
  }
  return 0;
}
