#include "shell/page_args.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringEncoder>
#include <QVariant>
#include <cmath>
#include <cstdint>
#include <string>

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

}  // namespace tavrin::shell
