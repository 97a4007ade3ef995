/*
 * Writes the flat node array as indented text by recursing from node 0. Within a container it gets
 * from one value to the next through `end`, which skips nested contents in one step. Array
 * elements are written in place, while an object's members are first gathered on a stack shared by
 * all levels, sorted by key and then written. All text is appended to one string, which is moved
 * out at the end, so a writer serves one run.
 */
#include "textops/json_pretty.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "base/json.h"

namespace tavrin::textops {

namespace {

constexpr int kMaxPlainDigits = 16;  // beyond this many integer digits, an exponent is shorter

template <typename Int>
void append_integer(std::string& out, Int value) {
  // The longest 64-bit integer takes 20 characters, sign included, so the conversion cannot run
  // out of room.
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

class PrettyWriter {
 public:
  explicit PrettyWriter(const JsonDocument& doc) : doc_(doc), nodes_(doc.nodes) {}

  std::string run() {
    // A rough guess that only saves reallocations; the string can still grow past it.
    out_.reserve(nodes_.size() * 16);
    write(0, 0);
    return std::move(out_);
  }

 private:
  using Member = std::pair<std::string_view, std::size_t>;  // key, index of the value

  void newline(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * 2, ' ');
  }

  // Recursion depth is bounded by the reader's nesting limit.
  void write(std::size_t index, std::size_t depth) {
    const JsonNode& node = nodes_[index];
    switch (node.kind) {
      case JsonKind::Null: out_ += "null"; break;
      case JsonKind::False: out_ += "false"; break;
      case JsonKind::True: out_ += "true"; break;
      case JsonKind::Int: append_integer(out_, node.int_value); break;
      case JsonKind::UInt: append_integer(out_, node.uint_value); break;
      case JsonKind::Float: append_json_float(out_, node.float_value); break;
      case JsonKind::String: base::append_json_string(out_, doc_.text(node)); break;
      case JsonKind::Array: write_array(index, depth); break;
      case JsonKind::Object: write_object(index, depth); break;
    }
  }

  void write_array(std::size_t index, std::size_t depth) {
    const std::size_t end = nodes_[index].end;
    // No nodes of its own: must return before the line breaks below are written.
    if (end == index + 1) {
      out_ += "[]";
      return;
    }
    out_ += '[';
    for (std::size_t child = index + 1; child < end; child = nodes_[child].end) {
      if (child != index + 1) out_ += ',';
      newline(depth + 1);
      write(child, depth + 1);
    }
    newline(depth);
    out_ += ']';
  }

  void write_object(std::size_t index, std::size_t depth) {
    const std::size_t end = nodes_[index].end;
    if (end == index + 1) {
      out_ += "{}";
      return;
    }
    // Members go on a shared stack; nested objects push theirs above and pop them again.
    const std::size_t first = members_.size();
    // A key is a single node, so its value is at key + 1 and that value's end is the next key. In
    // {"a":[1],"b":2} the keys are nodes 1 and 4, and node 2, the array, ends at 4.
    for (std::size_t key = index + 1; key < end; key = nodes_[key + 1].end) {
      members_.emplace_back(doc_.text(nodes_[key]), key + 1);
    }
    sort_members(first);

    out_ += '{';
    bool wrote_any = false;
    for (std::size_t i = first; i < members_.size(); ++i) {
      // Among equal keys (adjacent after a stable sort) only the last one is written.
      if (i + 1 < members_.size() && members_[i + 1].first == members_[i].first) continue;
      const auto [key, value] = members_[i];
      if (wrote_any) out_ += ',';
      wrote_any = true;
      newline(depth + 1);
      base::append_json_string(out_, key);
      out_ += ": ";
      // The loop runs up to members_.size(), so a nested object must leave the stack at this size,
      // or its members would be written here as well.
      const std::size_t stack_size = members_.size();
      write(value, depth + 1);
      members_.resize(stack_size);
    }
    members_.resize(first);
    newline(depth);
    out_ += '}';
  }

  // Stable, so equal keys keep their input order.
  void sort_members(std::size_t first) {
    const auto begin = members_.begin() + static_cast<std::ptrdiff_t>(first);
    // Compares the keys as unsigned bytes and leaves the value index out, so equal keys count as
    // equal.
    const auto by_key = [](const Member& a, const Member& b) { return a.first < b.first; };
    if (members_.size() - first <= 16) {
      // An empty object has returned earlier, so there is at least one member and begin + 1 is
      // valid. Elements move only past strictly greater keys, which keeps this insertion sort
      // stable.
      for (auto it = begin + 1; it < members_.end(); ++it) {
        Member moving = *it;
        auto hole = it;
        for (; hole > begin && by_key(moving, *(hole - 1)); --hole) *hole = *(hole - 1);
        *hole = moving;
      }
    } else {
      std::stable_sort(begin, members_.end(), by_key);
    }
  }

  const JsonDocument& doc_;
  const std::vector<JsonNode>& nodes_;
  // From an object's `first` upward lie its own members; those of the enclosing objects wait
  // below.
  std::vector<Member> members_;
  std::string out_;
};

}  // namespace

// Takes the shortest digits from to_chars in scientific form and places the point itself. The
// value must be finite, since the text is taken apart at its "e".
void append_json_float(std::string& out, double value) {
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  if (text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  // `text` is d[.ddd]e±xx: the digits without the point, and the position of the point.
  const std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  // A single digit comes without a point, as in 1e+02, and then "e" is at 1.
  if (e > 1) digits.append(text.substr(2, e - 2));
  int exponent = 0;
  std::string_view exp_text = text.substr(e + 1);
  // from_chars accepts a minus sign but not a plus.
  if (exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exponent);

  const int length = static_cast<int>(digits.size());
  const int point = exponent + 1;  // value = 0.<digits> x 10^point
  // A whole number: 100 has the digit 1 and point 3, so two zeros and ".0" follow.
  if (length <= point && point <= kMaxPlainDigits) {
    out += digits;
    out.append(static_cast<std::size_t>(point - length), '0');
    out += ".0";
  } else if (0 < point && point <= kMaxPlainDigits) {
    // The point falls inside the digits: 12345 with point 3 gives 123.45.
    out.append(digits, 0, static_cast<std::size_t>(point));
    out += '.';
    out.append(digits, static_cast<std::size_t>(point));
  } else if (-5 < point && point <= 0) {
    // For 0.001 point is -2, so two zeros come first. 0.00001 has point -4 and is still plain;
    // 1e-6 has -5 and keeps its exponent.
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += digits;
  } else {
    // Too large or too small for plain digits: 1e15 still has point 16, but 1e16 has 17 and ends
    // up here.
    out += digits[0];
    if (length > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    append_integer(out, exponent);
  }
}

std::string write_json_pretty(const JsonDocument& doc) { return PrettyWriter(doc).run(); }

}  // namespace tavrin::textops
