#pragma once
// The engine bridge's failure texts. Four of them exist in Chinese only; the others follow the
// current UI language at the moment of the failure.
#include <cstdint>
#include <string>
#include <string_view>

namespace tavrin::engine::messages {

std::string not_found();
std::string timed_out(std::uint64_t requested_ms);
std::string no_output();
std::string too_much_output();
std::string image_read_failed(std::string_view detail);
std::string image_too_large();

// Chinese only.
std::string start_failed(std::string_view detail);
std::string wait_failed(std::string_view detail);
std::string thread_failed(std::string_view detail);
std::string workdir_failed(std::string_view detail);

}  // namespace tavrin::engine::messages
