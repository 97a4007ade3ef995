/*
 * Encodes and decodes the length-prefixed JSON frame by which a second start passes on its
 * arguments and working folder. The decoder is given everything received so far: Incomplete asks
 * for more bytes, while Invalid means that more bytes cannot help.
 */
#include "app/instance_message.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "base/json.h"
#include "base/utf8.h"

namespace tavrin::app {

std::string encode_hand_over(const SecondStart& start) {
  nlohmann::json args = nlohmann::json::array();
  // Arguments need not be UTF-8; JSON text must be.
  for (const std::string& arg : start.args) args.push_back(base::decode_utf8_lossy(arg));
  const std::string body =
      base::dump_compact(nlohmann::json{{"cwd", base::decode_utf8_lossy(start.cwd)}, {"args", std::move(args)}});
  // Counts the bytes of the body without the prefix. A body of 300 bytes gives the prefix 0, 0, 1,
  // 44.
  const auto n = static_cast<std::uint32_t>(body.size());
  std::string frame{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                    static_cast<char>(n)};
  return frame + body;
}

FrameState decode_hand_over(std::string_view bytes, SecondStart& out) {
  if (bytes.size() < 4) return FrameState::Incomplete;
  std::uint32_t n = 0;
  // The cast to unsigned char keeps bytes from 0x80 up from being sign-extended and spoiling the
  // higher bits.
  for (int i = 0; i < 4; ++i) n = (n << 8) | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
  // Checked before the body arrives, so an oversized frame is refused after four bytes rather than
  // awaited.
  if (n > kMaxHandOverBytes) return FrameState::Invalid;
  if (bytes.size() < 4 + std::size_t{n}) return FrameState::Incomplete;
  // One frame is all a message may hold; trailing bytes invalidate it.
  if (bytes.size() > 4 + std::size_t{n}) return FrameState::Invalid;
  const auto parsed = base::parse_json_strict(bytes.substr(4, n));
  const auto* json = std::get_if<nlohmann::json>(&parsed);
  if (!json || !json->is_object()) return FrameState::Invalid;
  const auto cwd = json->find("cwd");
  const auto args = json->find("args");
  if (cwd == json->end() || !cwd->is_string() || args == json->end() || !args->is_array()) {
    return FrameState::Invalid;
  }
  SecondStart start;
  start.cwd = cwd->get<std::string>();
  for (const auto& arg : *args) {
    if (!arg.is_string()) return FrameState::Invalid;
    start.args.push_back(arg.get<std::string>());
  }
  // Assigned only after each field has passed, so `out` is unchanged on any other result.
  out = std::move(start);
  return FrameState::Complete;
}

}  // namespace tavrin::app
