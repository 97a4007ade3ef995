/*
 * Reads and judges the head of an HTTP upload, without any socket of its own. upload_body_offset
 * finds where the head ends, parse_upload_head turns the head into an UploadHead, and
 * refuse_upload checks that against the secret and the size limit. Malformed text fails in the
 * parser; a readable but unwanted request gets its HTTP status from refuse_upload. Nothing is kept
 * between calls.
 */
#include "shell/upload_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tavrin::shell {

namespace {

bool same_word(std::string_view a, std::string_view b) {
  // The casts matter: std::tolower is undefined for a negative char.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<std::uint64_t> decimal(std::string_view s) {
  // Digits only, so "+5" and an empty value are refused; a number beyond 64 bits passes here and
  // fails in from_chars.
  if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  std::uint64_t n = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return n;
}

const base::Failure kMalformed{"malformed request"};

// Compares in time that does not depend on where the texts differ: the secret is guessed by no
// one who times the answers.
bool same_secret(std::string_view given, std::string_view secret) {
  if (given.size() != secret.size()) return false;
  unsigned char differ = 0;
  // XOR is 0 only for equal bytes, and the OR keeps every difference, so the loop needs no early
  // exit.
  for (std::size_t i = 0; i < secret.size(); ++i) differ |= static_cast<unsigned char>(given[i] ^ secret[i]);
  return differ == 0;
}

}  // namespace

std::optional<std::size_t> upload_body_offset(std::string_view received) {
  const std::size_t blank = received.find("\r\n\r\n");
  if (blank == std::string_view::npos) return std::nullopt;
  // For "GET / HTTP/1.1" and a blank line, the match is at 14 and the body starts at 18.
  return blank + 4;
}

base::Result<UploadHead> parse_upload_head(std::string_view head) {
  UploadHead out;
  std::size_t line_end = head.find("\r\n");
  const std::string_view request_line = head.substr(0, line_end);
  const std::size_t first_space = request_line.find(' ');
  const std::size_t last_space = request_line.rfind(' ');
  // Two separate spaces are needed. In "POST /abc HTTP/1.1" they are at 4 and 9, so the path is
  // the 4 characters from 5.
  if (first_space == std::string_view::npos || first_space == last_space) return kMalformed;
  out.method = std::string(request_line.substr(0, first_space));
  out.path = std::string(request_line.substr(first_space + 1, last_space - first_space - 1));
  if (out.method.empty() || out.path.empty() || request_line.substr(last_space + 1).substr(0, 5) != "HTTP/") {
    return kMalformed;
  }
  while (line_end != std::string_view::npos) {
    const std::size_t start = line_end + 2;
    line_end = head.find("\r\n", start);
    // The last line has no line break after it; npos as the length then takes the rest.
    const std::string_view line = head.substr(start, line_end == std::string_view::npos ? line_end : line_end - start);
    if (line.empty()) continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return kMalformed;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = trimmed(line.substr(colon + 1));
    if (same_word(name, "Content-Length")) {
      const auto length = decimal(value);
      // A repeated header with the same value passes; differing values would leave the body's
      // length ambiguous.
      if (!length || (out.content_length && *out.content_length != *length)) return kMalformed;
      out.content_length = length;
    } else if (same_word(name, "Transfer-Encoding")) {
      // Set for any Transfer-Encoding, whatever its value; refuse_upload then answers 411 even if
      // a length is given.
      out.chunked = true;
    }
  }
  return out;
}

std::optional<UploadRefusal> refuse_upload(const UploadHead& head, std::string_view secret, std::uint64_t max_bytes) {
  // Checked first, so a request with the wrong path gets 403 whatever its method or length. An
  // empty secret refuses everything, as the path "/" would otherwise match it.
  if (secret.empty() || head.path.empty() || head.path[0] != '/' ||
      !same_secret(std::string_view(head.path).substr(1), secret)) {
    return UploadRefusal{403, "refused: not an upload of this program's pages"};
  }
  if (head.method != "POST") return UploadRefusal{405, "only POST is taken"};
  if (head.chunked || !head.content_length) return UploadRefusal{411, "the upload must state its length"};
  if (*head.content_length > max_bytes) {
    // The shift rounds down to whole MiB: 67108864 gives 64. A length equal to the limit is still
    // taken.
    return UploadRefusal{413, "command arguments larger than " + std::to_string(max_bytes >> 20) + " MiB"};
  }
  return std::nullopt;
}

}  // namespace tavrin::shell
