#pragma once
// Makes the calling thread's character type UTF-8 for the length of a scope, so that
// libarchive hands out entry names as UTF-8 whatever the process locale is. Only this
// thread is affected (uselocale), so other threads never see the change.
#include <locale.h>

namespace tavrin::archive {

class Utf8NamesScope {
 public:
  Utf8NamesScope();
  ~Utf8NamesScope();
  Utf8NamesScope(const Utf8NamesScope&) = delete;
  Utf8NamesScope& operator=(const Utf8NamesScope&) = delete;

 private:
  locale_t utf8_ = static_cast<locale_t>(0);
  locale_t previous_ = static_cast<locale_t>(0);
};

}  // namespace tavrin::archive
