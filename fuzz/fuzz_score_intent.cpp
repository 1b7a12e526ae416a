// Fuzz target: any bytes as the intent file of a finished game, parsed as the next
// taking of the lock parses it. A refusal is a GameError. An intent it takes names an
// upload file of the game directory, a record number from 1 to 32767 and a record of
// 74 bytes, and the file written for it parses back as the same intent. The intent a
// game writes, with a table of the input's bytes, parses back as it was written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "files/game_file_names.h"
#include "files/score_intent.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "fuzz_context.h"

namespace {

using kubo::fuzzing::Fail;

constexpr kubo::UploadKey kKey{1.37, 0.73, 1991};

bool Same(const kubo::ScoreIntent& a, const kubo::ScoreIntent& b) {
  return a.upload_file == b.upload_file && a.record_number == b.record_number &&
         a.record == b.record && a.high_scores == b.high_scores;
}

std::optional<kubo::ScoreIntent> Parsed(std::string_view bytes) {
  try {
    return kubo::ParseIntentFile(bytes);
  } catch (const kubo::GameError&) {
    return std::nullopt;
  }
}

void CheckTaken(const kubo::ScoreIntent& intent) {
  const std::string& name = intent.upload_file;
  if (name.size() < 5 || name.size() > 12 || !name.ends_with(kubo::kUploadFileExtension) ||
      name.find('/') != std::string::npos) {
    Fail("an intent names no upload file of the game directory", name);
  }
  if (intent.record_number < 1) Fail("an intent's record number below 1");
  if (intent.record.size() != kubo::kUploadRecordSize) Fail("an intent's record", intent.record);
}

// The intent of a game that ended with a score from the input's first bytes, for a
// player of the roster (whose name holds no line end, byte 0 or byte 26), the table
// being the input.
kubo::ScoreIntent GameIntent(std::string_view input) {
  auto byte = [&](std::size_t i) {
    return i < input.size() ? static_cast<unsigned char>(input[i]) : 0;
  };
  std::string name = "AL";
  for (const char c : input.substr(0, std::min<std::size_t>(input.size(), 30))) {
    if (std::string_view("\r\n\x1a", 3).find(c) == std::string_view::npos && c != '\0') name += c;
  }
  name.resize(30, ' ');
  kubo::ScoreIntent intent;
  intent.upload_file = kubo::NameUploadFile(1 + byte(0) * 256 + byte(1));
  intent.record_number = static_cast<int16_t>(1 + (byte(2) << 7 | byte(3) >> 1) % 32767);
  intent.record = kubo::BuildUploadRecord(kubo::Date{2026, 1 + byte(4) % 12, 1 + byte(5) % 31},
                                          name, byte(6) * 20, kKey);
  intent.high_scores = std::string(input);
  return intent;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (const std::optional<kubo::ScoreIntent> intent = Parsed(bytes)) {
    CheckTaken(*intent);
    const std::string written = kubo::IntentFileText(*intent);
    const std::optional<kubo::ScoreIntent> again = Parsed(written);
    if (!again || !Same(*again, *intent))
      Fail("a taken intent written back reads otherwise", written);
  }

  const kubo::ScoreIntent game = GameIntent(bytes);
  const std::optional<kubo::ScoreIntent> read = Parsed(kubo::IntentFileText(game));
  if (!read || !Same(*read, game)) Fail("a game's intent reads back otherwise");
  return 0;
}
