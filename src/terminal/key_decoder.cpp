// The key decoder: escape sequences, Enter and Backspace forms, UTF-8.
#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "terminal/cp437.h"

namespace kubo {
namespace {

// The character of a number-pad key sent as ESC O and a final byte (0-9 are p-y).
char KeypadCharacter(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return static_cast<char>('0' + (final_byte - 'p'));
  switch (final_byte) {
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

constexpr char kEscape = '\x1b';

// Sequences common terminals send (xterm and its kin, the VT100 keypad, the Linux
// console, rxvt), for keys the terminfo entry does not name.
struct CommonSequence {
  const char* bytes;
  uint8_t scan_code;
};

constexpr uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79,
                  kPageUp = 73, kPageDown = 81, kInsert = 82, kDelete = 83, kBackTab = 15;

constexpr std::array<CommonSequence, 42> kCommonSequences = {{
    {"\x1b[A", kUp},      {"\x1b[B", kDown},    {"\x1b[D", kLeft},    {"\x1b[C", kRight},
    {"\x1bOA", kUp},      {"\x1bOB", kDown},    {"\x1bOD", kLeft},    {"\x1bOC", kRight},
    {"\x1b[H", kHome},    {"\x1bOH", kHome},    {"\x1b[1~", kHome},   {"\x1b[7~", kHome},
    {"\x1b[F", kEnd},     {"\x1bOF", kEnd},     {"\x1b[4~", kEnd},    {"\x1b[8~", kEnd},
    {"\x1b[2~", kInsert}, {"\x1b[3~", kDelete}, {"\x1b[5~", kPageUp}, {"\x1b[6~", kPageDown},
    {"\x1bOP", 59},       {"\x1bOQ", 60},       {"\x1bOR", 61},       {"\x1bOS", 62},
    {"\x1b[11~", 59},     {"\x1b[12~", 60},     {"\x1b[13~", 61},     {"\x1b[14~", 62},
    {"\x1b[[A", 59},      {"\x1b[[B", 60},      {"\x1b[[C", 61},      {"\x1b[[D", 62},
    {"\x1b[[E", 63},      {"\x1b[15~", 63},     {"\x1b[17~", 64},     {"\x1b[18~", 65},
    {"\x1b[19~", 66},     {"\x1b[20~", 67},     {"\x1b[21~", 68},     {"\x1b[23~", 133},
    {"\x1b[24~", 134},    {"\x1b[Z", kBackTab},
}};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The PC scan codes of Alt with the letters A to Z.
constexpr std::array<uint8_t, 26> kAltLetterScanCodes = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,
};

// The scan code of Alt with the key of `byte`: letters in either case and digits
// have their own, every other key has 0.
uint8_t AltScanCode(unsigned char byte) {
  if (byte >= 'a' && byte <= 'z') return kAltLetterScanCodes[byte - 'a'];
  if (byte >= 'A' && byte <= 'Z') return kAltLetterScanCodes[byte - 'A'];
  if (byte >= '1' && byte <= '9') return static_cast<uint8_t>(120 + (byte - '1'));
  if (byte == '0') return 129;
  return 0;
}

// How a run of bytes that has to be whole (a control sequence, a UTF-8 character)
// stands in the held bytes.
enum class Run {
  kWhole,       // complete
  kBroken,      // a byte that cannot belong to it came before its end
  kUnfinished,  // the held bytes end before it does
};

struct RunEnd {
  Run run;
  std::size_t end;  // one past its last byte (a broken run ends before the stray byte)
};

// The control sequence whose introducer ('[' or 'O') stands at bytes[start]:
// parameter and intermediate bytes, then a final byte 0x40-0x7E.
RunEnd ScanControlSequence(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start + 1; i < bytes.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x40 && byte <= 0x7E) return {Run::kWhole, i + 1};
    if (byte < 0x20 || byte > 0x3F) return {Run::kBroken, i};
  }
  return {Run::kUnfinished, bytes.size()};
}

// The UTF-8 character that starts at bytes[start]; a whole one sets `code_point`.
// An overlong form, a surrogate or a value beyond U+10FFFF counts as broken.
RunEnd ScanUtf8(std::string_view bytes, std::size_t start, char32_t& code_point) {
  const unsigned char lead = static_cast<unsigned char>(bytes[start]);
  std::size_t length = 0;
  char32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    least = 0x80;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    least = 0x800;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    least = 0x10000;
    code_point = lead & 0x07;
  } else {
    return {Run::kBroken, start + 1};  // not the start of a character
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (start + i >= bytes.size()) return {Run::kUnfinished, bytes.size()};
    const unsigned char next = static_cast<unsigned char>(bytes[start + i]);
    if (!IsContinuation(next)) return {Run::kBroken, start + i};
    code_point = (code_point << 6) | (next & 0x3F);
  }
  if (code_point < least || code_point > 0x10FFFF ||
      (code_point >= 0xD800 && code_point <= 0xDFFF)) {
    return {Run::kBroken, start + length};
  }
  return {Run::kWhole, start + length};
}

}  // namespace

