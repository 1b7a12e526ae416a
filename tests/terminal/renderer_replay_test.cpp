// Whole games replayed frame by frame through the renderer into a model of the
// terminal that knows only its entry's capabilities: every frame must show cell for
// cell, cursor included, on the terminal types of this machine and on entries that
// lack one capability or another, with line feeds left alone or made new lines; and
// into xterm.js itself (@xterm/headless, the page's release, run by Node).
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "support/flow_run.h"
#include "support/game_directory.h"
#include "support/quick_game.h"
#include "support/replay_file.h"
#include "support/temp_directory.h"
#include "support/terminal_model.h"
#include "support/test_caps.h"
#include "support/test_context.h"
#include "terminal/cp437.h"
#include "terminal/renderer.h"

namespace kubo {
namespace {

// The screens of a whole game with a re-roll and a redraw in it, and the offer and
// the play-again question after it.
const std::vector<Screen>& GameScreens() {
  static const std::vector<Screen> screens = [] {
    testing::TestContext t;
    testing::PrepareGameDirectory(t.dir);
    t.terminal.KeepHistory();
    testing::ScriptSignIn(t, "Replay");
    testing::ScriptQuickTurns(t, 3);
    t.random.QueueFaces({6, 1, 6, 2, 5});
    t.terminal.Type("S5");
    t.random.QueueFaces({4, 4, 4, 4, 3});
    t.terminal.Type("P41");
    testing::ScriptQuickTurns(t, testing::kBoxesPerGame - 4, 4);
    t.terminal.Type("nn");
    const testing::FlowOutcome outcome = testing::RunWholeFlow(t);
    EXPECT_TRUE(outcome.ended_normally()) << outcome.Describe();
    return t.terminal.history();
  }();
  return screens;
}

struct Entry {
  std::string name;
  TerminfoCaps caps;
};

// The entries of this machine whose capabilities differ most, and fixed ones.
std::vector<Entry> Entries() {
  std::vector<Entry> entries = {
      {"tmux-like", testing::TmuxLikeCaps()},          {"margins off", testing::MarginsOffCaps()},
      {"no insert, bce", testing::NoInsertCaps(true)}, {"no insert", testing::NoInsertCaps(false)},
      {"eight colours", testing::EightColourCaps()},
  };
  for (const char* type : {"tmux-256color", "xterm-256color", "screen", "linux", "vt100", "vt220",
                           "xterm", "pcansi"}) {
    if (std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type)) {
      entries.push_back({type, *caps});
    }
  }
  // xterm-256color without each of the capabilities the renderer may use.
  if (std::optional<TerminfoCaps> full = TerminfoCaps::Load("xterm-256color")) {
    const std::pair<const char*, std::string TerminfoCaps::*> lacking[] = {
        {"hpa", &TerminfoCaps::hpa},   {"vpa", &TerminfoCaps::vpa},   {"cud", &TerminfoCaps::cud},
        {"cuu", &TerminfoCaps::cuu},   {"cuf", &TerminfoCaps::cuf},   {"cub", &TerminfoCaps::cub},
        {"cud1", &TerminfoCaps::cud1}, {"cuu1", &TerminfoCaps::cuu1}, {"cuf1", &TerminfoCaps::cuf1},
        {"cub1", &TerminfoCaps::cub1}, {"home", &TerminfoCaps::home}, {"cr", &TerminfoCaps::cr},
        {"ech", &TerminfoCaps::ech},   {"el", &TerminfoCaps::el},     {"rep", &TerminfoCaps::rep},
    };
    for (const auto& [name, member] : lacking) {
      TerminfoCaps caps = *full;
      caps.*member = "";
      entries.push_back({std::string("xterm-256color without ") + name, caps});
    }
    TerminfoCaps no_bce = *full;
    no_bce.background_erase = false;
    entries.push_back({"xterm-256color without bce", no_bce});
  }
  return entries;
}

TEST(RendererReplayTest, EveryFrameOfAGameShowsCellForCell) {
  const std::vector<Screen>& screens = GameScreens();
  ASSERT_GT(screens.size(), 100u);
  for (const Entry& entry : Entries()) {
    for (const bool utf8 : {true, false}) {
      for (const bool bare_line_feed : {true, false}) {
        // As the game runs: line feeds left alone in a window of 80 columns, or made new
        // lines in a window that may be wider.
        const std::string name = entry.name + (utf8 ? ", UTF-8" : ", C") +
                                 (bare_line_feed ? "" : ", line feeds made new lines, wider");
        Renderer renderer(entry.caps, utf8);
        renderer.SetBareLineFeed(bare_line_feed);
        renderer.SetExactWidth(bare_line_feed);
        testing::TerminalModel terminal(entry.caps, {utf8, !bare_line_feed});
        terminal.Garble();
        for (std::size_t frame = 0; frame < screens.size(); ++frame) {
          // Now and then the terminal is garbled and a repaint must mend it.
          if (frame % 97 == 50) {
            renderer.Invalidate();
            terminal.Garble();
          }
          const std::string fault = terminal.Feed(renderer.Render(screens[frame]));
          ASSERT_EQ(fault, "") << name << ", frame " << frame;
          ASSERT_EQ(terminal.Differences(screens[frame]), "") << name << ", frame " << frame;
        }
      }
    }
  }
}

// The game's frames as a renderer sends them, for a replay file: the first frame to a
// fresh terminal, which the replay garbles first. `answered`: the terminal answers as
// the page's xterm.js, so from the second frame on its repeat takes the blocks too.
std::vector<std::string> RenderedFrames(const TerminfoCaps& caps, bool answered,
                                        std::vector<testing::ReplayFrame>& frames) {
  Renderer renderer(caps, true);
  renderer.SetBareLineFeed(true);
  renderer.SetExactWidth(true);
  using Profile = testing::TerminalModel::Profile;
  testing::TerminalModel model(caps,
                               {true, false, answered ? Profile::kXtermJs : Profile::kEntryOnly});
  model.Garble();
  std::vector<std::string> bytes;
  for (std::size_t frame = 0; frame < GameScreens().size(); ++frame) {
    if (frame == 1) renderer.SetRepeatsAnyCharacter(answered);
    bytes.push_back(renderer.Render(GameScreens()[frame]));
    frames.push_back({GameScreens()[frame], frame == 0, false});
    EXPECT_EQ(model.Feed(bytes.back()), "") << frame;
    EXPECT_EQ(model.Differences(GameScreens()[frame]), "") << frame;
  }
  return bytes;
}

// How often the bytes write a block and repeat it (rep's "ESC [ count b" right after
// the block's UTF-8).
int BlockRepeats(const std::string& bytes) {
  const std::string block = "\u2588\x1b[";
  int repeats = 0;
  for (std::size_t at = bytes.find(block); at != std::string::npos;
       at = bytes.find(block, at + 1)) {
    std::size_t end = at + block.size();
    while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
    if (end > at + block.size() && end < bytes.size() && bytes[end] == 'b') ++repeats;
  }
  return repeats;
}

TEST(RendererReplayTest, AWholeGameShowsInXtermJs) {
  const testing::TempDirectory dir;
  std::string command =
      std::string("node '") + KUBO_DATA_DIR + "/../web/test/support/xterm_headless_replay.js'";
  for (const auto& [name, type, answered] :
       {std::tuple{"tmux", "tmux-256color", false}, std::tuple{"xterm", "xterm-256color", false},
        std::tuple{"xterm.js", "xterm-256color", true}}) {
    const std::optional<TerminfoCaps> caps = TerminfoCaps::Load(type);
    ASSERT_TRUE(caps) << type;
    std::vector<testing::ReplayFrame> frames;
    const std::vector<std::string> bytes = RenderedFrames(*caps, answered, frames);
    // Only the terminal that answers as xterm.js gets the blocks repeated.
    int repeats = 0;
    for (const std::string& frame : bytes) repeats += BlockRepeats(frame);
    EXPECT_EQ(repeats > 0, answered) << name << ": " << repeats << " repeats of a block";
    ASSERT_TRUE(testing::WriteReplayFile(dir.PathOf(name), frames, bytes));
    command += " '" + dir.PathOf(name) + "'";
  }
  std::FILE* replay = popen((command + " 2>&1").c_str(), "r");
  ASSERT_NE(replay, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, replay) != nullptr) output += buffer;
  EXPECT_EQ(pclose(replay), 0) << output << "(npm ci in web/ installs @xterm/headless)";
  EXPECT_EQ(output,
            "xterm_headless_replay tmux: every frame cell for cell, cursor included\n"
            "xterm_headless_replay xterm: every frame cell for cell, cursor included\n"
            "xterm_headless_replay xterm.js: every frame cell for cell, cursor included\n");
}

