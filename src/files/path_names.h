#pragma once
// File-name pieces of a path, read the way the file commands name things.
#include <optional>
#include <string_view>

namespace tavrin::files {

// The last normal component of `path` ("a/b.txt/" gives b.txt); nullopt when the path ends
// in "..", is a root or is only "." components.
std::optional<std::string_view> last_component(std::string_view path);

struct NameParts {
  std::string_view stem;
  std::optional<std::string_view> extension;  // without the dot; may be empty ("a." gives "")
};

// Splits at the last '.', unless that '.' is the first character: a.tar.gz is a.tar + gz,
// .env and README have no extension.
NameParts split_name(std::string_view name);

}  // namespace tavrin::files
