// The fixed capability sets.
#include "support/test_caps.h"

namespace kubo::testing {

// Each function returns a filled TerminfoCaps by value. The other sets start from TmuxLikeCaps(),
// directly or through MarginsOffCaps(), and then set or clear only what differs, so a change to
// the base reaches each set that does not overwrite that field.
TerminfoCaps TmuxLikeCaps() {
  TerminfoCaps caps;
  caps.cup = "\x1b[%i%p1%d;%p2%dH";
  caps.hpa = "\x1b[%i%p1%dG";
  caps.cr = "\r";
  caps.cud1 = "\n";
  // The literal is in two pieces because E is a hex digit: written as one, it would be taken into
  // the \x escape.
  caps.nel =
      "\x1b"
      "E";
  caps.clear = "\x1b[H\x1b[J";
  caps.sgr0 = "\x1b[m\x0f";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  // Colours below 8, below 16 and above take three different forms: 3 gives ESC [33m, 12 gives ESC
  // [94m (12 - 8 = 4) and 200 gives ESC [38;5;200m. setab does the same with 4, 10 and 48.
  caps.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e%p1%{16}%<%t9%p1%{8}%-%d%e38;5;%p1%d%;m";
  caps.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e%p1%{16}%<%t10%p1%{8}%-%d%e48;5;%p1%d%;m";
  caps.colors = 256;
  caps.auto_margins = true;
  caps.delayed_wrap = true;
  caps.civis = "\x1b[?25l";
  caps.cnorm = "\x1b[34h\x1b[?25h";
  caps.smkx = "\x1b[?1h\x1b=";
  caps.rmkx = "\x1b[?1l\x1b>";
  caps.smacs = "\x0e";
  caps.rmacs = "\x0f";
  caps.enacs = "\x1b(B\x1b)0";
  caps.acsc = "++,,--..00``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.el = "\x1b[K";
  caps.ich = "\x1b[%p1%d@";
  caps.smir = "\x1b[4h";
  caps.rmir = "\x1b[4l";
  caps.cub1 = "\b";
  caps.kbs = "\x7f";
  caps.keys = {{"\x1bOA", 72},    {"\x1bOB", 80},    {"\x1bOD", 75},   {"\x1bOC", 77},
               {"\x1b[1~", 71},   {"\x1b[4~", 79},   {"\x1b[5~", 73},  {"\x1b[6~", 81},
               {"\x1b[2~", 82},   {"\x1b[3~", 83},   {"\x1bOP", 59},   {"\x1bOQ", 60},
               {"\x1bOR", 61},    {"\x1bOS", 62},    {"\x1b[15~", 63}, {"\x1b[17~", 64},
               {"\x1b[18~", 65},  {"\x1b[19~", 66},  {"\x1b[20~", 67}, {"\x1b[21~", 68},
               {"\x1b[23~", 133}, {"\x1b[24~", 134}, {"\x1b[Z", 15}};
  return caps;
}

TerminfoCaps EightColourCaps() {
  TerminfoCaps caps = TmuxLikeCaps();
  caps.setaf = "\x1b[3%p1%dm";
  caps.setab = "\x1b[4%p1%dm";
  caps.colors = 8;
  caps.acsc = "``aaffggjjkkllmmnnooqqssttuuvvwwxx";
  return caps;
}

TerminfoCaps MarginsOffCaps() {
  TerminfoCaps caps = TmuxLikeCaps();
  caps.rmam = "\x1b[?7l";
  caps.smam = "\x1b[?7h";
  return caps;
}

TerminfoCaps XtermLikeCaps() {
  TerminfoCaps caps = MarginsOffCaps();
  caps.home = "\x1b[H";
  caps.vpa = "\x1b[%i%p1%dd";
  caps.cud = "\x1b[%p1%dB";
  caps.cuu1 = "\x1b[A";
  caps.cuu = "\x1b[%p1%dA";
  caps.cuf1 = "\x1b[C";
  caps.cuf = "\x1b[%p1%dC";
  caps.cub = "\x1b[%p1%dD";
  caps.background_erase = true;
  caps.ech = "\x1b[%p1%dX";
  // The character is sent once and then repeated count - 1 times: x with a count of 5 gives x and
  // ESC [4b.
  caps.rep = "%p1%c\x1b[%p2%{1}%-%db";
  return caps;
}

TerminfoCaps NoInsertCaps(bool background_erase) {
  TerminfoCaps caps = TmuxLikeCaps();
  caps.ich.clear();
  caps.smir.clear();
  caps.rmir.clear();
  caps.background_erase = background_erase;
  return caps;
}

}  // namespace kubo::testing
