// The key decoder: escape sequences, Enter and Backspace forms, UTF-8.
#include "console/key_decoder.h"

#include <array>

#include "console/cp437.h"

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

}  // namespace

KeyDecoder::KeyDecoder(const TerminfoCaps& caps) {
  for (const KeyString& key : caps.keys) {
    sequences_.push_back(Sequence{key.sequence, ExtendedKey(key.scan_code)});
  }
  if (!caps.kent.empty()) sequences_.push_back(Sequence{caps.kent, "\r"});
  if (caps.kbs.size() == 1) {
    backspace_byte_ = caps.kbs[0];
  } else if (!caps.kbs.empty()) {
    sequences_.push_back(Sequence{caps.kbs, "\b"});
  }
  for (const CommonSequence& common : kCommonSequences) {
    sequences_.push_back(Sequence{common.bytes, ExtendedKey(common.scan_code)});
  }
  // The keypad's Enter.
  sequences_.push_back(Sequence{"\x1bOM", "\r"});
}

void KeyDecoder::Feed(std::string_view bytes, int64_t now_ms, KeyQueue& keys) {
  if (bytes.empty()) return;
  held_.append(bytes);
  last_byte_ms_ = now_ms;
  Decode(keys, false);
}

void KeyDecoder::Tick(int64_t now_ms, KeyQueue& keys) {
  if (!held_.empty() && now_ms - last_byte_ms_ >= kEscapeWaitMs) Decode(keys, true);
}

void KeyDecoder::Finish(KeyQueue& keys) {
  while (!held_.empty()) Decode(keys, true);
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (held_.empty()) return std::nullopt;
  return last_byte_ms_ + kEscapeWaitMs;
}

void KeyDecoder::Decode(KeyQueue& keys, bool timed_out) {
  while (!held_.empty()) {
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
      keys.push_back("\r");
    } else if (first == 0x7F || first == '\b' || static_cast<char>(first) == backspace_byte_) {
      keys.push_back("\b");
    } else if (first == 0) {
      // A NUL would read as the first half of an extended key.
      continue;
    } else {
      keys.push_back(Key(1, static_cast<char>(first)));
    }
  }
}

bool KeyDecoder::DecodeEscape(KeyQueue& keys, bool timed_out) {
  after_carriage_return_ = false;
  // The longest known sequence the held bytes begin with, unless they could still
  // become a longer one.
  const Sequence* match = nullptr;
  bool could_grow = false;
  for (const Sequence& sequence : sequences_) {
    if (sequence.bytes.size() <= held_.size()) {
      if (held_.compare(0, sequence.bytes.size(), sequence.bytes) == 0 &&
          (match == nullptr || sequence.bytes.size() > match->bytes.size())) {
        match = &sequence;
      }
    } else if (sequence.bytes.compare(0, held_.size(), held_) == 0) {
      could_grow = true;
    }
  }
  if (could_grow && !timed_out) return false;
  if (match != nullptr) {
    keys.push_back(match->key);
    held_.erase(0, match->bytes.size());
    return true;
  }

  if (held_.size() == 1) {
    if (!timed_out) return false;
    keys.push_back(std::string(1, kEscape));
    held_.clear();
    return true;
  }
  const char introducer = held_[1];
  if (introducer == '[') {
    // An unknown control sequence: parameters, intermediates, then a final byte.
    std::size_t end = 2;
    while (end < held_.size()) {
      const unsigned char byte = static_cast<unsigned char>(held_[end]);
      if (byte >= 0x40 && byte <= 0x7E) {
        held_.erase(0, end + 1);
        return true;
      }
      if (byte < 0x20 || byte > 0x3F) {
        // Not part of a sequence: what came before it is dropped, it is read anew.
        held_.erase(0, end);
        return true;
      }
      ++end;
    }
    if (!timed_out) return false;
    held_.clear();
    return true;
  }
  if (introducer == 'O') {
    if (held_.size() < 3) {
      if (!timed_out) return false;
      held_.clear();
      return true;
    }
    // The number pad in keypad transmit mode: its digits and signs are the game's
    // command keys, so they arrive as the characters they show.
    if (const char pad = KeypadCharacter(held_[2]); pad != 0) keys.push_back(std::string(1, pad));
    held_.erase(0, 3);
    return true;
  }
  // Escape followed by another key (two Escapes, or an Alt-modified key): the
  // Escape stands alone and the next byte is read on its own.
  keys.push_back(std::string(1, kEscape));
  held_.erase(0, 1);
  return true;
}

bool KeyDecoder::DecodeUtf8(KeyQueue& keys, bool timed_out) {
  after_carriage_return_ = false;
  const unsigned char lead = static_cast<unsigned char>(held_[0]);
  std::size_t length = 0;
  char32_t code_point = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07;
  } else {
    held_.erase(0, 1);  // not the start of a character
    return true;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= held_.size()) {
      if (!timed_out) return false;
      held_.erase(0, i);
      return true;
    }
    const unsigned char next = static_cast<unsigned char>(held_[i]);
    if (!IsContinuation(next)) {
      held_.erase(0, i);
      return true;
    }
    code_point = (code_point << 6) | (next & 0x3F);
  }
  held_.erase(0, length);
  if (const std::optional<uint8_t> byte = UnicodeToCp437(code_point)) {
    keys.push_back(Key(1, static_cast<char>(*byte)));
  }
  return true;
}

}  // namespace kubo
