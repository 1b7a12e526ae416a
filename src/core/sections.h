// The sections of the program: the location number a failure reports on the error
// screen, a number players quote when they report a fault, so it never changes. Every
// step of the flow belongs to one section (the step loop records it, from the step
// table in flow/step_table.h); an operation inside a step that belongs to another
// section records its own, whoever calls it. Operations that name no section (item and
// line reading and writing, the cursor, plain and coloured writes, pauses, typed lines,
// numbers as text) report the section of the step that uses them.
#ifndef KUBO_CORE_SECTIONS_H_
#define KUBO_CORE_SECTIONS_H_

#include <cstdint>

namespace kubo::section {

// Start-up with the upload file's name and count, and the new sheet of every game.
inline constexpr int32_t kStartUp = 0;

// The three steps of an existence probe.
inline constexpr int32_t kProbeStart = 993;
inline constexpr int32_t kProbeOpen = 994;
inline constexpr int32_t kProbeEnd = 995;

// The screens around a game and the drawing of the board: the title and the sign-in,
// the best scores, resuming and saving a game, the full redraw, the instructions, the
// quit dialog, the questions after a game; the opening of a file; the score cells,
// the message panel and the number fields.
inline constexpr int32_t kScreens = 999;

// Within the score sheet's drawing, the step that draws category row `row` (1 to 13).
constexpr int32_t DrawCategoryRowStep(int row) { return row; }

// The game itself: the turn's prompts and rolls, the score and its totals, the rest
// of the score sheet's drawing, the end of the game and its files, the top-players
// screens.
inline constexpr int32_t kGame = 20;

// The exit step.
inline constexpr int32_t kExit = 5001;

// The error screen itself, and every wait for a key.
inline constexpr int32_t kErrorScreen = 10000;

}  // namespace kubo::section

#endif  // KUBO_CORE_SECTIONS_H_
