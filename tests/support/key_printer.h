// How a failed expectation names a key: an ordinary key by its character's code, an
// extended key by its scan code.
#ifndef KUBO_TESTS_SUPPORT_KEY_PRINTER_H_
#define KUBO_TESTS_SUPPORT_KEY_PRINTER_H_

#include <ostream>

#include "terminal/key.h"

namespace kubo {

inline void PrintTo(const Key& key, std::ostream* out) {
  if (key.IsCharacter()) {
    *out << "key " << key.code();
  } else if (key.IsExtended()) {
    *out << "extended key " << static_cast<int>(key.scan_code());
  } else {
    *out << "no key";
  }
}

}  // namespace kubo

#endif  // KUBO_TESTS_SUPPORT_KEY_PRINTER_H_
