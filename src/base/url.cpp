/*
 * Parses an absolute URL into its parts and writes it back in a normalized form. preprocess()
 * cleans the text, then Parser walks it byte by byte, each state filling buffer_ or a part of url_
 * and choosing the next state. Hosts go through parse_host() and, in brackets, the IPv6 functions.
 * Parts are percent-encoded as they are stored, so serialize_url() only has to join them.
 */
#include "base/url.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "base/ascii.h"
#include "base/utf8.h"

namespace tavrin::base {

namespace {

// Lies outside the byte values 0 to 255, so a NUL byte in the input is not taken for the end.
constexpr int kEof = -1;

bool is_alpha(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_hex(int c) { return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The check on c keeps kEof from being cast to the byte 0xFF and searched for.
bool contains(std::string_view set, int c) { return c >= 0 && set.find(static_cast<char>(c)) != std::string_view::npos; }

// The percent-encode sets. Input is UTF-8, so every byte above 0x7E belongs to a non-ASCII
// code point and is encoded in every set: encoding byte by byte equals encoding the code
// point's UTF-8 bytes.
bool in_c0_control_set(unsigned char b) { return b < 0x20 || b > 0x7E; }
bool in_fragment_set(unsigned char b) { return in_c0_control_set(b) || contains(" \"<>`", b); }
bool in_query_set(unsigned char b) { return in_c0_control_set(b) || contains(" \"#<>", b); }
bool in_special_query_set(unsigned char b) { return in_query_set(b) || b == '\''; }
bool in_path_set(unsigned char b) { return in_query_set(b) || contains("?^`{}", b); }
bool in_userinfo_set(unsigned char b) { return in_path_set(b) || contains("/:;=@[\\]|", b); }

using EncodeSet = bool (*)(unsigned char);

// Bytes are encoded one at a time, so U+00E9 (C3 A9) becomes "%C3%A9". '%' is in none of the sets
// above, so escapes already in the input pass through and are not encoded twice.
void percent_encode_into(std::string& out, std::string_view bytes, EncodeSet set) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (set(b)) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += ch;
    }
  }
}

std::string percent_encode(std::string_view bytes, EncodeSet set) {
  std::string out;
  percent_encode_into(out, bytes, set);
  return out;
}

// A '%' without two hex digits after it stays as it is: "%41%4" gives "A%4".
std::string percent_decode(std::string_view input) {
  std::string out;
  for (std::size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '%' && i + 2 < input.size() && is_hex(input[i + 1]) && is_hex(input[i + 2])) {
      out += static_cast<char>(hex_digit_value(input[i + 1]) * 16 + hex_digit_value(input[i + 2]));
      i += 2;
    } else {
      out += input[i];
    }
  }
  return out;
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  if (scheme == "ftp") return 21;
  return std::nullopt;
}

bool is_special(std::string_view scheme) {
  return scheme == "file" || default_port(scheme).has_value();
}

bool is_forbidden_host_code_point(int c) {
  // The explicit length keeps the leading NUL in the set; without it the view would end there and
  // be empty.
  static constexpr std::string_view kForbidden("\0\t\n\r #/:<>?@[\\]^|", 17);
  return contains(kForbidden, c);
}

// '%' is refused because the domain was already decoded once: "%2541" has become "%41" by now and
// fails.
bool is_forbidden_domain_code_point(int c) {
  return is_forbidden_host_code_point(c) || (c >= 0 && c < 0x20) || c == '%' || c == 0x7F;
}

// --- IPv6 ---------------------------------------------------------------------------------

using Ipv6 = std::array<std::uint16_t, 8>;