TEST(RendererReplayTest, TheModelNoticesWhatIsWrong) {
  const TerminfoCaps caps = *TerminfoCaps::Load("xterm-256color");
  testing::TerminalModel terminal(caps, {});
  Screen screen;
  // Cleared in the default colours, the blanks are not black.
  EXPECT_EQ(terminal.Feed("\x1b[H\x1b[2J"), "");
  EXPECT_NE(terminal.Differences(screen), "");
  EXPECT_EQ(terminal.Feed("\x1b[40m\x1b[H\x1b[2J"), "");
  EXPECT_EQ(terminal.Differences(screen), "");
  // Sequences the entry lacks, and moves that land differently on other terminals.
  EXPECT_NE(terminal.Feed("\x1b[?1049h"), "");
  testing::TerminalModel tmux(*TerminfoCaps::Load("tmux-256color"), {});
  EXPECT_NE(tmux.Feed("\x1b[5X"), "");
  EXPECT_NE(terminal.Feed("\x1b[1;80Hx\x1b[C"), "");
  testing::TerminalModel scrolled(caps, {});
  EXPECT_NE(scrolled.Feed("\x1b[25;1H\n"), "");
  // A repeat of a block only where the terminal repeats any character; and only that
  // one answers the question.
  testing::TerminalModel plain(caps, {});
  EXPECT_EQ(plain.Feed("\x1b[H-\x1b[3b"), "");
  EXPECT_NE(plain.Feed("\u2588\x1b[3b"), "");
  EXPECT_NE(plain.Feed("\x1b[>0q"), "");
  testing::TerminalModel js(caps, {true, false, testing::TerminalModel::Profile::kXtermJs});
  EXPECT_EQ(js.Feed("\x1b[H\u2588\x1b[3b\x1b[>0q\x1b[c"), "");
  EXPECT_EQ(js.TakeAnswers(), "\x1bP>|xterm.js(6.0.0)\x1b\\\x1b[?1;2c");
  Screen blocks;
  blocks.SetCurrentColours(Colours{7, 0});
  blocks.Write(std::string(4, static_cast<char>(kFullBlock)));
  blocks.SetCursor(1, 5);
  EXPECT_EQ(js.Feed("\x1b[40m\x1b[H\x1b[2J\x1b[37m\u2588\x1b[3b"), "");
  EXPECT_EQ(js.Differences(blocks), "");
}

}  // namespace
}  // namespace kubo
