// The attributes the terminal writes with: the PC colours as the entry's colour codes
// (bright foregrounds as colours of their own or as bold), blink, and the alternate
// character set; what changes the pen for a cell, joined into one "ESC [ ... m" where
// every part is one, and what that costs.
#ifndef KUBO_TERMINAL_PEN_WRITER_H_
#define KUBO_TERMINAL_PEN_WRITER_H_

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "terminal/frame_bytes.h"
#include "terminal/render_cells.h"
#include "terminal/screen.h"
#include "terminal/terminfo_caps.h"

namespace kubo {

class PenWriter {
 public:
  // `utf8`: no glyph goes through the alternate character set.
  PenWriter(const TerminfoCaps& caps, bool utf8);

  // How a cell of the model looks on this terminal.
  Shown ShownOf(const Cell& cell) const;

  // Whether an erase (ech, el) leaves blanks that look like `shown`.
  bool ErasesTo(const Shown& shown) const {
    // With bce in the current background; otherwise in the terminal's default colours,
    // which are what a terminal without colours shows, and what a blank in them wants.
    return shown.character == ' ' &&
           (has_backgrounds_ ? caps_.background_erase || shown.background == kDefaultBackground
                             : true);
  }
  // Whether the terminal shows backgrounds at all.
  bool has_backgrounds() const { return has_backgrounds_; }

  // Adds what changes `pen` to write `shown`, and updates `pen`. For a blank,
  // `foreground_hint` (if not -1) is the foreground the pen needs next, which the
  // sequence of its background may carry along. `alternate`: the glyph goes through
  // the alternate character set (nullopt: either way, as for an erase).
  void Change(FrameBytes& out, Pen& pen, const Shown& shown, std::optional<bool> alternate,
              int foreground_hint = -1) const;
  // The bytes Change would add.
  std::size_t Cost(const Pen& pen, const Shown& shown, std::optional<bool> alternate,
                   int foreground_hint = -1) const {
    FrameBytes count;
    Pen after = pen;
    Change(count, after, shown, alternate, foreground_hint);
    return count.size();
  }

  // The bytes that turn every attribute off and set `background` (kDefaultBackground:
  // the terminal's own), for a clear; and the pen after them.
  std::string ResetTo(uint8_t background) const;
  Pen PenAfterReset(uint8_t background) const;

  // One attribute sequence as the entry gives it, and its parts when it is a single
  // "ESC [ params m" with perhaps other bytes around it.
  struct Code {
    std::string whole;
    bool splits = false;
    std::string others;      // the bytes around the sequence
    std::string parameters;  // its parameters ("0" for none)
  };
  static Code MakeCode(std::string whole);
  // Adds the codes joined into one where each is a single "ESC [ params m" (with other
  // bytes around it, such as sgr0's character-set reset): the other bytes first, then
  // one sequence with every parameter. From the first code that is no such sequence,
  // the codes follow as they are.
  static void AddJoined(FrameBytes& out, const Code* const* codes, int count);

 private:
  // Whether `pen` writes `shown` as it is, without a colour or attribute code (it then
  // takes the foreground's number).
  bool Writes(Pen& pen, const Shown& shown) const;
  // Adds the switch into or out of the alternate character set that the glyph needs.
  void ChangeCharacterSet(FrameBytes& out, Pen& pen, std::optional<bool> alternate) const;

  const TerminfoCaps caps_;
  const bool utf8_;
  bool sgr0_ends_alternate_;
  bool has_foregrounds_;
  bool has_backgrounds_;
  Code sgr0_;
  Code bold_;
  Code blink_;
  std::array<Code, 16> foreground_codes_;
  // Foregrounds whose codes are the same share a number.
  std::array<int, 16> foreground_ids_{};
  std::array<bool, 16> foreground_bold_{};
  std::array<Code, 8> background_codes_;
};

}  // namespace kubo

#endif  // KUBO_TERMINAL_PEN_WRITER_H_
