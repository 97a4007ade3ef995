// Fuzz target: the gzip decoder (header fields, deflate data, trailer checks).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "archive/byte_source.h"
#include "archive/gzip_decoder.h"

using namespace tavrin::archive;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  GzipDecoder decoder(source);
  std::vector<char> chunk(64 * 1024);
  std::size_t budget = std::size_t{64} << 20;
  while (budget > 0) {
    // Odd request sizes too, so that every path through a partly filled output is taken.
    const std::size_t want = std::min({chunk.size(), budget, std::size_t{1} + (budget % 9000)});
    const ReadResult got = decoder.read(chunk.data(), want);
    if (got.failed() || got.count == 0) break;
    budget -= got.count;
  }
  return 0;
}
