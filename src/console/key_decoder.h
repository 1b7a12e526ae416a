// Turns the bytes a terminal sends for key presses into the program's keys: escape
// sequences into extended keys, Enter and Backspace into their one form, UTF-8 into
// code page 437. It is fed bytes and the time they arrived, so it needs no terminal.
#ifndef KUBO_CONSOLE_KEY_DECODER_H_
#define KUBO_CONSOLE_KEY_DECODER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "console/terminfo_caps.h"

namespace kubo {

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

 private:
  // Decodes the held bytes; with `timed_out`, an unfinished sequence is settled.
  void Decode(KeyQueue& keys, bool timed_out);
  // Decodes the escape sequence at the start of the held bytes. Returns false when
  // more bytes are needed.
  bool DecodeEscape(KeyQueue& keys, bool timed_out);
  // Decodes the UTF-8 character at the start of the held bytes. Returns false when
  // more bytes are needed.
  bool DecodeUtf8(KeyQueue& keys, bool timed_out);

  // A byte sequence the terminal sends for a key.
  struct Sequence {
    std::string bytes;
    Key key;
  };

  std::vector<Sequence> sequences_;  // the terminal's own first, then the common ones
  char backspace_byte_ = '\x7f';     // the terminal's Backspace when it is one byte
  std::string held_;
  int64_t last_byte_ms_ = 0;
  bool after_carriage_return_ = false;
};

}  // namespace kubo

#endif  // KUBO_CONSOLE_KEY_DECODER_H_
