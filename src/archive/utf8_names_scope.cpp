#include "archive/utf8_names_scope.h"

namespace tavrin::archive {

Utf8NamesScope::Utf8NamesScope() {
  // Every other category stays as the thread had it (system error texts included).
  locale_t base = duplocale(uselocale(static_cast<locale_t>(0)));
  if (base == static_cast<locale_t>(0)) return;
  utf8_ = newlocale(LC_CTYPE_MASK, "C.UTF-8", base);
  if (utf8_ == static_cast<locale_t>(0)) {
    freelocale(base);
    return;
  }
  previous_ = uselocale(utf8_);
}

Utf8NamesScope::~Utf8NamesScope() {
  if (utf8_ == static_cast<locale_t>(0)) return;
  uselocale(previous_);
  freelocale(utf8_);
}

}  // namespace tavrin::archive
