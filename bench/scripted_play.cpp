// The benchmark player and the step loop it plays in.
#include "bench/scripted_play.h"

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/seeded_random.h"
#include "board/dice_view.h"
#include "files/file_layer.h"
#include "files/file_system.h"
#include "files/game_file_names.h"
#include "flow/flow_state.h"
#include "flow/main_flow.h"
#include "flow/services.h"
#include "rules/category.h"
#include "rules/game_column.h"
#include "rules/game_state.h"
#include "support/fixed_date.h"
#include "support/scripted_terminal.h"
#include "support/temp_directory.h"
#include "terminal/console.h"
#include "turn/full_redraw.h"

namespace kubo::bench {
namespace {

constexpr uint32_t kSeed = 1991;
constexpr std::string_view kPlayerName = "BENCH";  // not on the roster: no upload file
constexpr int kDiceTopRow = 20;                    // the dice places cover rows 20 to 22

// How many of the 39 boxes are filled: the turn being played, from 0.
int FilledBoxes(const ScoreSheet& sheet) {
  int filled = 0;
  for (GameColumn game : kGameColumns) {
    for (Category category : kCategories) {
      if (sheet.Box(category, game).has_value()) ++filled;
    }
  }
  return filled;
}

// Plays by a fixed plan: a third of the turns score the first roll, a third change
// two dice once, a third roll all five again and then change three; every score goes
// into the first open box, game by game.
class Player {
 public:
  Player(const FlowState& flow, PlayTerminal& terminal, int games)
      : flow_(flow), terminal_(terminal), games_left_(games) {}

  void set_step(Step step) { step_ = step; }
  void GameFinished() { --games_left_; }

  Key NextKey() {
    if (terminal_.label() == "refusal_clearing") terminal_.set_label("prompt_again");
    if (pending_.empty()) Plan();
    Key key = pending_.front();
    pending_.pop_front();
    return key;
  }

  // A pause is running out: what follows it is the next part of play.
  void PauseStarted() {
    if (terminal_.label() == "refusal") terminal_.set_label("refusal_clearing");
    if (terminal_.label() == "game_over") terminal_.set_label("after_game");
  }

 private:
  void Queue(std::string_view keys) {
    for (char c : keys) pending_.push_back(Key(c));
  }

  void Plan() {
    const GameState& game = flow_.game;
    switch (step_) {
      case Step::kTitleScreen:
        return Queue("\r");
      case Step::kNameEntry:
        Queue(kPlayerName);
        return Queue("\r");
      case Step::kCommandPrompt:
        return PlanPrompt(FilledBoxes(game.score_sheet), game.rolls_used);
      case Step::kChooseCategory:
        return PlanScore();
      case Step::kCheckGameOver:  // the top-players offer after a new high score
      case Step::kAfterGame:
        return Queue("N");
      case Step::kPlayAgain:
        return Queue(games_left_ > 0 ? "Y" : "N");
      default:
        throw std::logic_error("the benchmark player has no key for this step");
    }
  }

  void PlanPrompt(int turn, int rolls_used) {
    if (turn == kRepaintTurn && !repainted_) {
      repainted_ = true;
      return Queue("S");
    }
    if (turn == kRefusalTurn && !refused_) {
      refused_ = true;
      terminal_.set_label("refusal");
      return Queue("Z");
    }
    terminal_.set_label("other");
    switch (turn % 3) {
      case 0:
        return Queue("P");
      case 1:
        return Queue(rolls_used == 1 ? "214" : "P");
      default:
        return Queue(rolls_used == 1 ? "5" : rolls_used == 2 ? "3235" : "P");
    }
  }

  void PlanScore() {
    terminal_.set_label("other");
    const ScoreSheet& sheet = flow_.game.score_sheet;
    for (GameColumn game : kGameColumns) {
      for (Category category : kCategories) {
        if (sheet.Box(category, game).has_value()) continue;
        pending_.push_back(Key(KeyOf(category)));
        pending_.push_back(Key(KeyOf(game)));
        return;
      }
    }
    throw std::logic_error("a score asked for on a full sheet");
  }