std::optional<Ipv6> parse_ipv6(std::string_view input) {
  Ipv6 address{};
  int piece_index = 0;
  std::optional<int> compress;
  std::size_t p = 0;
  const auto at = [&](std::size_t i) -> int {
    return i < input.size() ? static_cast<unsigned char>(input[i]) : kEof;
  };
  // A leading colon is accepted only as "::". It counts as one piece here, so it stands for at
  // least one zero.
  if (at(p) == ':') {
    if (at(p + 1) != ':') return std::nullopt;
    p += 2;
    compress = ++piece_index;
  }
  while (at(p) != kEof) {
    // Keeps the index inside the eight pieces before anything more is read.
    if (piece_index == 8) return std::nullopt;
    if (at(p) == ':') {
      if (compress) return std::nullopt;
      ++p;
      compress = ++piece_index;
      continue;
    }
    int value = 0;
    int length = 0;
    while (length < 4 && is_hex(at(p))) {
      value = value * 16 + hex_digit_value(static_cast<char>(at(p)));
      ++p;
      ++length;
    }
    if (at(p) == '.') {
      // An embedded IPv4 address fills the last two pieces.
      if (length == 0) return std::nullopt;
      // The digits just read as hex are the first decimal number, so reading starts over at its
      // first digit.
      p -= static_cast<std::size_t>(length);
      if (piece_index > 6) return std::nullopt;
      int numbers_seen = 0;
      while (at(p) != kEof) {
        std::optional<int> ipv4_piece;
        if (numbers_seen > 0) {
          if (at(p) == '.' && numbers_seen < 4) {
            ++p;
          } else {
            return std::nullopt;
          }
        }
        if (!is_digit(at(p))) return std::nullopt;
        while (is_digit(at(p))) {
          const int number = at(p) - '0';
          if (!ipv4_piece) {
            // A further digit after a leading zero is refused: "0" passes and "01" fails.
            ipv4_piece = number;
          } else if (*ipv4_piece == 0) {
            return std::nullopt;
          } else {
            ipv4_piece = *ipv4_piece * 10 + number;
          }
          if (*ipv4_piece > 255) return std::nullopt;
          ++p;
        }
        // Two numbers share one piece: 192 and then 168 give 192 * 256 + 168 = 49320, which is
        // c0a8.
        address[piece_index] = static_cast<std::uint16_t>(address[piece_index] * 0x100 + *ipv4_piece);
        ++numbers_seen;
        if (numbers_seen == 2 || numbers_seen == 4) ++piece_index;
      }
      if (numbers_seen != 4) return std::nullopt;
      break;
    }
    if (at(p) == ':') {
      ++p;
      if (at(p) == kEof) return std::nullopt;
    } else if (at(p) != kEof) {
      return std::nullopt;
    }
    address[piece_index] = static_cast<std::uint16_t>(value);
    ++piece_index;
  }
  // Moves the pieces read after "::" to the end, last one first, and zeros take their place.
  // "1::2" is read as 1, 0, 2 with compress at 2 and piece_index at 3, so a single swap of places
  // 2 and 7 gives 1:0:0:0:0:0:0:2.
  if (compress) {
    int swaps = piece_index - *compress;
    piece_index = 7;
    while (piece_index != 0 && swaps > 0) {
      std::swap(address[piece_index], address[*compress + swaps - 1]);
      --piece_index;
      --swaps;
    }
  } else if (piece_index != 8) {
    return std::nullopt;
  }
  return address;
}

std::string serialize_ipv6(const Ipv6& address) {
  // The first longest run of two or more zero pieces is written as "::".
  int compress = -1;
  int best = 1;
  for (int i = 0; i < 8;) {
    int j = i;
    while (j < 8 && address[j] == 0) ++j;
    if (j - i > best) {
      best = j - i;
      compress = i;
    }
    // At a nonzero piece j has not moved, so i must step on by itself or the loop would never end.
    i = j == i ? i + 1 : j;
  }
  std::string out;
  bool ignore_zero = false;
  for (int i = 0; i < 8; ++i) {
    if (ignore_zero && address[i] == 0) continue;
    ignore_zero = false;
    if (compress == i) {
      // The piece before the run has already written its own colon, so one more is enough: 1, six
      // zeros and 2 give "1:", ":" and "2". A run at the start has to write both.
      out += i == 0 ? "::" : ":";
      ignore_zero = true;
      continue;
    }
    char piece[5];
    std::snprintf(piece, sizeof piece, "%x", static_cast<unsigned>(address[i]));
    out += piece;
    if (i != 7) out += ':';
  }
  return out;
}

// --- hosts --------------------------------------------------------------------------------

std::optional<std::string> parse_opaque_host(std::string_view input) {
  // Nothing is decoded or lower-cased in an opaque host; its escapes stay, and control and
  // non-ASCII bytes are encoded.
  for (const char ch : input) {
    if (is_forbidden_host_code_point(static_cast<unsigned char>(ch))) return std::nullopt;
  }
  return percent_encode(input, in_c0_control_set);
}

