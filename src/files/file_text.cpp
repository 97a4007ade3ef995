/*
 * Runs one named operation on a file's text and counts the characters, words and lines of the
 * result. file_text_op checks the size, reads the bytes and passes them to text_op_on_content,
 * which drops a byte-order mark, requires valid UTF-8 and picks the operation. The line count from
 * before the operation travels along in the result.
 */
#include "files/file_text.h"

#include <algorithm>
#include <cerrno>

#include "files/messages.h"
#include "files/regular_file.h"
#include "textops/text_ops.h"
#include "textops/url_text.h"
#include "base/atomic_file.h"
#include "base/base64.h"
#include "base/unicode.h"
#include "base/utf8.h"

namespace tavrin::files {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool is_ascii_white_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A result with the counts of `text` and no output yet.
TextOpResult counts_of(std::string_view text, std::uint64_t before_lines) {
  TextOpResult result;
  result.chars = base::count_scalars(text);
  result.words = word_count(text);
  result.lines = line_count(text);
  result.before_lines = before_lines;
  return result;
}

}  // namespace

std::uint64_t line_count(std::string_view text) {
  if (text.empty()) return 0;
  const auto feeds = static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
  // A final line feed closes its line instead of opening another: "a\nb" gives 1 + 1 = 2, "a\nb\n"
  // gives 2 + 0 = 2.
  return feeds + (text.back() == '\n' ? 0 : 1);
}

std::uint64_t word_count(std::string_view text) {
  std::uint64_t words = 0;
  bool in_word = false;
  std::size_t pos = 0;
  // A word is counted where a non-space follows a space or the start, so " a  b" gives 2. ASCII
  // bytes skip the decoder; for others next_scalar moves pos past the whole character, which
  // relies on the text being valid UTF-8.
  while (pos < text.size()) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    bool space;
    if (byte < 0x80) {
      space = is_ascii_white_space(byte);
      ++pos;
    } else {
      space = base::is_white_space(base::next_scalar(text, pos));
    }
    if (!space && !in_word) ++words;
    in_word = !space;
  }
  return words;
}

base::Result<TextOpResult> text_op_on_content(std::string_view content, std::string_view op) {
  std::string_view text = content;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  // Checked before the operation name, so content that is not UTF-8 gets this failure even for
  // base64 or an unknown operation.
  if (!base::is_valid_utf8(text)) return base::Failure{messages::not_utf8_text()};
  const std::uint64_t before = line_count(text);

  // Nothing is changed, so lines equals before_lines and the output stays empty.
  if (op == "count") return counts_of(text, before);
  std::string output;
  if (op == "trim" || op == "json" || op == "dedupe") {
    textops::TextOpOutcome outcome = textops::apply_text_op(op, text);
    if (auto* failed = std::get_if<textops::Failed>(&outcome)) return base::Failure{std::move(failed->message)};
    if (std::holds_alternative<textops::Unsupported>(outcome)) {
      return base::Failure{messages::unsupported_text_op(op)};
    }
    output = std::move(std::get<textops::Done>(outcome).text);
  } else if (op == "upper") {
    output = base::to_upper_full(text);
  } else if (op == "lower") {
    output = base::to_lower_full(text);
  } else if (op == "base64") {
    // Encodes content rather than text, so a byte-order mark is kept and decoding gives back the
    // file's exact bytes.
    output = base::base64_encode(content);
  } else if (op == "url") {
    output = textops::percent_encode(text);
  } else {
    return base::Failure{messages::unsupported_text_op(op)};
  }
  // The counts have to be taken before the next line moves output away.
  TextOpResult result = counts_of(output, before);
  result.output = std::move(output);
  return result;
}

base::Result<TextOpResult> file_text_op(const std::string& path, std::string_view op) {
  const auto failure = [](const OpenError& error) {
    if (error.stage == OpenError::Stage::NotRegular) return base::Failure{messages::not_a_file()};
    return base::Failure{messages::read_failed(base::system_error_text(error.errnum))};
  };
  const auto size = regular_file_size(path);
  if (auto* error = std::get_if<OpenError>(&size)) return failure(*error);
  // Refuses a large file before reading any of it. Exactly 4,194,304 bytes still pass, here and in
  // the check after the read.
  if (std::get<std::uint64_t>(size) > kTextFileLimit) return base::Failure{messages::too_large_for_text()};
  const auto fd = open_for_reading(path);
  if (auto* error = std::get_if<OpenError>(&fd)) return failure(*error);
  std::string content;
  // The limit also holds for a file that grew after its metadata was read.
  if (const int err = read_to_end(std::get<FileDescriptor>(fd).get(), content,
                                  std::get<std::uint64_t>(size), kTextFileLimit)) {
    return base::Failure{messages::read_failed(base::system_error_text(err))};
  }
  if (content.size() > kTextFileLimit) return base::Failure{messages::too_large_for_text()};
  return text_op_on_content(content, op);
}

}  // namespace tavrin::files
