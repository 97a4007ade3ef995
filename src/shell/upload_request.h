#pragma once
// The HTTP requests that hand a page's large arguments to the program aside from the web
// channel: what is read from a request's head and whether it may be taken. No toolkit types.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::shell {

// A head longer than this is no upload of ours.
inline constexpr std::size_t kMaxUploadHeadBytes = 16 * 1024;

struct UploadHead {
  std::string method;
  std::string path;
  std::optional<std::uint64_t> content_length;
  bool chunked = false;
};

// The offset of the body in what has been received so far (just past the blank line that ends
// the head), or nullopt while the head is not complete.
std::optional<std::size_t> upload_body_offset(std::string_view received);

// Reads a request head (its request line and header lines, without the blank line). Refuses a
// malformed request line or header line and a Content-Length that is no number or given twice
// with different values.
base::Result<UploadHead> parse_upload_head(std::string_view head);

// Why a well-formed request is not taken: the HTTP status and a text for the page.
struct UploadRefusal {
  int status;
  std::string text;
};

// Whether `head` is an upload this program takes: a POST to "/" + `secret` with a stated
// length of at most `max_bytes`.
std::optional<UploadRefusal> refuse_upload(const UploadHead& head, std::string_view secret, std::uint64_t max_bytes);

}  // namespace tavrin::shell
