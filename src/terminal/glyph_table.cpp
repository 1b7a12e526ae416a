// The glyphs of the 256 bytes of the model, and rep's tails expanded when first used.
#include "terminal/glyph_table.h"

#include <optional>
#include <utility>

#include "terminal/cp437.h"
#include "terminal/screen.h"

namespace kubo {
namespace {

// A stand-in for characters the terminal cannot show without UTF-8.
constexpr char kStandIn = '?';

}  // namespace

GlyphTable::GlyphTable(const TerminfoCaps& caps, bool utf8) : rep_(caps.rep) {
  if (!rep_.empty()) {
    // The tail must repeat whatever came before it: the same for any character, and
    // not holding the character itself.
    const std::string with_x = ExpandCap(rep_, 'x', 3);
    const std::string with_y = ExpandCap(rep_, 'y', 3);
    rep_usable_ = with_x.size() > 1 && with_x[0] == 'x' && with_y.size() > 1 && with_y[0] == 'y' &&
                  with_x.compare(1, std::string::npos, with_y, 1) == 0 &&
                  with_x.find('x', 1) == std::string::npos;
    repeat_tails_.resize(kScreenColumns + 1);
  }
  for (int byte = 0; byte < 256; ++byte) {
    Glyph& glyph = glyphs_[byte];
    if (utf8) {
      AppendUtf8(glyph.bytes, Cp437ToUnicode(static_cast<uint8_t>(byte)));
    } else if (byte >= 32 && byte < 127) {
      glyph.bytes.assign(1, static_cast<char>(byte));
    } else if (byte == 0 || byte == 255) {
      glyph.bytes.assign(1, ' ');
    } else {
      glyph.bytes.assign(1, kStandIn);
    }
  }
  if (utf8) return;
  // The two characters the board is made of go through the alternate set: the block
  // is VT100 '0', the small square its bullet '~'.
  const std::pair<uint8_t, std::pair<char, char>> special[] = {{kFullBlock, {'0', '#'}},
                                                               {kSmallSquare, {'~', 'o'}}};
  for (const auto& [byte, codes] : special) {
    const std::optional<char> acs = caps.AcsCharacter(codes.first);
    Glyph& glyph = glyphs_[byte];
    if (acs && !caps.smacs.empty()) {
      glyph.bytes.assign(1, *acs);
      glyph.alternate = true;
    } else {
      glyph.bytes.assign(1, codes.second);
    }
  }
}

const std::string& GlyphTable::RepeatTail(int count) const {
  static const std::string kNone;
  if (!rep_usable_ || count < 0 || count > kScreenColumns) return kNone;
  std::string& tail = repeat_tails_[count];
  if (tail.empty()) tail = ExpandCap(rep_, 'x', count).substr(1);
  return tail;
}

}  // namespace kubo
