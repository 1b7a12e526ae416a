// The refusal of the turn's prompts, and the command prompt with its table of keys.
#include "turn/prompts.h"

#include <array>

#include "board/message_panel.h"
#include "turn/rolling.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

// Turns a key at the command prompt into the next step of the turn. CommandPrompt writes the panel
// and reads keys; a listed key goes through FindCommand to Perform, which makes a re-roll of all
// five dice or a terminal repaint on the spot and returns the step to go on with. Enter and
// refused keys leave just the inner loop, so the panel is cleared and written afresh.
constexpr int kRefusalSeconds = 3;

enum class Command {
  kTopPlayers,
  kInstructions,
  kQuit,
  kRedraw,
  kScore,
  kRerollAll,
  kChangeDice,
};

struct CommandKey {
  char key;
  Command command;
};

// The keys of the board's command legend, and the digits that say how many dice to
// roll again.
constexpr std::array<CommandKey, 16> kCommandKeys = {{
    {'T', Command::kTopPlayers},
    {'.', Command::kTopPlayers},
    {'I', Command::kInstructions},
    {'*', Command::kInstructions},
    {'Q', Command::kQuit},
    {'-', Command::kQuit},
    {'S', Command::kRedraw},
    {'/', Command::kRedraw},
    {'P', Command::kScore},
    {'0', Command::kScore},
    {'+', Command::kScore},
    {'5', Command::kRerollAll},
    {'1', Command::kChangeDice},
    {'2', Command::kChangeDice},
    {'3', Command::kChangeDice},
    {'4', Command::kChangeDice},
}};

// The pointer leads into the constant table, so it stays valid after the return; nullptr means an
// unlisted key such as '6'.
const CommandKey* FindCommand(char key) {
  for (const CommandKey& entry : kCommandKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// What a listed key does.
CommandChoice Perform(Console& console, RandomSource& random, GameState& game,
                      const CommandKey& entry) {
  switch (entry.command) {
    case Command::kTopPlayers:
      return {Step::kTopPlayersFromPrompt, true};
    case Command::kInstructions:
      return {Step::kShowInstructions, true};
    case Command::kQuit:
      return {Step::kQuitDialog};
    case Command::kRedraw:
      // The redraw command also mends a terminal that shows something else.
      console.RepaintTerminal();
      return {Step::kFullRedraw, true};
    case Command::kScore:
      return {Step::kChooseCategory};
    case Command::kRerollAll:
      // This roll leaves rolls_used alone. The resume step, with redisplay_only false, goes on to
      // ContinueTurn, which counts it: 1 becomes 2.
      RollAllDice(console, random, game, AllDiceRoll::kRerollInTurn);
      return {Step::kResumeTurn};
    case Command::kChangeDice:
      // The digit characters are consecutive, so '3' - '0' gives 3 dice.
      return {Step::kChooseDice, false, static_cast<int16_t>(entry.key - '0')};
  }
  return {Step::kCommandPrompt};
}

}  // namespace

void ShowRefusal(Console& console, Refusal refusal) {
  ClearMessagePanel(console);
  if (refusal == Refusal::kAlreadyUsed) {
    ShowPanelText(console, panel::kAlreadyUsed);
  } else {
    ShowPanelText(console, panel::kInvalidResponse);
  }
  console.Pause(kRefusalSeconds);
}

CommandChoice CommandPrompt(Console& console, RandomSource& random, GameState& game) {
  for (;;) {
    if (game.rolls_used >= kRollsPerTurn) return {Step::kChooseCategory};
    ClearMessagePanel(console);
    ShowPanelText(console, panel::kCommandPrompt);
    for (;;) {
      MarkAnswerCell(console, panel::kCommandPrompt, panel::kCommandAnswer);
      const Key key = console.WaitKey();
      if (IsEnter(key)) break;
      // Ignored keys keep the prompt as it stands; a key inside the range but not in the table,
      // such as 'A', is refused below.
      if (!IsCommandCharacter(key)) continue;
      const CommandKey* entry = FindCommand(key.character());
      if (entry != nullptr) return Perform(console, random, game, *entry);
      ShowRefusal(console);
      break;
    }
  }
}

Step TopPlayersFromPrompt(Console& console, FileLayer& files) {
  OfferTopPlayers(console, files);
  // The offer leaves its question or a cleared screen behind, so the whole board has to be drawn
  // again.
  return Step::kFullRedraw;
}

}  // namespace kubo
