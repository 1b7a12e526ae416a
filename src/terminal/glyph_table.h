// How each byte of the model is sent: its Unicode form in UTF-8; otherwise ASCII as it
// is, the block and the small square through the alternate character set (or a plain
// stand-in), any other character as a stand-in. And which glyphs the entry's rep
// repeats, with the bytes of each repeat.
#ifndef KUBO_TERMINAL_GLYPH_TABLE_H_
#define KUBO_TERMINAL_GLYPH_TABLE_H_

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/terminfo_caps.h"

namespace kubo {

struct Glyph {
  std::string bytes;
  bool alternate = false;  // through the alternate character set
};

class GlyphTable {
 public:
  GlyphTable(const TerminfoCaps& caps, bool utf8);

  const Glyph& Of(uint8_t character) const { return glyphs_[character]; }

  // Whether a run of `glyph` can be written once and repeated. rep names its
  // character as one byte, so only a glyph of one byte outside the alternate set is
  // (a terminal may not repeat a UTF-8 character: xterm repeats none above 255, tmux
  // none at all); where the terminal is known to repeat the last character whatever
  // its bytes, a glyph of several bytes is too, the same tail after its bytes.
  bool Repeats(const Glyph& glyph) const {
    return rep_usable_ && !glyph.alternate && (glyph.bytes.size() == 1 || repeats_any_);
  }
  // Whether the terminal repeats a character of several bytes (it said so itself).
  void SetRepeatsAnyCharacter(bool any) { repeats_any_ = any; }
  // The bytes after the glyph that make it stand `count` times in all.
  const std::string& RepeatTail(int count) const;

 private:
  std::array<Glyph, 256> glyphs_;
  std::string rep_;
  // rep is a character followed by a tail that repeats it; used only where the tail
  // does not depend on the character.
  bool rep_usable_ = false;
  bool repeats_any_ = false;
  mutable std::vector<std::string> repeat_tails_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_GLYPH_TABLE_H_
