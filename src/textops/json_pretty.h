#pragma once
// Pretty text of a read JSON document for the `json` tool.
#include <string>

#include "textops/json_document.h"

namespace tavrin::textops {

// Two blanks of indentation per level, one member or element a line, `"key": value`, empty
// containers as {} and []; members in byte order of their keys, the last of equal keys kept;
// no line break at the end.
std::string write_json_pretty(const JsonDocument& doc);

// A non-integer number: the shortest digits that read back to `value`, always with a
// fraction or an exponent (100.0, 1.5, 0.001, 1e-7, 1.5e300).
void append_json_float(std::string& out, double value);

}  // namespace tavrin::textops
