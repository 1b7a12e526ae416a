// Fuzz target: any bytes as the high-score file, read for the best scores, listed on
// the top-players screen and updated with a new score. Each may fail with a GameError;
// none may crash, hang or trip a sanitizer. A file the update rewrote must read back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/game_error.h"
#include "console/number_text.h"
#include "files/game_file_names.h"
#include "files/high_scores.h"
#include "flow/name_entry.h"
#include "fuzz_context.h"
#include "support/context_files.h"
#include "turn/top_players.h"

namespace {

using kubo::fuzzing::Fail;

// Runs one operation; a GameError is an accepted end of it.
template <typename Body>
bool Try(kubo::fuzzing::FuzzContext& f, Body body) {
  try {
    body();
    return true;
  } catch (const kubo::GameError&) {
    f.ctx.files.Abandon();
    return false;
  }
}

// Whether every score of a file the program wrote is one the best-score texts can
// show: a whole number of 0 to 32767 (a hand-made file can hold others, which fail
// as overflow or as a negative field when read for the board).
bool ScoresFitTheBoard(const std::string& file) {
  for (std::size_t line = 0; line < file.size();) {
    const std::size_t end = file.find("\r\n", line);
    if (end == std::string::npos) Fail("rewritten line without its end", file.substr(line));
    const std::string text = file.substr(line, end - line);
    if (text.size() < 33 || text[30] != ',') Fail("rewritten line out of form", text);
    const double score = kubo::NumberFromText(text.substr(31));
    if (!(score >= 0 && score <= 32767)) return false;
    line = end + 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view scores(reinterpret_cast<const char*>(data), size);
  kubo::fuzzing::FuzzContext f;
  f.Put(kubo::kHighScoreFileName, scores);
  f.ctx.run.player_name = kubo::PlayerNameOf("AL");

  Try(f, [&] { kubo::testing::ReadBestScores(f.ctx); });
  if (f.ctx.run.top_score_text.size() > 6)
    Fail("best score wider than 16 bits", f.ctx.run.top_score_text);

  f.terminal.Type("xxx");  // a key at every page prompt
  Try(f, [&] { kubo::ShowTopPlayers(f.ctx.console, f.ctx.files); });

  const std::string before = *f.Get(kubo::kHighScoreFileName);
  f.ctx.game.final_score = 250;
  f.terminal.Type("N");  // no list after the update
  const bool updated = Try(f, [&] { kubo::testing::UpdateHighScores(f.ctx); });
  const std::string* after = f.Get(kubo::kHighScoreFileName);
  if (after == nullptr) Fail("high-score file lost");
  if (!updated && *after != before) Fail("failed update changed the file");
  // A name read as a quoted item may hold a comma, a quote or a line end; the rewrite
  // blanks them, so every rewritten file reads back.
  if (updated && *after != before && ScoresFitTheBoard(*after)) {
    // The program's own file: every reader takes it.
    if (!Try(f, [&] { kubo::testing::ReadBestScores(f.ctx); }))
      Fail("rewritten file does not read", *after);
    f.terminal.Type("xxx");
    if (!Try(f, [&] { kubo::ShowTopPlayers(f.ctx.console, f.ctx.files); }))
      Fail("rewritten file does not list", *after);
  }
  return 0;
}