// Brackets mean IPv6 whatever is_opaque says. Otherwise it decides the treatment: as a domain,
// "EXAMPLE%2Ecom" becomes "example.com" and an empty host fails, while an opaque host keeps its
// spelling and may be empty.
std::optional<std::string> parse_host(std::string_view input, bool is_opaque) {
  if (!input.empty() && input.front() == '[') {
    if (input.back() != ']' || input.size() < 2) return std::nullopt;
    const auto address = parse_ipv6(input.substr(1, input.size() - 2));
    if (!address) return std::nullopt;
    return "[" + serialize_ipv6(*address) + "]";
  }
  if (is_opaque) return parse_opaque_host(input);
  // A domain of a special scheme: ASCII lower-casing stands in for the IDNA mapping.
  std::string domain = percent_decode(input);
  if (domain.empty() || !is_valid_utf8(domain)) return std::nullopt;
  for (char& ch : domain) {
    if (is_forbidden_domain_code_point(static_cast<unsigned char>(ch))) return std::nullopt;
    ch = ascii_lower(ch);
  }
  return domain;
}

// --- the state machine --------------------------------------------------------------------

bool is_single_dot(std::string_view s) { return s == "." || s == "%2e" || s == "%2E"; }

// The lengths belong to "..", then ".%2e" or "%2e.", then "%2e%2e". Setting bit 0x20 turns 'E'
// into 'e', so both spellings match.
bool is_double_dot(std::string_view s) {
  if (s.size() == 2) return s == "..";
  if (s.size() == 4) return s[0] == '.' ? (s[1] == '%' && s[2] == '2' && (s[3] | 0x20) == 'e')
                                        : (s[0] == '%' && s[1] == '2' && (s[2] | 0x20) == 'e' && s[3] == '.');
  if (s.size() == 6) return s[0] == '%' && s[1] == '2' && (s[2] | 0x20) == 'e' && s[3] == '%' && s[4] == '2' &&
                            (s[5] | 0x20) == 'e';
  return false;
}

enum class State {
  SchemeStart,
  Scheme,
  SpecialAuthoritySlashes,
  SpecialAuthorityIgnoreSlashes,
  PathOrAuthority,
  Authority,
  Host,
  Port,
  File,
  FileSlash,
  FileHost,
  PathStart,
  Path,
  OpaquePath,
  Query,
  Fragment,
};

// Leading and trailing C0 controls and spaces go, and so do tabs and newlines anywhere.
std::string preprocess(std::string_view raw) {
  // Kept in a named string because s only views it.
  const std::string decoded = decode_utf8_lossy(raw);
  std::string_view s = decoded;
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 0x20) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 0x20) s.remove_suffix(1);
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    if (ch != '\t' && ch != '\n' && ch != '\r') out += ch;
  }
  return out;
}

// run() moves pointer_ on by one after a step, and the states count on that: a state that steps
// back by one hands the same byte to the next state, and one that steps forward skips a byte. A
// Parser serves for one run, as the result is moved out of url_.
class Parser {
 public:
  explicit Parser(std::string input) : input_(std::move(input)) {}

  std::optional<Url> run() {
    for (;;) {
      if (!step()) return std::nullopt;
      if (pointer_ >= size()) break;
      ++pointer_;
    }
    return std::move(url_);
  }

 private:
  std::ptrdiff_t size() const { return static_cast<std::ptrdiff_t>(input_.size()); }
  int at(std::ptrdiff_t i) const {
    return i >= 0 && i < size() ? static_cast<unsigned char>(input_[static_cast<std::size_t>(i)]) : kEof;
  }
  int c() const { return at(pointer_); }
  bool remaining_starts_with(char ch) const { return at(pointer_ + 1) == ch; }
  bool special() const { return is_special(url_.scheme); }
  // EOF, "/", "?", "#", and "\" for special schemes: the end of an authority part.
  bool ends_authority(int ch) const {
    return ch == kEof || ch == '/' || ch == '?' || ch == '#' || (special() && ch == '\\');
  }
  bool is_slash(int ch) const { return ch == '/' || (special() && ch == '\\'); }

