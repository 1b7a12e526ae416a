// Reading the capabilities from the terminfo database (ncurses's tinfo library).
#include "terminal/terminfo_caps.h"

#include <array>
#include <cctype>

// term.h defines macros named after every capability's long name, so it comes last
// and this file names capabilities only by their short names.
#include <term.h>

namespace kubo {
namespace {

// The key capabilities and the scan codes they stand for.
struct KeyCap {
  const char* name;
  uint8_t scan_code;
};

constexpr std::array<KeyCap, 23> kKeyCaps = {{
    {"kcuu1", 72}, {"kcud1", 80}, {"kcub1", 75}, {"kcuf1", 77}, {"khome", 71}, {"kend", 79},
    {"kpp", 73},   {"knp", 81},   {"kich1", 82}, {"kdch1", 83}, {"kf1", 59},   {"kf2", 60},
    {"kf3", 61},   {"kf4", 62},   {"kf5", 63},   {"kf6", 64},   {"kf7", 65},   {"kf8", 66},
    {"kf9", 67},   {"kf10", 68},  {"kf11", 133}, {"kf12", 134}, {"kcbt", 15},
}};

std::string StringCap(const char* name) {
  const char* value = tigetstr(name);
  // tigetstr answers (char*)-1 for a name that is not a string capability.
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return "";
  return StripPadding(value);
}

int NumberCap(const char* name) {
  const int value = tigetnum(name);
  return value < 0 ? 0 : value;
}

bool FlagCap(const char* name) { return tigetflag(name) > 0; }

}  // namespace

std::optional<TerminfoCaps> TerminfoCaps::Load(const std::string& terminal_type) {
  int status = 0;
  // A terminal the library already has (a peer's screen in the benchmarks) stays its
  // current one.
  TERMINAL* const previous = cur_term;
  if (terminal_type.empty() || setupterm(terminal_type.c_str(), 1, &status) != 0) {
    set_curterm(previous);
    return std::nullopt;
  }
  TerminfoCaps caps;
  caps.cup = StringCap("cup");
  caps.home = StringCap("home");
  caps.hpa = StringCap("hpa");
  caps.vpa = StringCap("vpa");
  caps.cr = StringCap("cr");
  caps.cud1 = StringCap("cud1");
  caps.cud = StringCap("cud");
  caps.cuu1 = StringCap("cuu1");
  caps.cuu = StringCap("cuu");
  caps.cuf1 = StringCap("cuf1");
  caps.cuf = StringCap("cuf");
  caps.nel = StringCap("nel");
  caps.clear = StringCap("clear");
  caps.sgr0 = StringCap("sgr0");
  caps.bold = StringCap("bold");
  caps.blink = StringCap("blink");
  caps.setaf = StringCap("setaf");
  caps.setab = StringCap("setab");
  caps.setf = StringCap("setf");
  caps.setb = StringCap("setb");
  caps.colors = NumberCap("colors");
  caps.auto_margins = FlagCap("am");
  caps.delayed_wrap = FlagCap("xenl");
  caps.background_erase = FlagCap("bce");
  caps.rmam = StringCap("rmam");
  caps.smam = StringCap("smam");
  caps.ich1 = StringCap("ich1");
  caps.ich = StringCap("ich");
  caps.smir = StringCap("smir");
  caps.rmir = StringCap("rmir");
  caps.cub1 = StringCap("cub1");
  caps.cub = StringCap("cub");
  caps.civis = StringCap("civis");
  caps.cnorm = StringCap("cnorm");
  caps.smkx = StringCap("smkx");
  caps.rmkx = StringCap("rmkx");
  caps.smacs = StringCap("smacs");
  caps.rmacs = StringCap("rmacs");
  caps.enacs = StringCap("enacs");
  caps.acsc = StringCap("acsc");
  caps.el = StringCap("el");
  caps.ech = StringCap("ech");
  caps.rep = StringCap("rep");
  caps.kbs = StringCap("kbs");
  caps.kent = StringCap("kent");
  for (const KeyCap& key : kKeyCaps) {
    std::string sequence = StringCap(key.name);
    if (!sequence.empty()) caps.keys.push_back(KeyString{std::move(sequence), key.scan_code});
  }
  // The strings are copied; the library's own copy of the entry is not needed again.
  del_curterm(cur_term);
  set_curterm(previous);
  return caps;
}

std::optional<char> TerminfoCaps::AcsCharacter(char vt100) const {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == vt100) return acsc[i + 1];
  }
  return std::nullopt;
}

std::string ExpandCap(const std::string& capability, int first, int second) {
  if (capability.empty()) return "";
  const char* expanded = tiparm(capability.c_str(), first, second);
  return expanded == nullptr ? "" : StripPadding(expanded);
}

ExpandedCap::ExpandedCap(std::string capability, int first_count, int second_count)
    : capability_(std::move(capability)), second_count_(second_count) {
  if (capability_.empty()) return;
  const std::size_t count = static_cast<std::size_t>(first_count) * second_count;
  values_.resize(count);
  expanded_.resize(count);
}

const std::string& ExpandedCap::Expand(std::size_t index, int first, int second) const {
  static const std::string kNone;
  if (capability_.empty()) return kNone;
  if (index >= values_.size() || second >= second_count_) {
    auto [kept, added] = beyond_.try_emplace({first, second});
    if (added) kept->second = ExpandCap(capability_, first, second);
    return kept->second;
  }
  values_[index] = ExpandCap(capability_, first, second);
  expanded_[index] = 1;
  return values_[index];
}

std::string StripPadding(const std::string& capability) {
  std::string out;
  out.reserve(capability.size());
  std::size_t i = 0;
  while (i < capability.size()) {
    // Padding is "$<", a number of milliseconds (digits, perhaps a decimal point and
    // one more digit), "*" (per line affected) and "/" (even with flow control) in
    // any order, then ">".
    std::size_t end = i + 2;
    bool padding = capability.compare(i, 2, "$<") == 0;
    if (padding) {
      const std::size_t digits_start = end;
      while (end < capability.size() && std::isdigit(static_cast<unsigned char>(capability[end]))) {
        ++end;
      }
      bool any_digit = end > digits_start;
      if (end < capability.size() && capability[end] == '.') {
        ++end;
        const std::size_t fraction_start = end;
        while (end < capability.size() &&
               std::isdigit(static_cast<unsigned char>(capability[end]))) {
          ++end;
        }
        any_digit = any_digit || end > fraction_start;
      }
      while (end < capability.size() && (capability[end] == '*' || capability[end] == '/')) {
        ++end;
      }
      padding = any_digit && end < capability.size() && capability[end] == '>';
    }
    if (padding) {
      i = end + 1;
    } else {
      out += capability[i];
      ++i;
    }
  }
  return out;
}

}  // namespace kubo
