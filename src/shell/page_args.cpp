#include "shell/page_args.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringEncoder>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/byte_scan.h"
#include "base/utf8.h"

namespace tavrin::shell {

namespace {

using nlohmann::json;

enum class Refusal { none, too_deep, not_unicode };

// Walks the channel's value into nlohmann's; the first refusal stops the walk.
class Converter {
 public:
  Refusal refusal = Refusal::none;

  json value(const QJsonValue& v, std::size_t depth) {
    switch (v.type()) {
      case QJsonValue::Null:
      case QJsonValue::Undefined: return nullptr;
      case QJsonValue::Bool: return v.toBool();
      case QJsonValue::Double: return number(v);
      case QJsonValue::String: return text(v.toString());
      case QJsonValue::Array: return array(v.toArray(), depth + 1);
      case QJsonValue::Object: return object(v.toObject(), depth + 1);
    }
    return nullptr;
  }

 private:
  bool enter(std::size_t depth) {
    if (depth <= kMaxArgumentDepth) return true;
    refusal = Refusal::too_deep;
    return false;
  }

  json array(const QJsonArray& a, std::size_t depth) {
    if (!enter(depth)) return nullptr;
    json out = json::array();
    out.get_ref<json::array_t&>().reserve(static_cast<std::size_t>(a.size()));
    for (const QJsonValue& item : a) {
      out.push_back(value(item, depth));
      if (refusal != Refusal::none) return nullptr;
    }
    return out;
  }

  json object(const QJsonObject& o, std::size_t depth) {
    if (!enter(depth)) return nullptr;
    json out = json::object();
    for (auto it = o.begin(); it != o.end(); ++it) {
      json member = value(it.value(), depth);
      if (refusal != Refusal::none) return nullptr;
      out[text(it.key())] = std::move(member);
      if (refusal != Refusal::none) return nullptr;
    }
    return out;
  }

  // Integers the way a JSON reader types them (unsigned when not negative); a JavaScript
  // number that is not an integer, or too large for one, stays a double.
  static json number(const QJsonValue& v) {
    const QVariant exact = v.toVariant();
    if (exact.typeId() == QMetaType::LongLong) {
      const qint64 n = exact.toLongLong();
      if (n >= 0) return static_cast<std::uint64_t>(n);
      return static_cast<std::int64_t>(n);
    }
    const double d = v.toDouble();
    constexpr double two63 = 9223372036854775808.0;
    constexpr double two64 = 18446744073709551616.0;
    if (std::trunc(d) == d && d >= two63 && d < two64) return static_cast<std::uint64_t>(d);
    return d;
  }

