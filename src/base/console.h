/*
 * Offers console messages as functions that only build text, apart from write, which prints it.
 * Because building and printing are separate, a caller can compare or reuse a line without
 * touching standard error. Arguments go into the text unchanged.
 */
#pragma once
// Start-up's status and failure lines on standard error. Not translated.
#include <string>
#include <string_view>

namespace tavrin::base::console {

std::string scheme_registration_failed(std::string_view error);                     // 1
std::string webview_dir_not_created(std::string_view folder);                        // 2
// Folder first, then error: both are views, so the compiler accepts them swapped.
std::string window_failed_with_dir(std::string_view folder, std::string_view error); // 3
std::string all_webview_dirs_failed();                                               // 4
std::string ball_failed(std::string_view error);                                     // 5
std::string ball_size(int width, int height);                                        // 6
std::string quick_panel_failed(std::string_view error);                              // 7
std::string ring_failed(std::string_view error);                                     // 8
std::string tray_failed(std::string_view error);                                     // 9
// Successes first, then the total, so (3, 5) reads as 3 of 5 registered and the two failures show
// only as the difference.
std::string hotkeys_registered(std::size_t ok, std::size_t total);                   // 10
std::string ring_shortcut_failed(std::string_view shortcut, std::string_view error); // 11
std::string ring_shortcut_registered(std::string_view shortcut);                     // 12
std::string emergency_stop_failed(std::string_view error);                           // 13
std::string emergency_stop_registered(std::string_view shortcut);                    // 14

// Writes the line and a line feed to standard error; failures are ignored.
void write(std::string_view line);

}  // namespace tavrin::base::console
