/*
 * Reads the file names of a 7z archive from its header without unpacking any file. The fixed start
 * of the archive locates the header, whose checksum is verified before it is parsed. An encoded
 * header is first unpacked in memory and then parsed in its place. Parsing runs through one cursor
 * that only moves forward, so each helper must consume its block exactly, and even unwanted values
 * are read to reach the names. A helper that meets something unexpected answers false or nothing,
 * and the whole read then gives no names.
 */
#include "archive/sevenz_names.h"

#include <lzma.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "archive/crc32.h"
#include "archive/zip_names.h"

namespace tavrin::archive {

namespace {

// Property ids of the 7z header.
enum : std::uint64_t {
  kEnd = 0x00,
  kHeader = 0x01,
  kArchiveProperties = 0x02,
  kAdditionalStreamsInfo = 0x03,
  kMainStreamsInfo = 0x04,
  kFilesInfo = 0x05,
  kPackInfo = 0x06,
  kUnpackInfo = 0x07,
  kSubStreamsInfo = 0x08,
  kSize = 0x09,
  kCrc = 0x0A,
  kFolder = 0x0B,
  kCodersUnpackSize = 0x0C,
  kNumUnpackStream = 0x0D,
  kName = 0x11,
  kEncodedHeader = 0x17,
};

// Offsets stored in the archive count from the end of this fixed start, so each one has 32 added
// before reading.
constexpr std::size_t kSignatureHeaderSize = 32;
constexpr unsigned char kSignature[6] = {'7', 'z', 0xBC, 0xAF, 0x27, 0x1C};

// Reads the header's byte stream; every read checks what is left.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}

