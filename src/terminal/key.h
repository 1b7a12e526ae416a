// A key as the program reads it, as the PC keyboard gave it: an ordinary key is one
// code page 437 character (Enter is 13, Backspace 8, Escape 27), an extended key (an
// arrow, a function key, Alt with a key, a key the PC had no code for) is the code 0
// followed by its PC scan code.
#ifndef KUBO_TERMINAL_KEY_H_
#define KUBO_TERMINAL_KEY_H_

#include <cstdint>

namespace kubo {

class Key {
 public:
  // No key: what the console's last key is before the first read.
  constexpr Key() = default;
  // The ordinary key of a character.
  constexpr explicit Key(char character)
      : kind_(Kind::kCharacter), code_(static_cast<uint8_t>(character)) {}

  // The extended key of a scan code.
  static constexpr Key Extended(uint8_t scan_code) {
    Key key;
    key.kind_ = Kind::kExtended;
    key.code_ = scan_code;
    return key;
  }

  constexpr bool IsCharacter() const { return kind_ == Kind::kCharacter; }
  constexpr bool IsExtended() const { return kind_ == Kind::kExtended; }

  // The character of an ordinary key; 0 for an extended key and for no key.
  constexpr char character() const { return IsCharacter() ? static_cast<char>(code_) : '\0'; }
  // The code of the key's first character, as the prompts sort keys by it: the
  // character's for an ordinary key, 0 for an extended key and for no key.
  constexpr int code() const { return IsCharacter() ? code_ : 0; }
  // The scan code of an extended key; 0 for any other.
  constexpr uint8_t scan_code() const { return IsExtended() ? code_ : 0; }

  friend constexpr bool operator==(const Key&, const Key&) = default;

 private:
  enum class Kind : uint8_t { kNone, kCharacter, kExtended };

  Kind kind_ = Kind::kNone;
  uint8_t code_ = 0;  // the character, or the scan code
};

// The extended key of a scan code ("up arrow" is 72).
constexpr Key ExtendedKey(uint8_t scan_code) { return Key::Extended(scan_code); }

inline constexpr Key kEnterKey{'\r'};
inline constexpr Key kBackspaceKey{'\b'};
inline constexpr Key kEscapeKey{'\x1b'};

}  // namespace kubo

#endif  // KUBO_TERMINAL_KEY_H_
