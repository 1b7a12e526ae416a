// A test fixture for the turn's steps: the services of a run over a recording scripted
// terminal, a virtual clock and a scripted random source, and the step loop's state with
// a fresh sheet on a drawn board.
#ifndef KUBO_TESTS_SUPPORT_TURN_FIXTURE_H_
#define KUBO_TESTS_SUPPORT_TURN_FIXTURE_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/dice_view.h"
#include "files/file_layer.h"
#include "flow/flow_state.h"
#include "flow/services.h"
#include "rules/sheet.h"
#include "support/drawn_cells.h"
#include "support/fixed_date.h"
#include "support/picture.h"
#include "support/recording_terminal.h"
#include "support/scripted_random.h"
#include "support/turn_driver.h"
#include "terminal/console.h"

namespace kubo::testing {

class TurnFixture : public ::testing::Test {
 protected:
  TurnFixture() {
    ResetSheet(flow_.game);
    DrawFullBoard(console_, flow_.game, flow_.totals_on_board, "", "");
  }

  const Screen& screen() const { return console_.screen(); }

  // The message panel's three rows, columns 35 to 63.
  std::vector<std::string> Panel() const { return PanelOf(screen()); }
  static std::vector<std::string> PanelOf(const Screen& screen) {
    return {ScreenSpan(screen, 13, 35, 29), ScreenSpan(screen, 14, 35, 29),
            ScreenSpan(screen, 15, 35, 29)};
  }
  // A panel row from its text, padded with blanks to 29 columns.
  static std::string PanelRow(const std::string& text) {
    return text + std::string(29 - text.size(), ' ');
  }

  std::string RollsLeft() const { return ScreenSpan(screen(), 9, 65, 2); }

  // Where the dice on the screen differ from the board's drawing of `dice`: what a
  // step hands the board, not the faces' cells again.
  std::vector<std::string> DiceMismatches(const DiceSet& dice) const {
    return DrawingMismatches(screen(), [&](Console& console) {
      for (int die = 1; die <= kDice; ++die) {
        BlankDie(console, die);
        DrawDieFace(console, die, dice[die - 1]);
      }
    });
  }

  // Runs the turn from `start` until a step outside it or the end of the keys.
  TurnRun Run(Step start) { return RunTurnSteps(services_, flow_, start); }

  // Starts a turn with the first roll showing `faces` and stops at the prompt.
  void FirstRoll(std::initializer_list<int> faces) {
    random_.QueueFaces(faces);
    const TurnRun run = Run(Step::kResumeTurn);
    ASSERT_TRUE(run.keys_ran_out);
    ASSERT_EQ(run.next, Step::kCommandPrompt);
    terminal_.ClearFrames();
  }

  VirtualClock clock_;
  RecordingTerminal terminal_{clock_};
  Console console_{terminal_, clock_};
  ScriptedRandom random_;
  FixedDate dates_;
  const std::string directory_ = ".";
  FileLayer files_{directory_, DefaultFileSystem(), clock_};
  Services services_{console_, random_, dates_, files_};
  FlowState flow_{services_};
};

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_TURN_FIXTURE_H_
