// Fuzz target: any bytes, arriving at any times, through the key decoder, which tells a
// lone Escape from the start of a sequence by the time between bytes. The input is a
// byte that picks the terminal (odd: one whose terminfo entry names its own keys, even:
// one that names none and has its own Backspace and keypad Enter), then chunks: the
// milliseconds since the chunk before (one byte), the chunk's length (one byte) and
// its bytes; a length of 0 lets the time pass without input.
//
// Every key is one byte (never NUL, LF or DEL: Enter is CR, Backspace BS) or code 0 and
// a scan code, and no byte gives two keys. A held byte waits exactly its wait: time
// before its deadline gives no key, time at it leaves nothing held, and the end of
// input gives what the wait would. A wait cuts the input: what comes after it decodes
// as on a new decoder, and how the bytes between two waits are cut into reads does not
// count. Without Escapes and bytes beyond ASCII, every byte is its own key, however the
// bytes are cut and timed. And sequences made of the input's bytes: a control sequence
// is one extended key (scan code 0 when the decoder cannot know it), also when its
// bytes come one by one; one broken by a control byte is one key and the control byte
// another; two Escapes before one are one key of scan code 0; an Escape with a key soon
// after is one key, late after it two. Once the program has asked the terminal about
// itself, its answers among the keys are taken out whole and change no key.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_context.h"
#include "support/test_caps.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal.h"