  const FlowState& flow_;
  PlayTerminal& terminal_;
  int games_left_;
  Step step_ = Step::kStartUp;
  std::deque<Key> pending_;
  bool repainted_ = false;
  bool refused_ = false;
};

// What the frames of a step show, as the step starts.
std::string LabelOf(Step step, const FlowState& flow, const PlayTerminal& terminal, Step previous,
                    bool first_roll_before, bool first_board) {
  switch (step) {
    case Step::kFullRedraw:
      if (terminal.repaint_pending()) return "s_repaint";
      return first_board ? "board" : "redraw";
    case Step::kContinueTurn:
      return flow.game.rolls_used == 0 ? "roll" : "count";
    case Step::kCommandPrompt:
      return previous == Step::kContinueTurn && first_roll_before ? "prompt" : "prompt_again";
    case Step::kChooseDice:
      return "dice";
    case Step::kChooseCategory:
      return "category";
    case Step::kApplyScore:
      return "score";
    case Step::kCheckGameOver:
      return FilledBoxes(flow.game.score_sheet) == kGames * kCategoryRows ? "game_over" : "check";
    default:
      return "outside";
  }
}

// Whether a cell lies in the dice box's five places.
bool InDicePlaces(int row, int column) {
  return row >= kDiceTopRow && row <= kDiceTopRow + 2 && column >= DieColumn(1) &&
         column <= DieColumn(kDice) + 4;
}

// Sends the screen at the end of the steps that draw a part of the turn without
// waiting, so that each part is a frame of its own. The score's frame shows the
// scored row, the totals, the points and the rolls left with the dice as they were:
// the program blanks them in the same step, and they always reach the terminal
// together with the next roll, never on their own.
void CutFrame(Step step, const Screen& before, Console& console, const FlowState& flow,
              PlayTerminal& terminal) {
  switch (step) {
    case Step::kFullRedraw:
      console.Flush();
      if (terminal.label() == "s_repaint") {
        // The same board drawn again over itself.
        terminal.set_label("unchanged_redraw");
        FullRedraw(console, flow.game, flow.totals_on_board, flow.run.top_score_text,
                   flow.run.personal_best_text);
        console.Flush();
      }
      return;
    case Step::kContinueTurn:
    case Step::kChooseCategory:
      console.Flush();
      return;
    case Step::kApplyScore: {
      Screen scored = console.screen();
      for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
          if (InDicePlaces(row, column)) scored.At(row, column) = before.At(row, column);
        }
      }
      terminal.Present(scored);
      return;
    }
    default:
      return;
  }
}

// Copies a file of data/ into the game directory.
void CopyShippedFile(const testing::TempDirectory& dir, const std::string& name) {
  std::ifstream in(std::string(KUBO_DATA_DIR) + "/" + name, std::ios::binary);
  if (!in) throw std::runtime_error("shipped file missing: " + name);
  dir.Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

PlayTotals PlayGames(const PlayOptions& options) {
  testing::VirtualClock clock;
  PlayTerminal terminal(clock);
  Console console(terminal, clock);
  SeededRandom random(kSeed);
  testing::FixedDate dates;
  testing::TempDirectory dir;
  for (std::string_view name :
       {kConfigurationFileName, kUploadKeyFileName, kInstructionsFileName}) {
    CopyShippedFile(dir, std::string(name));
  }
  FileLayer files(dir.path(), DefaultFileSystem(), clock);
  Services services{console, random, dates, files};
  FlowState flow(services);
  flow.run.arguments = {std::string(kConfigurationFileName)};
  Player player(flow, terminal, options.games);
  terminal.SetKeySource([&] { return player.NextKey(); });
  terminal.SetPauseListener([&] { player.PauseStarted(); });
  terminal.CountWith(options.renderer);
  terminal.LogFrames(options.log);

  int games_done = 0;
  bool first_board = true;
  Step previous = Step::kStartUp;
  bool first_roll_before = false;
  Step step = Step::kStartUp;
  while (step != Step::kEnd) {
    if (step == Step::kPlayAgain) {
      ++games_done;
      player.GameFinished();
      if (options.after_game) options.after_game(games_done);
    }
    const std::string label =
        LabelOf(step, flow, terminal, previous, first_roll_before, first_board);
    const bool first_roll = step == Step::kContinueTurn && flow.game.rolls_used == 0;
    terminal.set_label(label);
    player.set_step(step);
    std::optional<Screen> before;
    if (options.frame_per_step) before = console.screen();
    const Step next = RunStep(step, services, flow);
    if (before) CutFrame(step, *before, console, flow, terminal);
    if (step == Step::kFullRedraw) first_board = false;
    if (step == Step::kPlayAgain) first_board = true;
    first_roll_before = first_roll;
    previous = step;
    step = next;
  }
  return PlayTotals{terminal.keys(), terminal.bytes(), terminal.writes()};
}

}  // namespace kubo::bench
