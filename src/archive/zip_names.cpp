/*
 * Turns the raw bytes of a name into UTF-8. decode() picks the encoding from the bytes alone and
 * passes them to the matching converter. The GBK converter is opened at first need, kept for later
 * names and closed with the decoder, so calls on one decoder share its state.
 */
#include "archive/zip_names.h"

#include <cerrno>
#include <vector>

#include "base/utf8.h"

namespace tavrin::archive {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
}

ZipNameDecoder::~ZipNameDecoder() {
  if (gbk_ != reinterpret_cast<iconv_t>(-1)) iconv_close(gbk_);
}

std::string ZipNameDecoder::decode(std::string_view raw) {
  if (base::is_valid_utf8(raw)) return std::string(raw);
  if (raw.starts_with("\xEF\xBB\xBF")) return base::decode_utf8_lossy(raw.substr(3));
  if (raw.starts_with("\xFF\xFE")) return decode_utf16(raw.substr(2), false);
  if (raw.starts_with("\xFE\xFF")) return decode_utf16(raw.substr(2), true);
  return decode_gbk(raw);
}

std::string ZipNameDecoder::decode_gbk(std::string_view raw) {
  if (!gbk_tried_) {
    gbk_tried_ = true;
    // Tried once: if the system has no GBK converter, later names go straight to the lossy UTF-8
    // fallback.
    gbk_ = iconv_open("UTF-8", "GBK");
  }
  if (gbk_ == reinterpret_cast<iconv_t>(-1)) return base::decode_utf8_lossy(raw);

  // Clears any state that the previous name left in the shared converter.
  iconv(gbk_, nullptr, nullptr, nullptr, nullptr);
  std::string out;
  std::vector<char> input(raw.begin(), raw.end());
  char* in = input.data();
  std::size_t in_left = input.size();
  std::vector<char> chunk(4 * input.size() + 16);
  while (in_left > 0) {
    char* dst = chunk.data();
    std::size_t dst_left = chunk.size();
    const std::size_t rc = iconv(gbk_, &in, &in_left, &dst, &dst_left);
    // Saved at once, since the append may change errno.
    const int err = errno;
    out.append(chunk.data(), chunk.size() - dst_left);
    if (rc != static_cast<std::size_t>(-1)) break;
    // iconv has already moved in and in_left past what it converted, so the loop resumes there
    // with an empty chunk.
    if (err == E2BIG) continue;
    // A bad or cut-off sequence: one replacement for its first byte, then go on, so an
    // ASCII byte after a bad lead byte is kept.
    base::append_utf8(out, kReplacement);
    iconv(gbk_, nullptr, nullptr, nullptr, nullptr);
    // For 0xC4 followed by '/', this gives U+FFFD and then the '/'.
    ++in;
    --in_left;
  }
  return base::decode_utf8_lossy(out);
}

std::string decode_utf16(std::string_view bytes, bool big_endian) {
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  auto unit = [&](std::size_t i) -> char16_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char16_t>(big_endian ? (a << 8 | b) : (b << 8 | a));
  };
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char16_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char16_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
          base::append_utf8(out, 0x10000 + ((char32_t{u} - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      // The unit after a lone high surrogate is not consumed; the next round decodes it by itself.
      base::append_utf8(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      base::append_utf8(out, kReplacement);
    } else {
      base::append_utf8(out, u);
    }
  }
  if (i < bytes.size()) base::append_utf8(out, kReplacement);
  return out;
}

}  // namespace tavrin::archive