KeyDecoder::KeyDecoder(const TerminfoCaps& caps) {
  for (const KeyString& key : caps.keys) {
    sequences_.push_back(Sequence{key.sequence, ExtendedKey(key.scan_code)});
  }
  if (!caps.kent.empty()) sequences_.push_back(Sequence{caps.kent, kEnterKey});
  if (caps.kbs.size() == 1) {
    backspace_byte_ = caps.kbs[0];
  } else if (!caps.kbs.empty()) {
    sequences_.push_back(Sequence{caps.kbs, kBackspaceKey});
  }
  for (const CommonSequence& common : kCommonSequences) {
    sequences_.push_back(Sequence{common.bytes, ExtendedKey(common.scan_code)});
  }
  // The keypad's Enter.
  sequences_.push_back(Sequence{"\x1bOM", kEnterKey});
}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms, KeyQueue& keys) {
  if (bytes.empty()) return;
  // Bytes held from before the wait ran out are settled first: an Escape followed
  // late by a letter is two keys.
  Tick(now_ms, keys);
  held_.append(bytes);
  last_byte_ms_ = now_ms;
  Decode(keys, false);
}

void KeyDecoder::Tick(int64_t now_ms, KeyQueue& keys) {
  if ((!held_.empty() || version_text_) && now_ms - last_byte_ms_ >= kEscapeWaitMs) {
    Decode(keys, true);
  }
}

void KeyDecoder::Finish(KeyQueue& keys) {
  do {
    Decode(keys, true);
  } while (!held_.empty());
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (held_.empty() && !version_text_) return std::nullopt;
  return last_byte_ms_ + kEscapeWaitMs;
}

void KeyDecoder::Decode(KeyQueue& keys, bool timed_out) {
  // An answer cut short by the wait is thrown away: what comes later is keys.
  if (held_.empty() && timed_out) version_text_.reset();
  while (!held_.empty()) {
    if (version_text_) {
      if (!DecodeVersionText(timed_out)) return;
      continue;
    }
    const unsigned char first = static_cast<unsigned char>(held_[0]);
    if (first == kEscape) {
      if (!DecodeEscape(keys, timed_out)) return;
      continue;
    }
    if (first >= 0x80) {
      if (!DecodeUtf8(keys, timed_out)) return;
      continue;
    }
    held_.erase(0, 1);
    const bool carriage_return = first == '\r';
    // A pipe or file ends its lines with CR LF: the LF of that pair is no second Enter.
    if (first == '\n' && after_carriage_return_) {
      after_carriage_return_ = false;
      continue;
    }
    after_carriage_return_ = carriage_return;
    if (first == '\r' || first == '\n') {
      keys.push_back(kEnterKey);
    } else if (first == 0x7F || first == '\b' || static_cast<char>(first) == backspace_byte_) {
      keys.push_back(kBackspaceKey);
    } else if (first == 0) {
      // A NUL would read as the first half of an extended key.
      continue;
    } else {
      keys.push_back(Key(static_cast<char>(first)));
    }
  }
}

KeyDecoder::KnownMatch KeyDecoder::MatchKnown(std::size_t start) const {
  const std::string_view held = std::string_view(held_).substr(start);
  KnownMatch known;
  for (const Sequence& sequence : sequences_) {
    if (sequence.bytes.size() <= held.size()) {
      if (held.substr(0, sequence.bytes.size()) == sequence.bytes &&
          (known.sequence == nullptr || sequence.bytes.size() > known.sequence->bytes.size())) {
        known.sequence = &sequence;
      }
    } else if (std::string_view(sequence.bytes).substr(0, held.size()) == held) {
      known.could_grow = true;
    }
  }
  return known;
}

bool KeyDecoder::DecodeAnswerStart(bool timed_out, bool& more) {
  more = false;
  const std::string_view held = held_;
  if (held.size() >= 3 && held[1] == '[' && held[2] == '?') {
    // The device attributes: ESC [ ? parameters c.
    const RunEnd sequence = ScanControlSequence(held, 1);
    if (sequence.run == Run::kUnfinished) {
      more = !timed_out;
      if (timed_out) held_.clear();  // an answer cut short
      return timed_out;
    }
    if (sequence.run != Run::kWhole || held[sequence.end - 1] != 'c') return false;
    answers_.push_back(TerminalAnswer{TerminalAnswer::Kind::kAttributes,
                                      std::string(held.substr(2, sequence.end - 3)),
                                      last_byte_ms_});
    held_.erase(0, sequence.end);
    return true;
  }
  // The name and version: ESC P > | text ESC \.
  constexpr std::string_view kIntroducer = "\x1bP>|";
  const std::size_t known = std::min(held.size(), kIntroducer.size());
  if (known < 2 || held.substr(0, known) != kIntroducer.substr(0, known)) return false;
  if (known < kIntroducer.size()) {
    // Alt+P (and what followed) once the wait is over.
    more = !timed_out;
    return false;
  }
  held_.erase(0, kIntroducer.size());
  version_text_.emplace();
  return true;
}

