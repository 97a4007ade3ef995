// Each instant tool on a text of about 4 MB.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "textops/text_ops.h"
#include "base/base64.h"

namespace {

constexpr std::size_t kTextBytes = 4 * 1024 * 1024;

// A generator with a fixed start, so each builder that makes its own draws the same sequence in
// every run and timings stay comparable.
class Lcg {
 public:
  std::uint32_t next() {
    // The multiplication wraps modulo 2^64, which is well defined for unsigned integers.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    // Keeps the upper 31 bits, because the low bits of such a generator repeat after short
    // periods.
    return static_cast<std::uint32_t>(state_ >> 33);
  }
  // n must be above zero.
  std::uint32_t below(std::uint32_t n) { return next() % n; }

 private:
  std::uint64_t state_ = 42;
};

// Prose-like lines: ASCII words, some Chinese, blanks of several kinds at the ends, repeats.
std::string mixed_lines(bool with_repeats) {
  static const char* const kWords[] = {"alpha", "beta", "gamma", "工具箱", "剪贴板", "delta",
                                       "x=1&y=2", "path/to/file.txt", "100%", "epsilon"};
  static const char* const kPads[] = {"", " ", "\t", "\u00A0", "\u3000", "  "};
  Lcg rng;
  std::string text;
  // The loop may pass the target by one line. The longest has 12 words of up to 19 bytes, 11
  // blanks, two 3-byte pads and a 2-byte ending, 247 bytes in all, so the text never has to be
  // reallocated.
  text.reserve(kTextBytes + 256);
  std::string previous;
  while (text.size() < kTextBytes) {
    std::string line;
    // About one line in three copies the one before it, and copies can follow each other. The draw
    // is skipped when no repeats are wanted.
    if (with_repeats && !previous.empty() && rng.below(3) == 0) {
      line = previous;
    } else {
      line += kPads[rng.below(6)];
      const std::uint32_t words = 3 + rng.below(10);
      for (std::uint32_t w = 0; w < words; ++w) {
        if (w) line += ' ';
        line += kWords[rng.below(10)];
        line += std::to_string(rng.below(1000));
      }
      line += kPads[rng.below(6)];
    }
    text += line;
    // The ending is drawn after the line is chosen, so a repeated line can end in \r\n where its
    // twin ends in \n.
    text += rng.below(4) == 0 ? "\r\n" : "\n";
    previous = std::move(line);
  }
  return text;
}

std::string one_line_text() {
  std::string text = mixed_lines(false);
  // Replaces byte for byte, so the length stays the same and \r\n becomes two blanks. Bytes of
  // Chinese characters are all 0x80 or above and are never touched. Both URL benchmarks name the
  // same tool, so only the text can tell encoding from decoding; this one has no percent sign
  // left.
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '%') c = ' ';
  }
  return text;
}

std::string percent_encoded_text() {
  std::string encoded;
  encoded.reserve(kTextBytes + 16);
  const std::string source = one_line_text();
  for (const char c : source) {
    if (encoded.size() >= kTextBytes) break;
    // Where char is signed, a byte of a Chinese character would be negative and index outside the
    // hex digits. 工 has the bytes E5 B7 A5 and becomes %E5%B7%A5, while a blank becomes +.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && c != ' ') {
      encoded += c;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

std::string base64_of_text() {
  // Base64 makes 4 characters of 3 bytes, so 3,145,728 bytes encode to exactly 4,194,304
  // characters without padding.
  const std::string text = mixed_lines(false).substr(0, kTextBytes / 4 * 3);
  return tavrin::base::base64_encode(text);
}

std::string json_array_of_objects() {
  Lcg rng;
  std::string text = "[";
  int id = 0;
  while (text.size() < kTextBytes) {
    if (id) text += ',';
    // Every object carries the key id twice with the same value, next to an exponent, an escaped
    // line break and Chinese text, so the parser meets more than plain cases.
    text += "{\"id\":" + std::to_string(id) + ",\"name\":\"item " + std::to_string(rng.below(100000)) +
            " 名称\",\"price\":" + std::to_string(rng.below(10000)) + "." +
            std::to_string(rng.below(100)) + ",\"ratio\":" + std::to_string(rng.below(1000)) +
            "e-3,\"tags\":[\"a\",\"b\\n\"],\"active\":" + (rng.below(2) ? "true" : "false") +
            ",\"id\":" + std::to_string(id) + "}";
    ++id;
  }
  text += "]";
  return text;
}

void run(benchmark::State& state, std::string_view tool, const std::string& text) {
  for (auto _ : state) {
    tavrin::textops::TextOpOutcome outcome = tavrin::textops::apply_text_op(tool, text);
    benchmark::DoNotOptimize(outcome);
    // An outcome of another type marks the benchmark as failed, so a refused text cannot pass for
    // a fast one.
    if (!std::holds_alternative<tavrin::textops::Done>(outcome)) state.SkipWithError("not Done");
  }
  // Counts input bytes, whatever the length of the output.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_Trim(benchmark::State& state) {
  // The library may call this function several times while it looks for an iteration count. The
  // static text is built on the first call only, outside the timed loop.
  static const std::string text = mixed_lines(false);
  run(state, "trim", text);
}
void BM_Dedupe(benchmark::State& state) {
  static const std::string text = mixed_lines(true);
  run(state, "dedupe", text);
}
void BM_UrlEncode(benchmark::State& state) {
  static const std::string text = one_line_text();
  run(state, "url", text);
}
void BM_UrlDecode(benchmark::State& state) {
  static const std::string text = percent_encoded_text();
  run(state, "url", text);
}
void BM_Base64Encode(benchmark::State& state) {
  static const std::string text = mixed_lines(false);
  run(state, "base64", text);
}
void BM_Base64Decode(benchmark::State& state) {
  static const std::string text = base64_of_text();
  run(state, "base64", text);
}
void BM_Json(benchmark::State& state) {
  static const std::string text = json_array_of_objects();
  run(state, "json", text);
}
void BM_Password(benchmark::State& state) {
  static const std::string text = mixed_lines(false);
  run(state, "password", text);
}
void BM_InstantPreview(benchmark::State& state) {
  static const std::string text = mixed_lines(false);
  // The whole text is handed over each time, but no throughput is reported and the result is not
  // checked.
  for (auto _ : state) benchmark::DoNotOptimize(tavrin::textops::instant_preview(text));
}

}  // namespace

// These lines register the benchmarks during static initialization, before main starts.
BENCHMARK(BM_Trim)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dedupe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrlEncode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UrlDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Encode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Base64Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Password)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InstantPreview)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
