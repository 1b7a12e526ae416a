// The pen: colour codes expanded once, and each change written as one joined sequence.
#include "terminal/pen_writer.h"

namespace kubo {
namespace {

// PC colours 0-7 (black, blue, green, cyan, red, magenta, brown, light grey) as
// ANSI colours, whose order puts red before blue.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

PenWriter::Code PenWriter::MakeCode(std::string whole) {
  Code code;
  code.whole = std::move(whole);
  const std::string& sequence = code.whole;
  const std::size_t start = sequence.find("\x1b[");
  if (start == std::string::npos || sequence.find("\x1b[", start + 2) != std::string::npos) {
    return code;
  }
  std::size_t end = start + 2;
  while (end < sequence.size() &&
         ((sequence[end] >= '0' && sequence[end] <= '9') || sequence[end] == ';')) {
    ++end;
  }
  if (end == sequence.size() || sequence[end] != 'm') return code;
  code.splits = true;
  code.others = sequence.substr(0, start) + sequence.substr(end + 1);
  code.parameters = sequence.substr(start + 2, end - start - 2);
  // An empty parameter list means 0 (all attributes off).
  if (code.parameters.empty()) code.parameters = "0";
  return code;
}

void PenWriter::AddJoined(FrameBytes& out, const Code* const* codes, int count) {
  if (count == 0) return;
  // The first codes that all split are joined; from the first that does not (or
  // after a first that does not), the rest follow as they are.
  int joined = 1;
  if (codes[0]->splits) {
    while (joined < count && codes[joined]->splits) ++joined;
  }
  if (joined == 1) {
    out.Add(codes[0]->whole);
  } else {
    for (int i = 0; i < joined; ++i) out.Add(codes[i]->others);
    out.Add("\x1b[");
    for (int i = 0; i < joined; ++i) {
      if (i > 0) out.Add(';');
      out.Add(codes[i]->parameters);
    }
    out.Add('m');
  }
  for (int i = joined; i < count; ++i) out.Add(codes[i]->whole);
}

PenWriter::PenWriter(const TerminfoCaps& caps, bool utf8) : caps_(caps), utf8_(utf8) {
  sgr0_ends_alternate_ = !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;
  has_foregrounds_ = (!caps_.setaf.empty() || !caps_.setf.empty()) && caps_.colors >= 8;
  has_backgrounds_ = (!caps_.setab.empty() || !caps_.setb.empty()) && caps_.colors >= 8;
  sgr0_ = MakeCode(caps_.sgr0);
  bold_ = MakeCode(caps_.bold);
  blink_ = MakeCode(caps_.blink);
  for (int colour = 0; colour < 16; ++colour) {
    const int base = colour & 7;
    const bool bright = (colour & 8) != 0;
    const bool sixteen = caps_.colors >= 16;
    // Bright foregrounds are their own colours where the terminal has sixteen;
    // otherwise the base colour made bold.
    foreground_bold_[colour] = bright && !sixteen;
    const int offset = bright && sixteen ? 8 : 0;
    std::string code;
    if (!caps_.setaf.empty() && caps_.colors >= 8) {
      code = ExpandCap(caps_.setaf, kPcToAnsi[base] + offset);
    } else if (!caps_.setf.empty() && caps_.colors >= 8) {
      // setf counts colours in the PC's own order.
      code = ExpandCap(caps_.setf, base + offset);
    }
    foreground_codes_[colour] = MakeCode(std::move(code));
    foreground_ids_[colour] = colour;
    for (int earlier = 0; earlier < colour; ++earlier) {
      if (foreground_codes_[earlier].whole == foreground_codes_[colour].whole) {
        foreground_ids_[colour] = earlier;
        break;
      }
    }
  }
  for (int colour = 0; colour < 8; ++colour) {
    std::string code;
    if (!caps_.setab.empty() && caps_.colors >= 8) {
      code = ExpandCap(caps_.setab, kPcToAnsi[colour]);
    } else if (!caps_.setb.empty() && caps_.colors >= 8) {
      code = ExpandCap(caps_.setb, colour);
    }
    background_codes_[colour] = MakeCode(std::move(code));
  }
}

Shown PenWriter::ShownOf(const Cell& cell) const {
  // A terminal without colours shows everything in its own.
  const uint8_t background =
      has_backgrounds_ ? static_cast<uint8_t>(cell.colours.background & 7) : kDefaultBackground;
  if (cell.character == ' ' || cell.character == 0) return Shown{' ', kAnyForeground, background};
  uint8_t foreground = cell.colours.foreground & 31;
  // Without colours only the bold of a bright foreground and the blink show.
  if (!has_foregrounds_) foreground &= 8 | kBlinkBit;
  return Shown{cell.character, foreground, background};
}

bool PenWriter::Writes(Pen& pen, const Shown& shown) const {
  if (has_backgrounds_ && pen.background != shown.background) return false;
  if (shown.foreground == kAnyForeground) return true;
  const int foreground = shown.foreground & 15;
  const int blink = (shown.foreground & kBlinkBit) != 0 ? 1 : 0;
  if (pen.bold != (foreground_bold_[foreground] ? 1 : 0) || pen.blink != blink ||
      pen.foreground < 0 || foreground_ids_[pen.foreground] != foreground_ids_[foreground]) {
    return false;
  }
  pen.foreground = foreground;
  return true;
}

void PenWriter::Change(FrameBytes& out, Pen& pen, const Shown& shown, std::optional<bool> alternate,
                       int foreground_hint) const {
  if (Writes(pen, shown)) {
    ChangeCharacterSet(out, pen, alternate);
    return;
  }
  const Code* codes[5];
  int count = 0;
  const auto add = [&](const Code& code) {
    if (!code.whole.empty()) codes[count++] = &code;
  };
  const auto differs = [&](int foreground) {
    return pen.foreground < 0 || foreground_ids_[pen.foreground] != foreground_ids_[foreground];
  };
  if (has_backgrounds_ && shown.background == kDefaultBackground) {
    // A blank in the terminal's own colours: only sgr0 gives them back.
    if (pen.background != kDefaultBackground) {
      add(sgr0_);
      pen = Pen{-1, kDefaultBackground, 0, 0, sgr0_ends_alternate_ ? 0 : pen.acs};
    }
  } else if (shown.foreground != kAnyForeground) {
    const int foreground = shown.foreground & 15;
    const bool blink = (shown.foreground & kBlinkBit) != 0;
    const bool bold = foreground_bold_[foreground];
    // Only sgr0 turns bold or blink off.
    if ((!bold && pen.bold != 0) || (!blink && pen.blink != 0)) {
      add(sgr0_);
      pen = Pen{-1, kDefaultBackground, 0, 0, sgr0_ends_alternate_ ? 0 : pen.acs};
    }
    if (bold && pen.bold != 1) {
      add(bold_);
      pen.bold = 1;
    }
    if (blink && pen.blink != 1) {
      add(blink_);
      pen.blink = 1;
    }
    if (differs(foreground)) add(foreground_codes_[foreground]);
    pen.foreground = foreground;
  } else if (foreground_hint >= 0 && has_backgrounds_ && pen.background != shown.background) {
    // A blank shows no foreground, but the sequence of its background can carry the
    // one a character after it needs, if that needs no bold or blink changed.
    const int foreground = foreground_hint & 15;
    const int blink = (foreground_hint & kBlinkBit) != 0 ? 1 : 0;
    if (pen.bold == (foreground_bold_[foreground] ? 1 : 0) && pen.blink == blink &&
        differs(foreground)) {
      add(foreground_codes_[foreground]);
      pen.foreground = foreground;
    }
  }
  if (has_backgrounds_ && pen.background != shown.background &&
      shown.background != kDefaultBackground) {
    add(background_codes_[shown.background]);
    pen.background = shown.background;
  }
  AddJoined(out, codes, count);
  ChangeCharacterSet(out, pen, alternate);
}

void PenWriter::ChangeCharacterSet(FrameBytes& out, Pen& pen, std::optional<bool> alternate) const {
  if (utf8_ || !alternate) return;
  if (*alternate && pen.acs != 1) {
    out.Add(caps_.smacs);
    pen.acs = 1;
  } else if (!*alternate && pen.acs != 0) {
    out.Add(caps_.rmacs);
    pen.acs = 0;
  }
}

std::string PenWriter::ResetTo(uint8_t background) const {
  std::string out;
  FrameBytes bytes(out);
  const Code* codes[2] = {&sgr0_, nullptr};
  int count = sgr0_.whole.empty() ? 0 : 1;
  if (background != kDefaultBackground && !background_codes_[background].whole.empty()) {
    codes[count++] = &background_codes_[background];
  }
  AddJoined(bytes, codes, count);
  return out;
}

Pen PenWriter::PenAfterReset(uint8_t background) const {
  const int reset = caps_.sgr0.empty() ? -1 : 0;
  const int unknown = caps_.sgr0.empty() ? -1 : kDefaultBackground;
  return Pen{-1, background == kDefaultBackground ? unknown : background, reset, reset,
             sgr0_ends_alternate_ ? 0 : -1};
}

}  // namespace kubo
