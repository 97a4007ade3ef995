/*
 * Produces the desktop entry text that registers the executable for the URL scheme. The path
 * passes through two layers of escaping: first the quoting rules of the Exec key, then those of
 * key-file strings.
 */
#include "app/desktop_entry.h"

#include "base/product.h"

namespace tavrin::app {

namespace {

bool is_reserved(char ch) {
  static constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  return kReserved.find(ch) != std::string_view::npos;
}

// The escapes that every string value of a key file goes through.
std::string escape_string_value(std::string_view value) {
  std::string out;
  for (const char ch : value) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += ch;
    }
  }
  return out;
}

}  // namespace

std::string exec_argument(std::string_view arg) {
  // An empty argument needs quotes, or it would vanish from the command line.
  bool quote = arg.empty();
  for (const char ch : arg) quote = quote || is_reserved(ch);
  std::string out;
  if (quote) out += '"';
  for (const char ch : arg) {
    // A percent sign starts a field code in Exec, so a literal one is doubled; it does not call
    // for quotes by itself.
    if (ch == '%') {
      out += "%%";
      continue;
    }
    if (quote && (ch == '"' || ch == '`' || ch == '$' || ch == '\\')) out += '\\';
    out += ch;
  }
  if (quote) out += '"';
  // Must come last, as it also escapes the backslashes added above: a$b becomes "a\$b" and then
  // "a\\$b".
  return escape_string_value(out);
}

std::string scheme_handler_desktop_entry(std::string_view executable) {
  std::string out = "[Desktop Entry]\n";
  out += "Type=Application\n";
  out += "Name=" + std::string(base::kProductName) + "\n";
  // The field code stays outside exec_argument, which would double its percent sign and turn it
  // into plain text.
  out += "Exec=" + exec_argument(executable) + " %u\n";
  out += "NoDisplay=true\n";
  out += "MimeType=x-scheme-handler/tavrin;\n";
  return out;
}

}  // namespace tavrin::app
