/*
 * Composes each message in Chinese and in English on every call and lets base::localized choose,
 * so a change of wording or arguments has to be made in both strings.
 */
#include "platform/shortcut_messages.h"

#include "base/language.h"

namespace tavrin::platform::shortcut_messages {

namespace {
// A string literal and a string_view cannot be joined with +, so each argument is copied into a
// string first.
std::string s(std::string_view v) { return std::string(v); }
using base::localized;
}  // namespace

std::string empty() { return localized("快捷键是空的", "the shortcut is empty"); }
std::string empty_part(std::string_view k) {
  return localized("快捷键 " + s(k) + " 里有空的部分", "the shortcut " + s(k) + " has an empty part");
}
std::string two_main_keys(std::string_view k, std::string_view a, std::string_view b) {
  return localized("快捷键 " + s(k) + " 有两个主键：" + s(a) + " 和 " + s(b),
                   "the shortcut " + s(k) + " has two main keys: " + s(a) + " and " + s(b));
}
std::string unknown_key(std::string_view key) {
  return localized("不认识的按键：" + s(key), "unknown key: " + s(key));
}
std::string no_main_key(std::string_view k) {
  return localized("快捷键 " + s(k) + " 没有主键", "the shortcut " + s(k) + " has no main key");
}
std::string already_registered(std::string_view k) {
  return localized("快捷键 " + s(k) + " 已经注册过了", "the shortcut " + s(k) + " is already registered");
}
// Here k is the text being asked for and r the text already held: ShortcutRegistry::add uses this
// when two different spellings resolve to the same key and modifiers.
std::string already_registered_as(std::string_view k, std::string_view r) {
  return localized("快捷键 " + s(k) + " 已经以 " + s(r) + " 注册过了",
                   "the shortcut " + s(k) + " is already registered as " + s(r));
}
std::string taken_by_other_program(std::string_view k) {
  return localized("快捷键 " + s(k) + " 已被别的程序占用", "the shortcut " + s(k) + " is already taken by another program");
}
// ShortcutRegistry::add passes 0 when the grabber returned no result for the masks that are
// lacking, so the message then reads "X error 0".
std::string grab_failed(std::string_view k, int x_error) {
  const std::string code = std::to_string(x_error);
  return localized("快捷键 " + s(k) + " 注册失败（X 错误 " + code + "）",
                   "the shortcut " + s(k) + " could not be registered (X error " + code + ")");
}
std::string not_registered(std::string_view k) {
  return localized("快捷键 " + s(k) + " 没有注册", "the shortcut " + s(k) + " is not registered");
}
std::string needs_x11(std::string_view platform) {
  return localized("全局快捷键需要 X11 显示（当前窗口平台是 " + s(platform) + "）",
                   "global shortcuts need an X11 display (the windowing platform is " + s(platform) + ")");
}

}  // namespace tavrin::platform::shortcut_messages
