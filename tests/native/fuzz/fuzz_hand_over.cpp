// Fuzz target: the single-instance hand-over decoder. What it reads is encoded back to a frame
// that reads the same; a frame cut short is incomplete and one with bytes after it invalid.
// The input's lines, taken as a command line, go through encoding and decoding as UTF-8.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/instance_message.h"
#include "base/utf8.h"
#include "fuzz_fail.h"

using namespace tavrin;
using tavrin::fuzz::fail;

namespace {

bool same(const app::SecondStart& a, const app::SecondStart& b) { return a.cwd == b.cwd && a.args == b.args; }

void round_trip(std::string_view input) {
  // The first line is the folder, the others the arguments.
  app::SecondStart start;
  const std::size_t first_end = std::min(input.find('\n'), input.size());
  start.cwd = std::string(input.substr(0, first_end));
  for (std::size_t from = first_end + 1; from <= input.size();) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    start.args.emplace_back(input.substr(from, end - from));
    from = end + 1;
  }
  const std::string frame = app::encode_hand_over(start);
  app::SecondStart read;
  if (frame.size() - 4 > app::kMaxHandOverBytes) return;
  if (app::decode_hand_over(frame, read) != app::FrameState::Complete) fail("an encoded start does not decode", input);
  app::SecondStart want{{}, base::decode_utf8_lossy(start.cwd)};
  for (const std::string& arg : start.args) want.args.push_back(base::decode_utf8_lossy(arg));
  if (!same(read, want)) fail("an encoded start decodes to another one", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  app::SecondStart start;
  if (app::decode_hand_over(input, start) == app::FrameState::Complete) {
    const std::string frame = app::encode_hand_over(start);
    app::SecondStart again;
    if (app::decode_hand_over(frame, again) != app::FrameState::Complete || !same(start, again)) {
      fail("a decoded start does not encode back to itself", input);
    }
    app::SecondStart unused;
    if (app::decode_hand_over(input.substr(0, input.size() - 1), unused) != app::FrameState::Incomplete) {
      fail("a frame cut short is not incomplete", input);
    }
    if (app::decode_hand_over(std::string(input) + '\0', unused) != app::FrameState::Invalid) {
      fail("a frame with a byte after it is not invalid", input);
    }
  }
  round_trip(input);
  return 0;
}
