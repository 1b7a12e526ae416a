// The refusal of the turn's prompts, and the command prompt with its table of keys.
#include "turn/prompts.h"

#include <array>

#include "board/message_panel.h"
#include "turn/rolling.h"
#include "turn/top_players_screen.h"

namespace kubo {
namespace {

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

const CommandKey* FindCommand(char key) {
  for (const CommandKey& entry : kCommandKeys) {
    if (entry.key == key) return &entry;
  }
  return nullptr;
}

// What a listed key does; returns the next step.
Step Perform(ProgramContext& ctx, const CommandKey& entry) {
  TurnState& turn = ctx.turn;
  switch (entry.command) {
    case Command::kTopPlayers:
      turn.redisplay_only = true;
      return Step::kTopPlayersFromPrompt;
    case Command::kInstructions:
      turn.redisplay_only = true;
      return Step::kShowInstructions;
    case Command::kQuit:
      return Step::kQuitDialog;
    case Command::kRedraw:
      turn.redisplay_only = true;
      // The redraw command also mends a terminal that shows something else.
      ctx.console.RepaintTerminal();
      return Step::kFullRedraw;
    case Command::kScore:
      return Step::kChooseCategory;
    case Command::kRerollAll:
      RollAllDice(ctx, AllDiceRoll::kRerollInTurn);
      return Step::kResumeTurn;
    case Command::kChangeDice:
      turn.change_count = static_cast<int16_t>(entry.key - '0');
      return Step::kChooseDice;
  }
  return Step::kCommandPrompt;
}

}  // namespace

void ShowRefusal(ProgramContext& ctx, Refusal refusal) {
  ClearMessagePanel(ctx.console);
  if (refusal == Refusal::kAlreadyUsed) {
    ShowPanelText(ctx.console, panel::kAlreadyUsed);
  } else {
    ShowPanelText(ctx.console, panel::kInvalidResponse);
  }
  ctx.console.Pause(kRefusalSeconds);
}

Step CommandPrompt(ProgramContext& ctx) {
  Console& console = ctx.console;
  for (;;) {
    if (ctx.game.rolls_used >= kRollsPerTurn) return Step::kChooseCategory;
    ctx.turn.redisplay_only = false;
    ClearMessagePanel(console);
    ShowPanelText(console, panel::kCommandPrompt);
    for (;;) {
      MarkAnswerCell(console, panel::kCommandPrompt, panel::kCommandAnswer);
      const Key key = console.WaitKey();
      if (IsEnter(key)) break;
      if (!IsCommandCharacter(key)) continue;
      const CommandKey* entry = FindCommand(key.character());
      if (entry != nullptr) return Perform(ctx, *entry);
      ShowRefusal(ctx);
      break;
    }
  }
}

Step TopPlayersFromPrompt(ProgramContext& ctx) {
  OfferTopPlayers(ctx.console, ctx.files);
  return Step::kFullRedraw;
}

}  // namespace kubo
