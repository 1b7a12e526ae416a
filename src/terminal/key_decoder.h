// Turns the bytes a terminal sends for key presses into the program's keys: escape
// sequences into extended keys, Enter and Backspace into their one form, UTF-8 into
// code page 437. It is fed bytes and the time they arrived, so it needs no terminal.
//
// Every key press is one key, as on the PC keyboard; nothing a terminal sends is
// dropped or read as letters:
// - An Escape with a key soon after it is Alt with that key: Alt+A..Z and Alt+0..9
//   give their PC scan codes (the same for a capital), Alt with any other key
//   (punctuation, Enter, Tab, Backspace, Escape, a character beyond ASCII) gives an
//   extended key of scan code 0.
// - Two Escapes before a sequence (some terminals send Alt+Up as ESC ESC [ A) are Alt
//   with the key of that sequence: one extended key of scan code 0, not the key
//   itself.
// - A sequence the decoder does not know (Ctrl-Right, Shift-Up, the keypad centre...),
//   and a character code page 437 lacks or bytes that are no UTF-8, give one extended
//   key of scan code 0. The keypad centre with NumLock off is one of them (ESC [ E,
//   ESC O E, ESC [ G); ESC O u is what the number pad's 5 sends in keypad transmit
//   mode, and like the pad's other digits and signs it stays the character it shows.
// - An Escape alone, once its wait is over, is the character 27.
//
// Once the program has asked the terminal about itself (ExpectAnswers), what the
// terminal answers is no key: its name and version (DCS > | text ST) and its device
// attributes (CSI ? params c) are taken out of the bytes wherever they come, however
// late, and kept for the program (TakeAnswers); keys around them keep their order.
#ifndef KUBO_TERMINAL_KEY_DECODER_H_
#define KUBO_TERMINAL_KEY_DECODER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "terminal/terminal.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

// What a terminal sent in answer to the program's own question.
struct TerminalAnswer {
  enum class Kind {
    kVersion,     // its name and version (XTVERSION): the text, such as "XTerm(379)"
    kAttributes,  // its device attributes (Primary DA): the parameters, such as "?62;22"
  };
  Kind kind;
  std::string text;
  int64_t at_ms;  // when its last byte came
  friend bool operator==(const TerminalAnswer&, const TerminalAnswer&) = default;
};

class KeyDecoder {
 public:
  // How long an Escape waits for the rest of a sequence before it counts alone.
  static constexpr int64_t kEscapeWaitMs = 50;

  // `caps`: the terminal's own key strings, tried before the common sequences.
  explicit KeyDecoder(const TerminfoCaps& caps);

  // Decodes `bytes` that arrived at `now_ms`, appending every complete key.
  void Feed(std::string_view bytes, int64_t now_ms, KeyQueue& keys);
  // Lets time pass without input: an Escape that has waited long enough is a key.
  void Tick(int64_t now_ms, KeyQueue& keys);
  // The end of input: what is still held is decoded as far as it goes.
  void Finish(KeyQueue& keys);

  // When Tick should be called next, if bytes are held waiting for more.
  std::optional<int64_t> Deadline() const;

  // From now on the terminal's answers are told from keys (the program has asked).
  void ExpectAnswers() { answers_expected_ = true; }
  // The answers decoded since the last call, the first first.
  std::vector<TerminalAnswer> TakeAnswers() { return std::exchange(answers_, {}); }

  // The longest answer of a name and version that is kept whole; a longer one is
  // thrown away as it comes, and the keys after it are keys again.
  static constexpr std::size_t kLongestAnswer = 256;

 private:
  // Decodes the held bytes; with `timed_out`, an unfinished sequence is settled.
  void Decode(KeyQueue& keys, bool timed_out);
  // Decodes the escape sequence at the start of the held bytes. Returns false when
  // more bytes are needed.
  bool DecodeEscape(KeyQueue& keys, bool timed_out);
  // Decodes the two Escapes at the start of the held bytes and the sequence that
  // may follow them. Returns false when more bytes are needed.
  bool DecodeDoubleEscape(KeyQueue& keys, bool timed_out);
  // Decodes the UTF-8 character at the start of the held bytes. Returns false when
  // more bytes are needed.
  bool DecodeUtf8(KeyQueue& keys, bool timed_out);
  // Where answers are expected: takes the device attributes or the start of a name
  // and version at the start of the held bytes. Returns whether it took anything;
  // sets `more` when the held bytes may begin one and more bytes are needed.
  bool DecodeAnswerStart(bool timed_out, bool& more);
  // Takes the held bytes of a name and version under way, up to its end. Returns
  // false when more bytes are needed.
  bool DecodeVersionText(bool timed_out);

  // A byte sequence the terminal sends for a key.
  struct Sequence {
    std::string bytes;
    Key key;
  };

  // The longest known sequence that the held bytes from `start` on begin with, and
  // whether they could still become a longer one.
  struct KnownMatch {
    const Sequence* sequence = nullptr;
    bool could_grow = false;
  };
  KnownMatch MatchKnown(std::size_t start) const;

  std::vector<Sequence> sequences_;  // the terminal's own first, then the common ones
  char backspace_byte_ = '\x7f';     // the terminal's Backspace when it is one byte
  std::string held_;
  int64_t last_byte_ms_ = 0;
  bool after_carriage_return_ = false;
  bool answers_expected_ = false;
  std::vector<TerminalAnswer> answers_;
  // The text of a name and version whose end has not come yet.
  std::optional<std::string> version_text_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_KEY_DECODER_H_