  bool byte(std::uint8_t& out) {
    if (pos_ >= bytes_.size()) return false;
    out = static_cast<std::uint8_t>(bytes_[pos_++]);
    return true;
  }
  // The format's variable-length number: the leading one bits of the first byte tell how many
  // little-endian bytes follow; the rest of the first byte is the top of the value.
  bool number(std::uint64_t& out) {
    // Example: the bytes 81 02 have one leading one bit, so one byte follows. It gives 2, and the
    // low six bits of 81 give 1 << 8, together 258. A first byte of FF takes eight following bytes
    // and adds nothing itself.
    std::uint8_t first = 0;
    if (!byte(first)) return false;
    std::uint8_t mask = 0x80;
    out = 0;
    for (int i = 0; i < 8; ++i) {
      if ((first & mask) == 0) {
        out |= static_cast<std::uint64_t>(first & (mask - 1)) << (8 * i);
        return true;
      }
      std::uint8_t next = 0;
      if (!byte(next)) return false;
      out |= static_cast<std::uint64_t>(next) << (8 * i);
      mask >>= 1;
    }
    return true;
  }
  // A count of items that each take at least one byte: never more than the bytes left.
  bool count(std::uint64_t& out) { return number(out) && out <= left(); }
  bool bytes(std::uint64_t n, std::string_view& out) {
    // Tested against what is left before the cast and the move, so pos_ never passes the end. The
    // view handed out points into the header text and is valid only as long as that text.
    if (n > left()) return false;
    out = bytes_.substr(pos_, static_cast<std::size_t>(n));
    pos_ += static_cast<std::size_t>(n);
    return true;
  }
  bool skip(std::uint64_t n) {
    std::string_view ignored;
    return bytes(n, ignored);
  }
  std::uint64_t left() const { return bytes_.size() - pos_; }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}
std::uint64_t le64(const unsigned char* p) { return std::uint64_t{le32(p)} | std::uint64_t{le32(p + 4)} << 32; }

// The views point into the header being parsed. The stream counts stay at 1 unless the coder's
// flags say that they are stored.
struct Coder {
  std::string_view method;
  std::string_view properties;
  std::uint64_t in_streams = 1;
  std::uint64_t out_streams = 1;
};

struct Folder {
  std::vector<Coder> coders;
  std::vector<std::uint64_t> unpack_sizes;  // one per output stream of its coders
  std::optional<std::uint32_t> crc;
  // Number of files packed together in this folder; it stays 1 when the header does not store the
  // counts.
  std::uint64_t unpack_streams = 1;
};

struct StreamsInfo {
  std::uint64_t pack_position = 0;
  std::vector<std::uint64_t> pack_sizes;
  std::vector<Folder> folders;
};

// A bit field of `n` bits, first bit in the high bit of the first byte.
bool bits(Cursor& c, std::uint64_t n, std::vector<bool>& out) {
  std::string_view raw;
  // Rounded up to whole bytes: 10 bits take 2 bytes.
  if (!c.bytes((n + 7) / 8, raw)) return false;
  out.resize(static_cast<std::size_t>(n));
  // For i = 10 this is byte 1 shifted right by 5, its third bit from the top.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = (raw[i / 8] >> (7 - i % 8)) & 1;
  return true;
}

// Checksums of `n` items, each one optional.
bool digests(Cursor& c, std::uint64_t n, std::vector<std::optional<std::uint32_t>>& out) {
  std::uint8_t all = 0;
  if (!c.byte(all)) return false;
  std::vector<bool> defined(static_cast<std::size_t>(n), true);
  // A nonzero first byte means that all items have a checksum and no bit field follows.
  if (all == 0 && !bits(c, n, defined)) return false;
  out.assign(static_cast<std::size_t>(n), std::nullopt);
  for (std::size_t i = 0; i < out.size(); ++i) {
    // An item without a checksum takes no bytes, so reading four for it would shift everything
    // behind it.
    if (!defined[i]) continue;
    std::string_view raw;
    if (!c.bytes(4, raw)) return false;
    out[i] = le32(reinterpret_cast<const unsigned char*>(raw.data()));
  }
  return true;
}

// Starts after the kPackInfo id, which streams_info has taken, and consumes the block's own kEnd.
// Without a kSize part pack_sizes stays empty, which decode_header refuses.
bool pack_info(Cursor& c, StreamsInfo& info) {
  std::uint64_t streams = 0;
  if (!c.number(info.pack_position) || !c.count(streams)) return false;
  for (;;) {
    std::uint64_t id = 0;
    if (!c.number(id)) return false;
    if (id == kEnd) return true;
    if (id == kSize) {
      info.pack_sizes.resize(static_cast<std::size_t>(streams));
      for (auto& size : info.pack_sizes) {
        if (!c.number(size)) return false;
      }
    } else if (id == kCrc) {
      // Read only to move the cursor past them.
      std::vector<std::optional<std::uint32_t>> ignored;
      if (!digests(c, streams, ignored)) return false;
    } else {
      return false;
    }
  }
}

// Reads one folder: its coders, how their streams are joined, and which inputs come from packed
// streams. The joins are dropped, but their number must be worked out to know how many values to
// pass over.
bool folder(Cursor& c, Folder& f) {
  std::uint64_t coders = 0;
  if (!c.count(coders) || coders == 0) return false;
  std::uint64_t in_total = 0;
  std::uint64_t out_total = 0;
  for (std::uint64_t i = 0; i < coders; ++i) {
    Coder coder;
    std::uint8_t flags = 0;
    if (!c.byte(flags) || (flags & 0x80) != 0) return false;
    // The low four bits give the length of the method id. Flags of 0x23 mean a three-byte id with
    // properties and, as 0x10 is not set, one input and one output.
    if (!c.bytes(flags & 0x0F, coder.method)) return false;
    if ((flags & 0x10) != 0 && (!c.count(coder.in_streams) || !c.count(coder.out_streams))) return false;
    if ((flags & 0x20) != 0) {
      std::uint64_t size = 0;
      if (!c.number(size) || !c.bytes(size, coder.properties)) return false;
    }
    in_total += coder.in_streams;
    out_total += coder.out_streams;
    f.coders.push_back(coder);
  }
  // Every output but one is bound to an input by a pair of numbers, so the bytes left bound the
  // outputs before unpack_sizes is sized by them. The last test keeps the subtraction for packed
  // from going below zero.
  if (out_total == 0 || out_total > c.left() + 1 || in_total + 1 < out_total) return false;
  const std::uint64_t bind_pairs = out_total - 1;
  for (std::uint64_t i = 0; i < bind_pairs * 2; ++i) {
    std::uint64_t ignored = 0;
    if (!c.number(ignored)) return false;
  }
  // Two coders with one input and one output each have 1 pair and 2 - 1 = 1 packed stream, for
  // which no index is stored. With 7 inputs and 4 outputs there are 3 pairs and 4 packed streams,
  // so 4 indexes follow.
  const std::uint64_t packed = in_total - bind_pairs;
  if (packed > 1) {
    for (std::uint64_t i = 0; i < packed; ++i) {
      std::uint64_t ignored = 0;
      if (!c.number(ignored)) return false;
    }
  }
  // Only the number of sizes is known here; unpack_info fills in the values.
  f.unpack_sizes.resize(static_cast<std::size_t>(out_total));
  return true;
}

bool unpack_info(Cursor& c, StreamsInfo& info) {
  std::uint64_t id = 0;
  std::uint64_t folders = 0;
  std::uint8_t external = 0;
  // A nonzero external byte says that the folder definitions lie in another stream, which is not
  // supported.
  if (!c.number(id) || id != kFolder || !c.count(folders) || !c.byte(external) || external != 0) return false;
  info.folders.resize(static_cast<std::size_t>(folders));
  for (Folder& f : info.folders) {
    if (!folder(c, f)) return false;
  }
  if (!c.number(id) || id != kCodersUnpackSize) return false;
  // The sizes follow after the definitions of all folders, which is why they need a second pass.
  for (Folder& f : info.folders) {
    for (auto& size : f.unpack_sizes) {
      if (!c.number(size)) return false;
    }
  }
  for (;;) {
    if (!c.number(id)) return false;
    if (id == kEnd) return true;
    if (id != kCrc) return false;
    std::vector<std::optional<std::uint32_t>> crcs;
    if (!digests(c, folders, crcs)) return false;
    // digests gives one item per folder, so the index fits both lists.
    for (std::size_t i = 0; i < crcs.size(); ++i) info.folders[i].crc = crcs[i];
  }
}

// Reads how the folders' data divides into files. Each part is optional, so id holds the next
// unread id from one part to the next.
bool substreams_info(Cursor& c, StreamsInfo& info) {
  std::uint64_t id = 0;
  if (!c.number(id)) return false;
  if (id == kNumUnpackStream) {
    for (Folder& f : info.folders) {
      if (!c.number(f.unpack_streams)) return false;
    }
    if (!c.number(id)) return false;
  }
  if (id == kSize) {
    for (const Folder& f : info.folders) {
      // Starts at 1 because the last size is left out, being the rest of the folder: 3 streams
      // store 2 sizes, and 1 or 0 store none.
      for (std::uint64_t i = 1; i < f.unpack_streams; ++i) {
        std::uint64_t ignored = 0;
        if (!c.number(ignored)) return false;
      }
    }
    if (!c.number(id)) return false;
  }
  // Checksums of the streams whose checksum the folder does not give already.
  std::uint64_t unknown = 0;
  for (const Folder& f : info.folders) {
    if (f.unpack_streams == 1 && f.crc) continue;
    unknown += f.unpack_streams;
    // Keeps the vectors in digests in proportion to the header: even a bit field needs one bit for
    // each stream.
    if (unknown > c.left() * 8) return false;
  }
  for (;;) {
    if (id == kEnd) return true;
    if (id != kCrc) return false;
    std::vector<std::optional<std::uint32_t>> ignored;
    if (!digests(c, unknown, ignored) || !c.number(id)) return false;
  }
}

// The three parts are optional but come in this order. Each helper consumes its own kEnd, so
// another id is read after it, and the last kEnd closes the whole block.
bool streams_info(Cursor& c, StreamsInfo& info) {
  std::uint64_t id = 0;
  if (!c.number(id)) return false;
  if (id == kPackInfo) {
    if (!pack_info(c, info) || !c.number(id)) return false;
  }
  if (id == kUnpackInfo) {
    if (!unpack_info(c, info) || !c.number(id)) return false;
  }
  if (id == kSubStreamsInfo) {
    if (!substreams_info(c, info) || !c.number(id)) return false;
  }
  return id == kEnd;
}

// The files' names from the header proper (after its kHeader id).
std::optional<std::vector<std::string>> names_of_header(Cursor& c) {
  // No value means an unreadable header, while an empty list means an archive without files. The
  // stream blocks carry no length to skip by, so they are parsed in full just to get past them.
  std::uint64_t id = 0;
  if (!c.number(id)) return std::nullopt;
  if (id == kArchiveProperties) {
    for (;;) {
      std::uint64_t type = 0;
      if (!c.number(type)) return std::nullopt;
      if (type == 0) break;
      std::uint64_t size = 0;
      if (!c.number(size) || !c.skip(size)) return std::nullopt;
    }
    if (!c.number(id)) return std::nullopt;
  }
  if (id == kAdditionalStreamsInfo) {
    StreamsInfo ignored;
    if (!streams_info(c, ignored) || !c.number(id)) return std::nullopt;
  }
  if (id == kMainStreamsInfo) {
    StreamsInfo ignored;
    if (!streams_info(c, ignored) || !c.number(id)) return std::nullopt;
  }
  if (id == kEnd) return std::vector<std::string>();  // an archive without files
  if (id != kFilesInfo) return std::nullopt;
  std::uint64_t files = 0;
  if (!c.count(files)) return std::nullopt;
  std::optional<std::vector<std::string>> names;
  for (;;) {
    std::uint64_t type = 0;
    std::uint64_t size = 0;
    if (!c.number(type)) return std::nullopt;
    if (type == kEnd) break;
    std::string_view data;
    if (!c.number(size) || !c.bytes(size, data)) return std::nullopt;
    // bytes() has already moved past the property, so an unwanted one needs no further work.
    if (type != kName) continue;
    // One byte saying whether the names lie in another stream, then each name as UTF-16LE
    // ending with a zero unit.
    if (data.empty() || data[0] != 0) return std::nullopt;
    data.remove_prefix(1);
    names.emplace();
    std::size_t start = 0;
    // Steps by whole units, so a zero high byte followed by a zero low byte is not taken for an
    // end. In 61 00 00 00 62 00 00 00 the zero units at 2 and 6 give two names of one letter each.
    for (std::size_t i = 0; i + 1 < data.size(); i += 2) {
      if (data[i] != 0 || data[i + 1] != 0) continue;
      names->push_back(decode_utf16(data.substr(start, i - start), false));
      start = i + 2;
    }
    // Refuses an unfinished last name, an odd number of bytes, and a number of names that differs
    // from the number of files.
    if (start != data.size() || names->size() != files) return std::nullopt;
  }
  // Missing names are fine only when there are no files; otherwise the unset value is the failure.
  if (!names && files == 0) return std::vector<std::string>();
  return names;
}

// Unpacks an LZMA or LZMA2 stream whose unpacked size is known.
bool unpack_lzma(lzma_vli filter_id, std::string_view properties, std::string_view packed, std::string& out) {
  // `out` must come in with its final size, as it is filled in place and its length tells the
  // decoder when to stop. The second filter marks the end of the list.
  lzma_filter filters[2] = {{filter_id, nullptr}, {LZMA_VLI_UNKNOWN, nullptr}};
  if (lzma_properties_decode(&filters[0], nullptr, reinterpret_cast<const std::uint8_t*>(properties.data()),
                             properties.size()) != LZMA_OK) {
    return false;
  }
  // The dictionary never needs to be larger than what is unpacked; a header claiming a huge
  // one must not make us reserve it.
  auto* options = static_cast<lzma_options_lzma*>(filters[0].options);
  // Never below the library's minimum: for an output of 1000 bytes the dictionary is
  // LZMA_DICT_SIZE_MIN.
  const std::uint32_t needed = static_cast<std::uint32_t>(std::max<std::size_t>(out.size(), LZMA_DICT_SIZE_MIN));
  if (options->dict_size > needed) options->dict_size = needed;
  lzma_stream stream = LZMA_STREAM_INIT;
  const bool started = lzma_raw_decoder(&stream, filters) == LZMA_OK;
  // The options were allocated by lzma_properties_decode with the default allocator, so free()
  // matches. They are released here whether or not the decoder started.
  std::free(filters[0].options);
  if (!started) return false;
  stream.next_in = reinterpret_cast<const std::uint8_t*>(packed.data());
  stream.avail_in = packed.size();
  stream.next_out = reinterpret_cast<std::uint8_t*>(out.data());
  stream.avail_out = out.size();
  bool ok = false;
  for (;;) {
    const std::size_t before = stream.avail_in + stream.avail_out;
    const lzma_ret ret = lzma_code(&stream, LZMA_RUN);
    // LZMA streams in 7z archives need not carry an end mark: a full output is the end.
    if (stream.avail_out == 0) {
      ok = ret == LZMA_OK || ret == LZMA_STREAM_END;
      break;
    }
    // lzma_code can answer LZMA_OK without moving when the input has run out, so a turn without
    // progress ends the loop. Leaving here keeps ok false, even at an end mark, because the output
    // is not full.
    if (ret != LZMA_OK || stream.avail_in + stream.avail_out == before) break;
  }
  lzma_end(&stream);
  return ok;
}

// The header that an encoded header stands for: one folder of one coder over one packed stream.
std::optional<std::string> decode_header(Cursor& c, RandomSource& archive) {
  StreamsInfo info;
  // Exactly one folder and at least one packed size, so the first elements can be used below.
  if (!streams_info(c, info) || info.folders.size() != 1 || info.pack_sizes.empty()) return std::nullopt;
  const Folder& f = info.folders[0];
  // A single output also means that unpack_sizes holds exactly one value.
  if (f.coders.size() != 1 || f.coders[0].in_streams != 1 || f.coders[0].out_streams != 1) return std::nullopt;
  const std::uint64_t unpack_size = f.unpack_sizes[0];
  const std::uint64_t pack_size = info.pack_sizes[0];
  // Checked before the two buffers are allocated from sizes that the archive itself states.
  if (unpack_size > kMaxSevenZipHeaderBytes || pack_size > kMaxSevenZipHeaderBytes) return std::nullopt;
  if (info.pack_position > archive.size() || kSignatureHeaderSize + info.pack_position > archive.size() - pack_size) {
    return std::nullopt;
  }
  std::string packed(static_cast<std::size_t>(pack_size), '\0');
  const ReadResult got = archive.read_at(kSignatureHeaderSize + info.pack_position, packed.data(), packed.size());
  if (got.failed() || got.count != packed.size()) return std::nullopt;

  std::string out(static_cast<std::size_t>(unpack_size), '\0');
  const std::string_view method = f.coders[0].method;
  const std::string_view properties = f.coders[0].properties;
  // The length is given because the id is a zero byte, which would otherwise end the literal. This
  // method stores the data as it is, so both sizes must agree.
  if (method == std::string_view("\x00", 1)) {
    if (pack_size != unpack_size) return std::nullopt;
    out = std::move(packed);
  } else if (method == std::string_view("\x03\x01\x01", 3)) {
    if (!unpack_lzma(LZMA_FILTER_LZMA1, properties, packed, out)) return std::nullopt;
  } else if (method == std::string_view("\x21", 1)) {
    if (!unpack_lzma(LZMA_FILTER_LZMA2, properties, packed, out)) return std::nullopt;
  } else {
    return std::nullopt;
  }
  // The checksum covers the unpacked bytes. A folder without one is accepted as unpacked.
  if (f.crc && crc32_update(0, out.data(), out.size()) != *f.crc) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> read_7z_names(RandomSource& archive) {
  unsigned char start[kSignatureHeaderSize];
  const ReadResult got = archive.read_at(0, reinterpret_cast<char*>(start), sizeof start);
  if (got.failed() || got.count != sizeof start || std::memcmp(start, kSignature, sizeof kSignature) != 0) {
    return std::nullopt;
  }
  // The checksum at 8 covers the 20 bytes from 12 to 31: the header's offset, its size and its own
  // checksum. It is tested before any of them is used.
  if (crc32_update(0, start + 12, 20) != le32(start + 8)) return std::nullopt;
  const std::uint64_t offset = le64(start + 12);
  const std::uint64_t size = le64(start + 20);
  const std::uint64_t total = archive.size();
  if (size == 0 || size > kMaxSevenZipHeaderBytes || offset > total || kSignatureHeaderSize + offset > total - size) {
    return std::nullopt;
  }
  std::string header(static_cast<std::size_t>(size), '\0');
  const ReadResult read = archive.read_at(kSignatureHeaderSize + offset, header.data(), header.size());
  if (read.failed() || read.count != header.size()) return std::nullopt;
  // Covers the header as stored, so for an encoded header it says nothing about the unpacked one;
  // decode_header checks that.
  if (crc32_update(0, header.data(), header.size()) != le32(start + 28)) return std::nullopt;

  // An encoded header unpacks to another header, which could in principle be encoded again.
  for (int depth = 0; depth < 4; ++depth) {
    // Built anew in each turn, since it views the text that the end of the turn replaces. With
    // four turns, a plain header behind up to three encoded ones is still read.
    Cursor c(header);
    std::uint64_t id = 0;
    if (!c.number(id)) return std::nullopt;
    if (id == kHeader) return names_of_header(c);
    if (id != kEncodedHeader) return std::nullopt;
    auto decoded = decode_header(c, archive);
    if (!decoded) return std::nullopt;
    header = std::move(*decoded);
  }
  return std::nullopt;
}

}  // namespace tavrin::archive
