#include "rename/name_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "support/in_english.h"

namespace tavrin::rename {
namespace {

using NameRulesTest = tavrin::testing::InEnglish;

constexpr const char* kEmpty = "The new file name is empty";
constexpr const char* kTrailing = "The new file name cannot end with a dot or a space";

std::string forbidden(const char* c) {
  return std::string("The new file name contains a character Windows does not allow: ") + c;
}
std::string reserved(const char* name) {
  return std::string(name) + " is a reserved Windows device name and cannot be used as a file name";
}

TEST_F(NameRulesTest, EachRuleInItsOrder) {
  struct Case {
    std::string name;
    std::string message;  // empty: every rule kept
  };
  const Case cases[] = {
      // 1: empty once Unicode White_Space is trimmed
      {"", kEmpty},
      {"    ", kEmpty},
      {"\t\u3000\u00a0", kEmpty},
      {"\ufeff", ""},  // a byte-order mark is not white space
      // 2: the first forbidden character, left to right
      {"a:b.txt", forbidden(":")},
      {"a*b?c", forbidden("*")},
      {"x\"y", forbidden("\"")},
      {"dir/name", forbidden("/")},
      {"a\\b", forbidden("\\")},
      {"<a>", forbidden("<")},
      {"a>b", forbidden(">")},
      {"a|b", forbidden("|")},
      {"why?", forbidden("?")},
      // 3: a trailing dot or blank
      {"name.", kTrailing},
      {"name ", kTrailing},
      {".", kTrailing},
      {"..", kTrailing},
      {"name\u3000", ""},  // only the ASCII blank counts here
      // 4: the part before the first dot, ASCII upper-cased
      {"con.txt", reserved("CON")},
      {"Aux", reserved("AUX")},
      {"nul.tar.gz", reserved("NUL")},
      {"com1.log", reserved("COM1")},
      {"Lpt9", reserved("LPT9")},
      {"prn.", kTrailing},           // 3 before 4
      {"con:.txt", forbidden(":")},  // 2 before 4
      {" ", kEmpty},                 // 1 before 3
      {" con.txt", ""},
      {"COM0", ""},
      {"COM10", ""},
      {"LPT", ""},
      {".con", ""},
      {"console.txt", ""},
      {"\uff43\uff4f\uff4e", ""},  // full-width letters are not ASCII
      // control characters are left to the rename itself
      {"a\x01" "b.txt", ""},
      {"报告 2024.txt", ""},
  };
  for (const Case& c : cases) {
    const auto broken = base::error_of(check_naming_rules(c.name));
    EXPECT_EQ(broken.value_or(""), c.message) << '"' << c.name << '"';
  }
}

TEST_F(NameRulesTest, MessagesFollowTheLanguage) {
  base::set_ui_english(false);
  EXPECT_EQ(base::error_of(check_naming_rules(" ")).value_or(""), "新文件名是空的");
  EXPECT_EQ(base::error_of(check_naming_rules("a|b")).value_or(""), "新文件名里有 Windows 不允许的字符：|");
  EXPECT_EQ(base::error_of(check_naming_rules("a ")).value_or(""), "新文件名不能以点或空格结尾");
  EXPECT_EQ(base::error_of(check_naming_rules("aux.x")).value_or(""), "AUX 是 Windows 保留的设备名，不能当文件名");
}

TEST_F(NameRulesTest, ControlCharactersAreTheFirstThirtyTwo) {
  EXPECT_TRUE(has_control_character(std::string("a\0b", 3)));
  EXPECT_TRUE(has_control_character("a\x01"));
  EXPECT_TRUE(has_control_character("\x1f"));
  EXPECT_FALSE(has_control_character("a b\x7f"));
  EXPECT_FALSE(has_control_character("名字"));
}

}  // namespace
}  // namespace tavrin::rename
