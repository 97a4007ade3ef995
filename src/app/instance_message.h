#pragma once
// The message a second start sends to the running instance: a 4-byte big-endian length,
// then compact JSON {"cwd": text, "args": [text, ...]}. The instance answers one byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrin::app {

struct SecondStart {
  std::vector<std::string> args;  // the executable path first
  std::string cwd;
};

inline constexpr char kHandOverAck = '\x06';
// Nothing a command line holds comes near this; a longer frame is not ours.
inline constexpr std::size_t kMaxHandOverBytes = 1 << 20;

std::string encode_hand_over(const SecondStart& start);

enum class FrameState { Incomplete, Complete, Invalid };

// Reads one frame from the start of `bytes`; `out` is set when Complete.
FrameState decode_hand_over(std::string_view bytes, SecondStart& out);

}  // namespace tavrin::app
