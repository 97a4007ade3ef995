#pragma once
// The entry names of a 7z archive exactly as its header stores them. libarchive hands out
// names converted to the composed Unicode form, which would join two entries whose names
// differ only in composition ("é" as one character or as "e" and an accent) into one file
// and change a name stored decomposed; so the names are read from the header here.
#include <optional>
#include <string>
#include <vector>

#include "archive/byte_source.h"

namespace tavrin::archive {

// A header larger than this is left to libarchive's names.
inline constexpr std::uint64_t kMaxSevenZipHeaderBytes = 64ull * 1024 * 1024;

// The names in the order of the archive's files (the order in which libarchive walks them),
// UTF-16 decoded with unpaired surrogates as U+FFFD. Nothing when the header cannot be read
// here: no 7z signature at the start, damage, a header packed with a method other than copy,
// LZMA and LZMA2, names kept outside the header, or a header over the size bound.
std::optional<std::vector<std::string>> read_7z_names(RandomSource& archive);

}  // namespace tavrin::archive