  // One run of the state machine on c(); false means failure.
  bool step() {
    const int ch = c();
    switch (state_) {
      case State::SchemeStart:
        if (!is_alpha(ch)) return false;  // no scheme, and there is no base URL
        buffer_ += ascii_lower(static_cast<char>(ch));
        state_ = State::Scheme;
        return true;

      case State::Scheme:
        if (is_alpha(ch) || is_digit(ch) || ch == '+' || ch == '-' || ch == '.') {
          buffer_ += ascii_lower(static_cast<char>(ch));
          return true;
        }
        // The end of the input lands here as well, so "example" without a colon fails.
        if (ch != ':') return false;
        url_.scheme = std::exchange(buffer_, {});
        if (url_.scheme == "file") {
          state_ = State::File;
        } else if (special()) {
          state_ = State::SpecialAuthoritySlashes;
        } else if (remaining_starts_with('/')) {
          state_ = State::PathOrAuthority;
          ++pointer_;
        } else {
          url_.has_opaque_path = true;
          state_ = State::OpaquePath;
        }
        return true;

      case State::SpecialAuthoritySlashes:
        state_ = State::SpecialAuthorityIgnoreSlashes;
        if (ch == '/' && remaining_starts_with('/')) {
          ++pointer_;
        } else {
          --pointer_;
        }
        return true;

      case State::SpecialAuthorityIgnoreSlashes:
        if (ch != '/' && ch != '\\') {
          state_ = State::Authority;
          --pointer_;
        }
        return true;

      case State::PathOrAuthority:
        if (ch == '/') {
          state_ = State::Authority;
        } else {
          state_ = State::Path;
          --pointer_;
        }
        return true;

      case State::Authority:
        if (ch == '@') {
          // An earlier '@' was taken for the end of the credentials but belonged to them: "a@b@h"
          // gives the user name "a%40b" and the host "h".
          if (at_sign_seen_) buffer_.insert(0, "%40");
          at_sign_seen_ = true;
          for (const char b : buffer_) {
            // The first colon parts name and password; later ones are encoded, so "u:p:q@h" has
            // the password "p%3Aq".
            if (b == ':' && !password_token_seen_) {
              password_token_seen_ = true;
              continue;
            }
            percent_encode_into(password_token_seen_ ? url_.password : url_.username, std::string_view(&b, 1),
                                in_userinfo_set);
          }
          buffer_.clear();
        } else if (ends_authority(ch)) {
          if (at_sign_seen_ && buffer_.empty()) return false;
          pointer_ -= static_cast<std::ptrdiff_t>(buffer_.size()) + 1;
          buffer_.clear();
          state_ = State::Host;
        } else {
          buffer_ += static_cast<char>(ch);
        }
        return true;

      case State::Host:
        // Inside brackets a colon separates IPv6 pieces and starts no port.
        if (ch == ':' && !inside_brackets_) {
          if (buffer_.empty()) return false;
          url_.host = parse_host(buffer_, !special());
          if (!url_.host) return false;
          buffer_.clear();
          state_ = State::Port;
        } else if (ends_authority(ch)) {
          --pointer_;
          if (special() && buffer_.empty()) return false;
          url_.host = parse_host(buffer_, !special());
          if (!url_.host) return false;
          buffer_.clear();
          state_ = State::PathStart;
        } else {
          if (ch == '[') inside_brackets_ = true;
          if (ch == ']') inside_brackets_ = false;
          buffer_ += static_cast<char>(ch);
        }
        return true;

      case State::Port:
        if (is_digit(ch)) {
          buffer_ += static_cast<char>(ch);
          return true;
        }
        if (!ends_authority(ch)) return false;
        if (!buffer_.empty()) {
          unsigned long port = 0;
          for (const char d : buffer_) {
            port = port * 10 + static_cast<unsigned long>(d - '0');
            // Checked after each digit, so a long row of digits cannot overflow; leading zeros do
            // no harm, "0080" is 80.
            if (port > 65535) return false;
          }
          if (default_port(url_.scheme) == port) {
            url_.port.reset();
          } else {
            url_.port = static_cast<std::uint16_t>(port);
          }
          buffer_.clear();
        }
        state_ = State::PathStart;
        --pointer_;
        return true;

      case State::File:
        url_.host = std::string();
        if (ch == '/' || ch == '\\') {
          state_ = State::FileSlash;
        } else {
          state_ = State::Path;
          --pointer_;
        }
        return true;

      case State::FileSlash:
        if (ch == '/' || ch == '\\') {
          state_ = State::FileHost;
        } else {
          state_ = State::Path;
          --pointer_;
        }
        return true;

      case State::FileHost:
        if (ch == kEof || ch == '/' || ch == '\\' || ch == '?' || ch == '#') {
          --pointer_;
          if (buffer_.empty()) {
            url_.host = std::string();
          } else {
            url_.host = parse_host(buffer_, false);
            if (!url_.host) return false;
            if (*url_.host == "localhost") url_.host = std::string();
            buffer_.clear();
          }
          state_ = State::PathStart;
        } else {
          buffer_ += static_cast<char>(ch);
        }
        return true;

      case State::PathStart:
        if (special()) {
          state_ = State::Path;
          if (ch != '/' && ch != '\\') --pointer_;
        } else if (ch == '?') {
          url_.query = std::string();
          state_ = State::Query;
        } else if (ch == '#') {
          url_.fragment = std::string();
          state_ = State::Fragment;
        } else if (ch != kEof) {
          state_ = State::Path;
          if (ch != '/') --pointer_;
        }
        return true;

      case State::Path:
        if (ch == kEof || is_slash(ch) || ch == '?' || ch == '#') {
          // "..", also in its encoded spellings, drops the segment before it, or nothing at the
          // root. When it ends the path, an empty segment keeps the closing slash: "/a/b/.." gives
          // "/a/", while "/a/../b" gives "/b".
          if (is_double_dot(buffer_)) {
            if (!url_.path_segments.empty()) url_.path_segments.pop_back();
            if (!is_slash(ch)) url_.path_segments.emplace_back();
          } else if (is_single_dot(buffer_)) {
            if (!is_slash(ch)) url_.path_segments.emplace_back();
          } else {
            url_.path_segments.push_back(buffer_);
          }
          buffer_.clear();
          if (ch == '?') {
            url_.query = std::string();
            state_ = State::Query;
          } else if (ch == '#') {
            url_.fragment = std::string();
            state_ = State::Fragment;
          }
        } else {
          percent_encode_into(buffer_, std::string_view(&input_[static_cast<std::size_t>(pointer_)], 1),
                              in_path_set);
        }
        return true;

      case State::OpaquePath:
        if (ch == '?') {
          url_.query = std::string();
          state_ = State::Query;
        } else if (ch == '#') {
          url_.fragment = std::string();
          state_ = State::Fragment;
        } else if (ch == ' ') {
          // A space right before the query or fragment is encoded so that it survives.
          const int next = at(pointer_ + 1);
          url_.opaque_path += (next == '?' || next == '#') ? "%20" : " ";
        } else if (ch != kEof) {
          percent_encode_into(url_.opaque_path, std::string_view(&input_[static_cast<std::size_t>(pointer_)], 1),
                              in_c0_control_set);
        }
        return true;

      case State::Query:
        if (ch == '#' || ch == kEof) {
          // The query is gathered raw and encoded here in one go; for special schemes an
          // apostrophe also becomes "%27".
          percent_encode_into(*url_.query, buffer_, special() ? in_special_query_set : in_query_set);
          buffer_.clear();
          if (ch == '#') {
            url_.fragment = std::string();
            state_ = State::Fragment;
          }
        } else {
          buffer_ += static_cast<char>(ch);
        }
        return true;

      case State::Fragment:
        if (ch != kEof) {
          // A further '#' is plain text here and is kept unencoded.
          percent_encode_into(*url_.fragment, std::string_view(&input_[static_cast<std::size_t>(pointer_)], 1),
                              in_fragment_set);
        }
        return true;
    }
    return false;
  }

