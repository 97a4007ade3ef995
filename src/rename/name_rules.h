#pragma once
// The Windows naming rules a new file name is held to, whatever the file system: names that
// would be refused there are refused here too, so a renamed file can travel.
#include <string>
#include <string_view>

#include "base/result.h"

namespace tavrin::rename {

// Holds `name` to the naming rules; a failure carries the first rule it breaks as its message in
// the current UI language (in this order: empty once Unicode White_Space is trimmed; a
// forbidden character, the first one met reported; a trailing dot or blank; a reserved device
// name before the first dot). Control characters pass: they are refused at the rename.
base::Result<base::Done> check_naming_rules(std::string_view name);

// True when the name holds a character no new name may hold on this system either:
// U+0000 to U+001F.
bool has_control_character(std::string_view name);

}  // namespace tavrin::rename
