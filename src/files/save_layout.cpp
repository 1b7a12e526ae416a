// A save file's fields: their values in the game, their names, and each form's writing
// and reading.
#include "files/save_layout.h"

#include <limits>

#include "core/game_error.h"
#include "core/number_text.h"
#include "files/system_error_value.h"

namespace kubo {
namespace {

constexpr std::string_view kOpenBoxItem = "..";
constexpr int kCellWidth = 2;
// How much of a refused cell item the failure shows.
constexpr std::size_t kShownItem = 20;

// The failure `value` of the save file `file` for the cell item `item`.
GameError RefusedCell(ErrorValue value, std::string_view item, std::string_view file) {
  const std::string shown(item.substr(0, kShownItem));
  return GameError(value, file,
                   "a box holds \"" + shown + (item.size() > kShownItem ? "..." : "") + "\"");
}

// A box read from its cell item: open for the mark "..", otherwise the number the item
// begins with, within the field's range.
std::optional<int16_t> BoxOfCell(const SaveField& field, std::string_view item,
                                 std::string_view file) {
  if (item == kOpenBoxItem) return std::nullopt;
  // A cell is read as every number of the game's files is, so a hand-edited "05" or
  // "7.0" loads as the score it shows; only a text beginning with "." is no number.
  if (!item.starts_with('.')) {
    int16_t value = 0;
    try {
      value = ToInteger16(NumberFromText(item));
    } catch (const GameError& error) {
      // The conversion's own failure (6), naming the file and the item.
      throw RefusedCell(error.value(), item, file);
    }
    if (value >= field.lowest && value <= field.highest) return value;
  }
  throw RefusedCell(ErrorValue::kIllegalFunctionCall, item, file);
}

// A counter read from its number: stored as every 16-bit number of the game's files is
// (rounded, a half to the even neighbour, so " 2.6 " is 3; beyond 16 bits fails with
// 6), then one within the field's range (anything else fails with 5); both failures
// name the file, the counter and the value.
int16_t CounterOfNumber(const SaveField& field, double value, std::string_view file) {
  std::string shown = NumberText(value);
  if (shown.starts_with(' ')) shown.erase(0, 1);
  const std::string said = std::string(field.name) + " is " + shown;
  int16_t counter = 0;
  try {
    counter = ToInteger16(value);
  } catch (const GameError& error) {
    throw FailureOfFile(error, file, said + ", beyond 16 bits");
  }
  if (counter >= field.lowest && counter <= field.highest) return counter;
  const std::string read_as =
      shown == std::to_string(counter) ? "" : " (read as " + std::to_string(counter) + ")";
  const std::string range =
      field.highest == std::numeric_limits<int16_t>::max()
          ? "not " + std::to_string(field.lowest) + " or more"
          : "not from " + std::to_string(field.lowest) + " to " + std::to_string(field.highest);
  throw GameError(ErrorValue::kIllegalFunctionCall, file, said + read_as + ", " + range);
}

}  // namespace

std::optional<int16_t> FieldValue(const GameState& game, const SaveField& field) {
  switch (field.form) {
    case SaveItemForm::kBoxCell:
      return game.score_sheet.Box(field.category, field.game);
    case SaveItemForm::kCounter:
      return game.*field.counter;
  }
  return std::nullopt;
}

void SetFieldValue(GameState& game, const SaveField& field, std::optional<int16_t> value) {
  switch (field.form) {
    case SaveItemForm::kBoxCell:
      game.score_sheet.Box(field.category, field.game) = value;
      return;
    case SaveItemForm::kCounter:
      game.*field.counter = value.value_or(0);
      return;
  }
}

std::string FieldName(const SaveField& field) {
  switch (field.form) {
    case SaveItemForm::kBoxCell:
      return "game " + std::to_string(IndexOf(field.game) + 1) + ", row " +
             std::to_string(SheetRowOf(field.category));
    case SaveItemForm::kCounter:
      return std::string(field.name);
  }
  return "";
}

SaveItem ReadSaveItem(TextReader& reader, const SaveField& field) {
  SaveItem item;
  switch (field.form) {
    case SaveItemForm::kBoxCell:
      item.text = reader.ReadTextItem();
      break;
    case SaveItemForm::kCounter:
      item.number = reader.ReadNumberItem();
      break;
  }
  return item;
}

std::optional<int16_t> ValueOfSaveItem(const SaveField& field, const SaveItem& item,
                                       std::string_view file) {
  switch (field.form) {
    case SaveItemForm::kBoxCell:
      return BoxOfCell(field, item.text, file);
    case SaveItemForm::kCounter:
      return CounterOfNumber(field, item.number, file);
  }
  return std::nullopt;
}

void WriteSaveItem(TextWriter& writer, const SaveField& field, const GameState& game) {
  switch (field.form) {
    case SaveItemForm::kBoxCell: {
      const std::optional<int16_t>& box = game.score_sheet.Box(field.category, field.game);
      writer.WriteTextItem(box ? FormatNumberField(*box, kCellWidth) : std::string(kOpenBoxItem));
      return;
    }
    case SaveItemForm::kCounter:
      writer.WriteNumberItem(game.*field.counter);
      return;
  }
}

}  // namespace kubo
