#pragma once
// The backend's UI language and the choice between a Chinese and an English text.
#include <string>
#include <string_view>

namespace tavrin::base {

// True while the pages asked for English (`set_lang` with "en"); Chinese at start.
bool ui_english();
void set_ui_english(bool english);

// The English text when the UI language is English, else the Chinese text.
std::string localized(std::string_view zh, std::string_view en);

// The rule of set_lang: "en" in any ASCII letter case, after trimming Unicode White_Space.
bool lang_is_english(std::string_view lang);

}  // namespace tavrin::base