  std::string input_;
  std::ptrdiff_t pointer_ = 0;
  State state_ = State::SchemeStart;
  // Text of the part being read; it must be empty again before the next part is gathered.
  std::string buffer_;
  bool at_sign_seen_ = false;
  bool inside_brackets_ = false;
  bool password_token_seen_ = false;
  Url url_;
};

}  // namespace

std::optional<Url> parse_url(std::string_view input) { return Parser(preprocess(input)).run(); }

std::string serialize_url(const Url& url) {
  std::string out = url.scheme + ":";
  if (url.host) {
    out += "//";
    if (!url.username.empty() || !url.password.empty()) {
      out += url.username;
      if (!url.password.empty()) out += ":" + url.password;
      out += "@";
    }
    out += *url.host;
    if (url.port) out += ":" + std::to_string(*url.port);
  }
  if (url.has_opaque_path) {
    out += url.opaque_path;
  } else {
    // Without a host, a path starting with an empty segment would read as an authority.
    if (!url.host && url.path_segments.size() > 1 && url.path_segments.front().empty()) out += "/.";
    for (const std::string& segment : url.path_segments) out += "/" + segment;
  }
  if (url.query) out += "?" + *url.query;
  if (url.fragment) out += "#" + *url.fragment;
  return out;
}

std::optional<std::string> normalize_url(std::string_view input) {
  auto url = parse_url(input);
  if (!url) return std::nullopt;
  return serialize_url(*url);
}

}  // namespace tavrin::base
