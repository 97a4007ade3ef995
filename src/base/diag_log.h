#pragma once
// The append-only diagnostic log, diag.log in the data folder.
#include <string_view>

namespace tavrin::base {

// Appends `message` and a line feed to diag.log in the data folder in one write; creates the
// file but no folder; ignores every failure. Any thread.
void diag_log(std::string_view message);

}  // namespace tavrin::base