  // UTF-8 of `s`, encoded straight into the string; half a surrogate pair has none and
  // refuses the arguments.
  std::string text(const QString& s) {
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    std::string out(static_cast<std::size_t>(utf8.requiredSpace(s.size())), '\0');
    char* const end = utf8.appendToBuffer(out.data(), s);
    if (utf8.hasError()) {
      refusal = Refusal::not_unicode;
      return {};
    }
    // The room asked for is three bytes per character; a long text keeps only what it needs.
    out.resize(static_cast<std::size_t>(end - out.data()));
    out.shrink_to_fit();
    return out;
  }
};

}  // namespace

base::Result<nlohmann::json> read_page_args(const QJsonValue& args) {
  if (args.isNull() || args.isUndefined()) return nlohmann::json::object();
  if (!args.isObject()) return base::Failure{kNotAnObjectText};
  Converter converter;
  json out = converter.value(args, 0);
  switch (converter.refusal) {
    case Refusal::too_deep: return base::Failure{kTooDeepText};
    case Refusal::not_unicode: return base::Failure{kNotUnicodeText};
    case Refusal::none: break;
  }
  return out;
}

namespace {

// Long string values that need no unescaping, taken out of an uploaded text before the JSON
// reader sees it: the reader goes byte by byte through its own buffer, and an upload is mostly
// one string of tens of megabytes (a file's Base64, a long text).
struct LiftedStrings {
  std::string rest;                  // the text with each taken string left as ""
  std::vector<std::size_t> ordinals;  // which string values (counted in text order) were taken
  std::vector<std::string> values;
};

// Only strings this long are taken: below it the reader is fast enough.
constexpr std::size_t kLiftFromBytes = 64 * 1024;

std::size_t skip_blank(std::string_view text, std::size_t i) {
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
  return i;
}

// Tokenises strings as JSON does (a quote opens one, the next unescaped quote ends it), so
// swapping a string token for "" keeps a valid text valid and an invalid one invalid. A string
// is taken only when the reader would make of it exactly its bytes: no escape, no control
// character, valid UTF-8. Keys stay. The longest string taken keeps the text's own buffer.
LiftedStrings lift_long_strings(std::string& text) {
  struct Taken {
    std::size_t open, end;  // its quotes
  };
  std::vector<Taken> taken;
  LiftedStrings out;
  std::size_t ordinal = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find('"', i);
    if (open == std::string::npos) break;
    // The end of the string: the first quote not escaped by a backslash.
    std::size_t end = open + 1;
    bool plain = true;
    for (;;) {
      end = std::min(base::find_json_special(text, end), text.size());
      if (end == text.size() || text[end] == '"') break;
      plain = false;
      end += text[end] == '\\' ? 2 : 1;
    }
    if (end >= text.size()) break;  // never closed: the reader refuses the text
    const std::size_t next = skip_blank(text, end + 1);
    i = end + 1;
    if (next < text.size() && text[next] == ':') continue;  // a key
    const std::string_view value = std::string_view(text).substr(open + 1, end - open - 1);
    if (plain && value.size() >= kLiftFromBytes && base::is_valid_utf8(value)) {
      taken.push_back({open, end});
      out.ordinals.push_back(ordinal);
    }
    ++ordinal;
  }
  if (taken.empty()) return {};
  std::size_t copied = 0;  // text before this offset is in `rest` already
  std::size_t longest = 0;
  for (std::size_t k = 0; k < taken.size(); ++k) {
    out.rest.append(text, copied, taken[k].open - copied).append("\"\"");
    copied = taken[k].end + 1;
    if (taken[k].end - taken[k].open > taken[longest].end - taken[longest].open) longest = k;
  }
  out.rest.append(text, copied);
  out.values.resize(taken.size());
  for (std::size_t k = 0; k < taken.size(); ++k) {
    if (k != longest) out.values[k] = text.substr(taken[k].open + 1, taken[k].end - taken[k].open - 1);
  }
  text.resize(taken[longest].end);
  text.erase(0, taken[longest].open + 1);
  out.values[longest] = std::move(text);
  return out;
}

}  // namespace

base::Result<nlohmann::json> read_page_args_text(std::string uploaded) {
  LiftedStrings lifted = lift_long_strings(uploaded);
  const std::string_view text = lifted.values.empty() ? std::string_view(uploaded) : lifted.rest;
  bool too_deep = false;
  std::size_t ordinal = 0;  // string values read so far
  std::size_t next_lifted = 0;
  // The reader keeps its own stack, so a deep text costs no recursion; containers past the
  // limit are dropped as they open and the whole text refused after.
  const json::parser_callback_t limit_depth = [&](int depth, json::parse_event_t event, json& parsed) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        static_cast<std::size_t>(depth) >= kMaxArgumentDepth) {
      too_deep = true;
      return false;
    }
    if (event == json::parse_event_t::value && parsed.is_string()) {
      if (next_lifted < lifted.ordinals.size() && lifted.ordinals[next_lifted] == ordinal) {
        parsed = std::move(lifted.values[next_lifted++]);
      }
      ++ordinal;
    }
    return true;
  };
  json out;
  try {
    out = json::parse(text, limit_depth);
  } catch (const json::parse_error& error) {
    // JSON.stringify writes half a surrogate pair as an escape that has no UTF-8 form.
    if (std::string_view(error.what()).find("surrogate") != std::string_view::npos) {
      return base::Failure{kNotUnicodeText};
    }
    return base::Failure{kNotAnObjectText};
  } catch (const json::exception&) {
    // A number past a double's range: no value either. Uncaught, it would end the worker.
    return base::Failure{kNotAnObjectText};
  }
  if (too_deep) return base::Failure{kTooDeepText};
  if (out.is_null()) return json::object();
  if (!out.is_object()) return base::Failure{kNotAnObjectText};
  return out;
}

}  // namespace tavrin::shell
