// The sections of the program: the location number a failure reports on the error
// screen, a number players quote when they report a fault, so it never changes. Every
// step belongs to one section, fixed by where the step is defined, not by who called
// it. Each group below is one number; the names in it are the operations that share it.
// Operations not named here (item and line reading and writing, the cursor, plain
// writes, pauses, typed lines, numbers as text) report the section of their caller.
#ifndef KUBO_CORE_SECTIONS_H_
#define KUBO_CORE_SECTIONS_H_

#include <cstdint>

namespace kubo::section {

// 0: start-up and what it prepares.
inline constexpr int32_t kStartUpGroup = 0;
inline constexpr int32_t kStartUp = kStartUpGroup;
inline constexpr int32_t kNameUploadFile = kStartUpGroup;
inline constexpr int32_t kCountUploadRecords = kStartUpGroup;
inline constexpr int32_t kResetSheet = kStartUpGroup;  // also before another game

// 993 to 995: the three steps of an existence probe, one number each.
inline constexpr int32_t kProbeStart = 993;
inline constexpr int32_t kProbeOpen = 994;
inline constexpr int32_t kProbeEnd = 995;

// 999: the screens around a game, drawing the board, opening files, saving.
inline constexpr int32_t kScreensGroup = 999;
inline constexpr int32_t kFormatNumberField = kScreensGroup;
inline constexpr int32_t kRequireSheetValue = kScreensGroup;
inline constexpr int32_t kOpenForInput = kScreensGroup;
inline constexpr int32_t kOpenForOutput = kScreensGroup;
inline constexpr int32_t kReadWholeFile = kScreensGroup;
inline constexpr int32_t kCountFaces = kScreensGroup;
inline constexpr int32_t kDrawBoard = kScreensGroup;
inline constexpr int32_t kDrawScoreSheetStart = kScreensGroup;
inline constexpr int32_t kDrawSheetRow = kScreensGroup;  // and DrawSheetRowAt
inline constexpr int32_t kClearMessagePanel = kScreensGroup;
inline constexpr int32_t kBlankDie = kScreensGroup;
inline constexpr int32_t kDrawDieFace = kScreensGroup;
inline constexpr int32_t kTitleScreen = kScreensGroup;
inline constexpr int32_t kNameEntry = kScreensGroup;
inline constexpr int32_t kEnsureHighScoreFile = kScreensGroup;
inline constexpr int32_t kCreateHighScoreFile = kScreensGroup;
inline constexpr int32_t kReadBestScores = kScreensGroup;
inline constexpr int32_t kFindSavedGame = kScreensGroup;
inline constexpr int32_t kTakeSavedGame = kScreensGroup;
inline constexpr int32_t kResumeSavedGame = kScreensGroup;
inline constexpr int32_t kFullRedraw = kScreensGroup;
inline constexpr int32_t kResumeTurn = kScreensGroup;
inline constexpr int32_t kRollAllDice = kScreensGroup;
inline constexpr int32_t kInstructionsViewer = kScreensGroup;
inline constexpr int32_t kQuitDialog = kScreensGroup;
inline constexpr int32_t kSaveGame = kScreensGroup;
inline constexpr int32_t kAfterGame = kScreensGroup;
inline constexpr int32_t kPlayAgain = kScreensGroup;

// 1 to 13: within the score sheet's drawing, the step that draws category row n.
constexpr int32_t DrawCategoryRowStep(int row) { return row; }

// 20: the game itself, from the turn to the end-of-game files.
inline constexpr int32_t kGameGroup = 20;
inline constexpr int32_t kDrawScoreSheetTotals = kGameGroup;  // totals and rolls left
inline constexpr int32_t kShowRollsLeft = kGameGroup;
inline constexpr int32_t kScoreCategory = kGameGroup;
inline constexpr int32_t kEnterScore = kGameGroup;
inline constexpr int32_t kUpdateTotals = kGameGroup;
inline constexpr int32_t kCheckExtraQuinzor = kGameGroup;
inline constexpr int32_t kApplyScore = kGameGroup;
inline constexpr int32_t kContinueTurn = kGameGroup;
inline constexpr int32_t kCommandPrompt = kGameGroup;
inline constexpr int32_t kChooseDice = kGameGroup;
inline constexpr int32_t kRerollChosenDice = kGameGroup;
inline constexpr int32_t kChooseCategory = kGameGroup;
inline constexpr int32_t kShowRefusal = kGameGroup;
inline constexpr int32_t kCheckGameOver = kGameGroup;
inline constexpr int32_t kRecordFinalScore = kGameGroup;
inline constexpr int32_t kUpdateHighScores = kGameGroup;
inline constexpr int32_t kAppendGameUploadRecord = kGameGroup;
inline constexpr int32_t kAppendUploadRecord = kGameGroup;
inline constexpr int32_t kOfferTopPlayers = kGameGroup;
inline constexpr int32_t kShowTopPlayers = kGameGroup;
inline constexpr int32_t kReadListEntry = kGameGroup;  // an entry of the top-players list

// 5001: the exit step and the coloured writes.
inline constexpr int32_t kExitGroup = 5001;
inline constexpr int32_t kExitStep = kExitGroup;
inline constexpr int32_t kPrintAt = kExitGroup;
inline constexpr int32_t kPrintLine = kExitGroup;

// 10000: the error screen itself and the waits for a key.
inline constexpr int32_t kErrorScreenGroup = 10000;
inline constexpr int32_t kErrorScreen = kErrorScreenGroup;
inline constexpr int32_t kWaitKey = kErrorScreenGroup;
inline constexpr int32_t kPagePrompt = kErrorScreenGroup;

}  // namespace kubo::section

#endif  // KUBO_CORE_SECTIONS_H_
