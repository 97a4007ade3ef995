#pragma once
// Parsing and writing back absolute URLs the way web browsers do (the WHATWG URL parser and
// serializer, without a base URL). QUrl does not do: it lower-cases every host and
// re-encodes the query, and our deep links must reach the pages exactly as a browser
// would write them.
//
// Non-special schemes (ours, tavrin) follow the browser rules in full. Special schemes
// (http, https, ws, wss, ftp, file) are parsed with their structure, but their domains are
// only ASCII-lower-cased (no IDNA mapping, no IPv4 number forms): we only ever look at
// their scheme.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::base {

struct Url {
  std::string scheme;  // lower case
  std::string username;
  std::string password;
  std::optional<std::string> host;  // as written back; an IPv6 address keeps its brackets
  std::optional<std::uint16_t> port;
  bool has_opaque_path = false;
  std::string opaque_path;                // when has_opaque_path
  std::vector<std::string> path_segments;  // otherwise
  std::optional<std::string> query;
  std::optional<std::string> fragment;
};

// Parses `input` (UTF-8; invalid sequences count as U+FFFD) as an absolute URL. Answers
// nullopt when it is not one.
std::optional<Url> parse_url(std::string_view input);

// The URL's text as browsers write it back.
std::string serialize_url(const Url& url);

// parse_url followed by serialize_url.
std::optional<std::string> normalize_url(std::string_view input);

}  // namespace tavrin::base
