// Fuzz target: the page's arguments as the web channel hands them over (a JSON text read by
// Qt), and the argument checks and typed readers over them. The arguments equal what a JSON
// reader makes of the same text (numbers compared as the page's doubles), and every value a
// check lets through is read by its reader without an exception.
#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "base/json.h"
#include "bridge/args.h"
#include "fuzz_fail.h"
#include "shell/page_args.h"

using namespace tavrin;
using tavrin::fuzz::fail;
using nlohmann::json;

namespace {

bool same_value(const json& a, const json& b) {
  if (a.is_number() && b.is_number()) return a.get<double>() == b.get<double>();
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!same_value(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      const auto other = b.find(it.key());
      if (other == b.end() || !same_value(it.value(), *other)) return false;
    }
    return true;
  }
  return a == b;
}

constexpr std::array kTypes{bridge::ArgType::Text,      bridge::ArgType::OptText,    bridge::ArgType::Number,
                            bridge::ArgType::I32,       bridge::ArgType::U64,        bridge::ArgType::Bool,
                            bridge::ArgType::TextList,  bridge::ArgType::RenamePairs, bridge::ArgType::OptU64List,
                            bridge::ArgType::Any};

void read_as(const bridge::Args& args, std::string_view key, bridge::ArgType type) {
  switch (type) {
    case bridge::ArgType::Text: (void)args.text(key); return;
    case bridge::ArgType::OptText: (void)args.opt_text(key); return;
    case bridge::ArgType::Number: (void)args.number(key); return;
    case bridge::ArgType::I32: (void)args.i32(key); return;
    case bridge::ArgType::U64: (void)args.u64(key); return;
    case bridge::ArgType::Bool: (void)args.boolean(key); return;
    case bridge::ArgType::TextList: (void)args.text_list(key); return;
    case bridge::ArgType::RenamePairs: (void)args.rename_pairs(key); return;
    case bridge::ArgType::OptU64List: (void)args.opt_u64_list(key); return;
    case bridge::ArgType::Any: (void)args.any(key); return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(input.data(), static_cast<qsizetype>(input.size())), &error);
  if (error.error != QJsonParseError::NoError) return 0;
  const QJsonValue value = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
  const auto read = shell::read_page_args(value);
  const auto* args = std::get_if<json>(&read);
  if (!args) return 0;
  if (!args->is_object()) fail("the arguments are not an object", input, args->dump());

  // Texts with equal keys mean one value to Qt and none to the strict reader. Qt's reader
  // drops a byte-order mark written as it is at the start of a string without escapes: the
  // arguments cannot have it back, so texts holding one are not compared.
  const bool comparable = input.find("\xEF\xBB\xBF") == std::string_view::npos;
  const auto strict = comparable ? base::parse_json_strict(input) : base::Result<json>(base::Failure{});
  const auto* strict_value = std::get_if<json>(&strict);
  if (strict_value && !same_value(*args, *strict_value)) {
    fail("the arguments differ from what a JSON reader makes of the text", input, args->dump());
  }

  for (auto it = args->begin(); it != args->end(); ++it) {
    for (const bridge::ArgType type : kTypes) {
      const bridge::ArgSpec expected{it.key(), type};
      if (base::failed(bridge::check_args("fuzz", std::span(&expected, 1), *args))) continue;
      try {
        read_as(bridge::Args("fuzz", *args), it.key(), type);
      } catch (const std::exception& e) {
        fail("a value the checks let through fails its reader", input, e.what());
      }
    }
  }
  return 0;
}
