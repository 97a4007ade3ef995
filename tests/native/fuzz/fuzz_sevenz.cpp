// Fuzz target: the 7z header reader that takes the entry names as stored (signature header,
// packed headers through liblzma, streams and files properties).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "archive/byte_source.h"
#include "archive/sevenz_names.h"

using namespace tavrin::archive;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  read_7z_names(source);
  return 0;
}