bool KeyDecoder::DecodeVersionText(bool timed_out) {
  std::size_t taken = 0;
  bool ended = false;
  while (taken < held_.size() && !ended) {
    const unsigned char byte = static_cast<unsigned char>(held_[taken]);
    if (byte == kEscape) {
      if (taken + 1 == held_.size()) break;
      if (held_[taken + 1] == '\\') {
        answers_.push_back(
            TerminalAnswer{TerminalAnswer::Kind::kVersion, *version_text_, last_byte_ms_});
        taken += 2;
      }
      // Any other Escape breaks the answer off; it starts what comes next.
      ended = true;
    } else if (byte < 0x20 || byte == 0x7F) {
      ended = true;  // no byte of an answer: the answer is broken off before it
    } else {
      // The text beyond the longest kept is thrown away as it comes.
      if (version_text_->size() < kLongestAnswer) version_text_->push_back(static_cast<char>(byte));
      ++taken;
    }
  }
  held_.erase(0, taken);
  if (ended) {
    version_text_.reset();
    return true;
  }
  if (timed_out) {
    // Cut short: thrown away, with an Escape left that its end never followed.
    version_text_.reset();
    held_.clear();
    return true;
  }
  return false;
}

bool KeyDecoder::DecodeEscape(KeyQueue& keys, bool timed_out) {
  after_carriage_return_ = false;
  if (answers_expected_) {
    bool more = false;
    if (DecodeAnswerStart(timed_out, more)) return true;
    if (more) return false;
  }
  // The longest known sequence the held bytes begin with, unless they could still
  // become a longer one.
  const KnownMatch known = MatchKnown(0);
  if (known.could_grow && !timed_out) return false;
  if (known.sequence != nullptr) {
    keys.push_back(known.sequence->key);
    held_.erase(0, known.sequence->bytes.size());
    return true;
  }

  if (held_.size() == 1) {
    if (!timed_out) return false;
    keys.push_back(kEscapeKey);
    held_.clear();
    return true;
  }
  const unsigned char second = static_cast<unsigned char>(held_[1]);
  if (second == '[' || second == 'O') {
    const RunEnd sequence = ScanControlSequence(held_, 1);
    if (sequence.run == Run::kUnfinished && !timed_out) return false;
    // A sequence the decoder does not know (a broken or unfinished one too, and ESC [
    // alone, which is Alt+[) is still a key press.
    Key key = ExtendedKey(0);
    if (second == 'O' && sequence.end == 2) {
      // ESC O and nothing that can go on a sequence: Alt with a capital O.
      key = ExtendedKey(AltScanCode('O'));
    } else if (second == 'O' && sequence.run == Run::kWhole && sequence.end == 3) {
      // The number pad in keypad transmit mode: its digits and signs are the game's
      // command keys, so they arrive as the characters they show.
      if (const char pad = KeypadCharacter(held_[2]); pad != 0) key = Key(pad);
    }
    keys.push_back(key);
    held_.erase(0, sequence.end);
    return true;
  }
  if (second == kEscape) return DecodeDoubleEscape(keys, timed_out);
  if (second >= 0x80) {
    // Alt with a character beyond ASCII.
    char32_t code_point = 0;
    const RunEnd character = ScanUtf8(held_, 1, code_point);
    if (character.run == Run::kUnfinished && !timed_out) return false;
    keys.push_back(ExtendedKey(0));
    held_.erase(0, character.end);
    return true;
  }
  // Alt with an ordinary key: letters and digits have their scan codes, the rest 0.
  keys.push_back(ExtendedKey(AltScanCode(second)));
  held_.erase(0, 2);
  // Alt+Enter from a pipe may come as ESC CR LF.
  after_carriage_return_ = second == '\r';
  return true;
}

bool KeyDecoder::DecodeDoubleEscape(KeyQueue& keys, bool timed_out) {
  // ESC ESC alone is Alt+Escape; before a sequence it is Alt with that sequence's
  // key, which the game has no use for: either way one key of scan code 0.
  std::size_t end = 2;
  if (held_.size() == 2) {
    if (!timed_out) return false;
  } else if (const KnownMatch known = MatchKnown(1); known.could_grow && !timed_out) {
    return false;
  } else if (known.sequence != nullptr) {
    end = 1 + known.sequence->bytes.size();
  } else if (held_[2] == '[' || held_[2] == 'O') {
    const RunEnd sequence = ScanControlSequence(held_, 2);
    if (sequence.run == Run::kUnfinished && !timed_out) return false;
    end = sequence.end;
  }
  keys.push_back(ExtendedKey(0));
  held_.erase(0, end);
  return true;
}

bool KeyDecoder::DecodeUtf8(KeyQueue& keys, bool timed_out) {
  after_carriage_return_ = false;
  char32_t code_point = 0;
  const RunEnd character = ScanUtf8(held_, 0, code_point);
  if (character.run == Run::kUnfinished && !timed_out) return false;
  held_.erase(0, character.end);
  const std::optional<uint8_t> byte =
      character.run == Run::kWhole ? UnicodeToCp437(code_point) : std::nullopt;
  // A character the code page lacks, or bytes that are no character, are still a
  // key press.
  keys.push_back(byte ? Key(static_cast<char>(*byte)) : ExtendedKey(0));
  return true;
}

}  // namespace kubo
