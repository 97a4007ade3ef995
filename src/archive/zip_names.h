#pragma once
// Entry names of ZIP archives: valid UTF-8 is taken as it is; otherwise a byte-order mark
// names the encoding, and without one the bytes are GBK, the code page of the old Chinese
// archivers. Malformed sequences become U+FFFD. The entry's encoding flag is not consulted.
#include <iconv.h>

#include <string>
#include <string_view>

namespace tavrin::archive {

class ZipNameDecoder {
 public:
  ZipNameDecoder() = default;
  ~ZipNameDecoder();
  ZipNameDecoder(const ZipNameDecoder&) = delete;
  ZipNameDecoder& operator=(const ZipNameDecoder&) = delete;

  std::string decode(std::string_view raw);

 private:
  std::string decode_gbk(std::string_view raw);

  iconv_t gbk_ = reinterpret_cast<iconv_t>(-1);  // opened on first use
  bool gbk_tried_ = false;
};

// UTF-16 in either byte order; unpaired surrogates and an odd last byte become U+FFFD.
std::string decode_utf16(std::string_view bytes, bool big_endian);

}  // namespace tavrin::archive
