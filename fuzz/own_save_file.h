// The save file a fuzz target starts from: the program's own, written by the game's
// writer from the save layout, and the save file an input gives as the lines it
// changes of it, so that a seed names only those lines, whatever the layout; and what
// a save keeps of a game, as text, to compare two games by it.
#ifndef KUBO_FUZZ_OWN_SAVE_FILE_H_
#define KUBO_FUZZ_OWN_SAVE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/save_file.h"
#include "files/save_layout.h"
#include "files/text_reader.h"
#include "files/text_writer.h"
#include "rules/game_state.h"
#include "rules/sheet.h"

namespace kubo::fuzzing {

// The program's own save file of a game in which every third box in the file's order
// holds 7 (the QUINZOR box of game 2 among them), written by the game's writer.
inline std::string ProgramSaveFile() {
  GameState game;
  ResetSheet(game);
  for (std::size_t line = 0; line < kSaveLayout.size(); line += 3) {
    const SaveField& field = kSaveLayout[line];
    if (field.form == SaveItemForm::kBoxCell) SetFieldValue(game, field, 7);
  }
  game.quinzor_state = 1;
  TextWriter writer;
  WriteSaveFileContent(writer, game);
  return writer.text();
}

// The save file the input gives: up to a byte 254, then the lines of the program's own
// save file `own` after as many lines as that part holds; the input's bytes as they
// are when there is none.
inline std::string GivenSaveFile(std::string_view input, const std::string& own) {
  const std::size_t end = input.find('\xfe');
  if (end == std::string_view::npos) return std::string(input);
  const std::string given(input.substr(0, end));
  std::size_t lines = 0;
  for (TextReader reader{given, ""}; !reader.EndOfFile(); reader.ReadLine()) ++lines;
  std::size_t from = 0;
  for (std::size_t line = 0; line < lines && from != std::string::npos; ++line) {
    from = own.find("\r\n", from);
    if (from != std::string::npos) from += 2;
  }
  return from == std::string::npos ? given : given + own.substr(from);
}

// Every saved field's value, as text ("..", an open box).
inline std::string SavedFields(const GameState& game) {
  std::string fields;
  for (const SaveField& field : kSaveLayout) {
    const std::optional<int16_t> value = FieldValue(game, field);
    fields += (value ? std::to_string(*value) : "..") + "|";
  }
  return fields;
}

}  // namespace kubo::fuzzing

#endif  // KUBO_FUZZ_OWN_SAVE_FILE_H_