namespace {

using kubo::ExtendedKey;
using kubo::Key;
using kubo::KeyDecoder;
using kubo::KeyQueue;
using kubo::fuzzing::Fail;

constexpr int64_t kWait = KeyDecoder::kEscapeWaitMs;

// Bytes arriving at a time; no bytes: only the time passes.
struct Chunk {
  int64_t at_ms = 0;
  std::string bytes;
};

// A terminal whose entry names no keys, with BS for Backspace and the keypad's Enter.
kubo::TerminfoCaps BareCaps() {
  kubo::TerminfoCaps caps;
  caps.kbs = "\b";
  caps.kent = "\x1bOM";
  return caps;
}

std::vector<Chunk> ChunksOf(std::string_view input) {
  std::vector<Chunk> chunks;
  int64_t now = 0;
  for (std::size_t i = 0; i + 2 <= input.size();) {
    now += static_cast<unsigned char>(input[i]);
    const std::size_t length = static_cast<unsigned char>(input[i + 1]);
    i += 2;
    chunks.push_back(Chunk{now, std::string(input.substr(i, length))});
    i += chunks.back().bytes.size();
  }
  return chunks;
}

std::string Shown(const std::vector<Key>& keys) {
  std::string text;
  for (const Key& key : keys) {
    if (key.IsExtended()) {
      text += "\\0\\" + std::to_string(key.scan_code());
    } else {
      const char c = key.character();
      const auto byte = static_cast<unsigned char>(c);
      text += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : "\\" + std::to_string(byte);
    }
    text += ' ';
  }
  return text;
}

// The keys of `chunks` on a new decoder, all of them settled at the end of input.
std::vector<Key> Decoded(const kubo::TerminfoCaps& caps, const std::vector<Chunk>& chunks) {
  KeyDecoder decoder(caps);
  KeyQueue keys;
  for (const Chunk& chunk : chunks) decoder.Feed(chunk.bytes, chunk.at_ms, keys);
  decoder.Finish(keys);
  return std::vector<Key>(keys.begin(), keys.end());
}

std::vector<Key> DecodedAtOnce(const kubo::TerminfoCaps& caps, std::string_view bytes) {
  return Decoded(caps, {Chunk{0, std::string(bytes)}});
}

bool IsExtended(const Key& key) { return key.IsExtended(); }

void CheckKeyForms(const std::vector<Key>& keys, std::size_t byte_count) {
  for (const Key& key : keys) {
    if (IsExtended(key)) continue;
    if (!key.IsCharacter() || key.character() == '\0') Fail("a key of neither form", Shown({key}));
    if (key.character() == '\n' || key.character() == '\x7f')
      Fail("Enter or Backspace in another form", Shown({key}));
  }
  if (keys.size() > byte_count) Fail("more keys than bytes", Shown(keys));
}

// Feeds the chunks as the terminal delivers them, checking the waits on the way.
std::vector<Key> DecodedWithWaits(const kubo::TerminfoCaps& caps,
                                  const std::vector<Chunk>& chunks) {
  KeyDecoder decoder(caps);
  KeyQueue keys;
  int64_t last_byte_ms = 0;
  for (const Chunk& chunk : chunks) {
    if (chunk.bytes.empty()) {
      const std::optional<int64_t> deadline = decoder.Deadline();
      const std::size_t before = keys.size();
      decoder.Tick(chunk.at_ms, keys);
      if (deadline && chunk.at_ms < *deadline && keys.size() != before)
        Fail("held bytes settled before their wait was over", Shown({keys.back()}));
      if (deadline && chunk.at_ms >= *deadline && decoder.Deadline())
        Fail("bytes still held after their wait");
      continue;
    }
    decoder.Feed(chunk.bytes, chunk.at_ms, keys);
    last_byte_ms = chunk.at_ms;
    if (const std::optional<int64_t> deadline = decoder.Deadline();
        deadline && *deadline != last_byte_ms + kWait) {
      Fail("held bytes wait for another time than the last byte's wait");
    }
  }
  // The end of input gives what the wait gives.
  KeyDecoder waited = decoder;
  KeyQueue waited_keys = keys;
  waited.Tick(last_byte_ms + kWait, waited_keys);
  if (waited.Deadline()) Fail("bytes still held after the wait");
  decoder.Finish(keys);
  if (keys != waited_keys) Fail("the end of input settles otherwise than the wait");
  return std::vector<Key>(keys.begin(), keys.end());
}

// The keys of the chunks cut at every wait, each piece on a new decoder and the bytes
// between two waits in one read; a line feed right after a wait still belongs to a
// carriage return before it, so it cuts nothing.
std::vector<Key> DecodedCutAtWaits(const kubo::TerminfoCaps& caps,
                                   const std::vector<Chunk>& chunks) {
  std::vector<Key> keys;
  std::vector<Chunk> piece;
  auto settle = [&] {
    const std::vector<Key> decoded = Decoded(caps, piece);
    keys.insert(keys.end(), decoded.begin(), decoded.end());
    piece.clear();
  };
  for (const Chunk& chunk : chunks) {
    if (chunk.bytes.empty()) continue;
    if (!piece.empty() && chunk.at_ms - piece.back().at_ms < kWait) {
      piece.back().bytes += chunk.bytes;
      piece.back().at_ms = chunk.at_ms;
      continue;
    }
    if (chunk.bytes[0] != '\n') settle();
    piece.push_back(chunk);
  }
  settle();
  return keys;
}

// The keys of bytes without Escapes and bytes beyond ASCII: each is its own, Enter as
// CR (CR LF being one Enter), Backspace as BS, NUL none.
std::vector<Key> PlainKeys(std::string_view bytes, char backspace) {
  std::vector<Key> keys;
  bool after_carriage_return = false;
  for (const char c : bytes) {
    if (c == '\n' && after_carriage_return) {
      after_carriage_return = false;
      continue;
    }
    after_carriage_return = c == '\r';
    if (c == '\r' || c == '\n') {
      keys.push_back(kubo::kEnterKey);
    } else if (c == '\x7f' || c == '\b' || c == backspace) {
      keys.push_back(kubo::kBackspaceKey);
    } else if (c != '\0') {
      keys.push_back(Key(c));
    }
  }
  return keys;
}

void CheckPlainBytes(const kubo::TerminfoCaps& caps, const std::vector<Chunk>& chunks) {
  std::vector<Chunk> plain;
  std::string all;
  for (const Chunk& chunk : chunks) {
    std::string bytes;
    for (const char c : chunk.bytes) {
      if (c != '\x1b' && static_cast<unsigned char>(c) < 0x80) bytes += c;
    }
    // A chunk left without bytes would be time passing.
    if (!chunk.bytes.empty() && bytes.empty()) continue;
    all += bytes;
    plain.push_back(Chunk{chunk.at_ms, bytes});
  }
  const std::vector<Key> keys = DecodedWithWaits(caps, plain);
  if (keys != PlainKeys(all, caps.kbs[0])) Fail("plain bytes lost or doubled", Shown(keys));
}

// Control sequences, Escapes and keys made of the input's bytes.
void CheckSequences(const kubo::TerminfoCaps& caps, std::string_view bytes, int64_t delay_ms) {
  std::string parameters;
  bool unknowable = false;  // a parameter byte no sequence the decoder knows has
  for (const char c : bytes.substr(0, 12)) {
    parameters += static_cast<char>(0x20 + static_cast<unsigned char>(c) % 32);
    unknowable = unknowable || parameters.back() < '0' || parameters.back() > '9';
  }
  const unsigned char last = bytes.empty() ? 0 : static_cast<unsigned char>(bytes.back());
  const char final_byte = static_cast<char>(0x40 + last % 63);
  const std::string csi = "\x1b[" + parameters + final_byte;

  const std::vector<Key> keys = DecodedAtOnce(caps, csi + "q");
  if (keys.size() != 2 || !IsExtended(keys[0]) || keys[1] != Key('q'))
    Fail("a control sequence is not one extended key", Shown(keys));
  if (unknowable && keys[0] != ExtendedKey(0))
    Fail("an unknown sequence has a scan code", Shown(keys));
  std::vector<Chunk> one_by_one;
  for (std::size_t i = 0; i < csi.size(); ++i) {
    one_by_one.push_back(Chunk{static_cast<int64_t>(i) * (kWait - 1), csi.substr(i, 1)});
  }
  one_by_one.push_back(Chunk{static_cast<int64_t>(csi.size()) * (kWait - 1), "q"});
  if (Decoded(caps, one_by_one) != keys) Fail("a sequence byte by byte decodes otherwise");

  const std::vector<Key> ss3 = DecodedAtOnce(caps, "\x1bO" + parameters + final_byte + "q");
  const bool pad_character =
      ss3.size() == 2 && parameters.empty() && ss3[0].IsCharacter() &&
      std::string_view("0123456789*+,-./=\r").find(ss3[0].character()) != std::string_view::npos;
  if (ss3.size() != 2 || !(IsExtended(ss3[0]) || pad_character) || ss3[1] != Key('q'))
    Fail("an SS3 sequence is not one key", Shown(ss3));

  const std::vector<Key> doubled = DecodedAtOnce(caps, "\x1b" + csi + "q");
  if (doubled != std::vector<Key>{ExtendedKey(0), Key('q')})
    Fail("Escape before a sequence is not one key of scan code 0", Shown(doubled));

  // A control byte (no Escape) before the end: the sequence's key, then the byte's.
  const char control = static_cast<char>(1 + last % 26);
  std::vector<Key> broken_expected{ExtendedKey(0)};
  for (const Key& key : DecodedAtOnce(caps, std::string(1, control)))
    broken_expected.push_back(key);
  const std::vector<Key> broken = DecodedAtOnce(caps, "\x1b[" + parameters + control);
  if (broken != broken_expected) Fail("a broken sequence", Shown(broken));

  // Escape, then a key that cannot go on a sequence, after the input's delay.
  char after =
      bytes.empty() ? 'q' : static_cast<char>(0x20 + static_cast<unsigned char>(bytes[0]) % 95);
  if (after == '[' || after == 'O') after = 'q';
  const std::vector<Key> alt =
      Decoded(caps, {Chunk{0, "\x1b"}, Chunk{delay_ms, std::string(1, after)}});
  if (delay_ms < kWait ? alt.size() != 1 || !IsExtended(alt[0])
                       : alt != std::vector<Key>{kubo::kEscapeKey, Key(after)}) {
    Fail("Escape and a key are told apart otherwise than by the wait", Shown(alt));
  }
}

// Once the program has asked: whatever comes, the keys keep their forms; and the two
// answers, put among plain bytes anywhere (but between the CR and LF of one Enter) and
// cut into reads anyhow, are taken out whole and leave the keys of the bytes around them.
void CheckAnswers(const kubo::TerminfoCaps& caps, const std::vector<Chunk>& chunks,
                  std::string_view bytes) {
  {
    KeyDecoder decoder(caps);
    decoder.ExpectAnswers();
    KeyQueue keys;
    for (const Chunk& chunk : chunks) {
      if (chunk.bytes.empty()) {
        decoder.Tick(chunk.at_ms, keys);
      } else {
        decoder.Feed(chunk.bytes, chunk.at_ms, keys);
      }
    }
    decoder.Finish(keys);
    CheckKeyForms(std::vector<Key>(keys.begin(), keys.end()), bytes.size());
  }
  std::string plain;
  for (const char c : bytes) {
    if (c != '\x1b' && static_cast<unsigned char>(c) < 0x80) plain += c;
  }
  std::string version;
  for (const char c : bytes.substr(0, 20)) {
    version += static_cast<char>(0x20 + static_cast<unsigned char>(c) % 95);
  }
  const std::string attributes = "?" + std::to_string(bytes.size() % 100) + ";2";
  const std::string answers = "\x1bP>|" + version + "\x1b\\\x1b[" + attributes + "c";
  std::size_t at = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) % (plain.size() + 1);
  if (at > 0 && at < plain.size() && plain[at - 1] == '\r' && plain[at] == '\n') ++at;
  const std::string all = plain.substr(0, at) + answers + plain.substr(at);
  const std::size_t step = 1 + bytes.size() % 7;
  KeyDecoder decoder(caps);
  decoder.ExpectAnswers();
  KeyQueue keys;
  for (std::size_t i = 0; i < all.size(); i += step) decoder.Feed(all.substr(i, step), 0, keys);
  decoder.Finish(keys);
  const std::vector<Key> got(keys.begin(), keys.end());
  if (got != PlainKeys(plain, caps.kbs[0])) Fail("answers among keys change the keys", Shown(got));
  using Kind = kubo::TerminalAnswer::Kind;
  if (decoder.TakeAnswers() !=
      std::vector<kubo::TerminalAnswer>{{Kind::kVersion, version, 0},
                                        {Kind::kAttributes, attributes, 0}})
    Fail("the answers are not taken out whole", version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  if (input.empty()) return 0;
  const kubo::TerminfoCaps caps = input[0] & 1 ? kubo::testing::TmuxLikeCaps() : BareCaps();
  const std::vector<Chunk> chunks = ChunksOf(input.substr(1));
  std::string bytes;
  for (const Chunk& chunk : chunks) bytes += chunk.bytes;

  const std::vector<Key> keys = DecodedWithWaits(caps, chunks);
  CheckKeyForms(keys, bytes.size());
  if (DecodedCutAtWaits(caps, chunks) != keys)
    Fail("a wait does not cut the input, or the reads between waits count", Shown(keys));
  CheckPlainBytes(caps, chunks);
  CheckSequences(caps, bytes, chunks.empty() ? 0 : chunks[0].at_ms);
  CheckAnswers(caps, chunks, bytes);
  return 0;
}
