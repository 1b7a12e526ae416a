// The real terminal over a pipe (or a pseudo-terminal of its own) for keys and a
// string for output: no terminal of the process is touched.
#include "terminal/real_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "core/game_error.h"
#include "support/key_printer.h"
#include "support/piped_terminal.h"
#include "support/test_caps.h"
#include "support/virtual_clock.h"
#include "terminal/console.h"
#include "terminal/cp437.h"
#include "terminal/keyboard_input_ended.h"
#include "terminal/repeat_query.h"

namespace kubo {
namespace {

class RealTerminalTest : public ::testing::Test {
 protected:
  void Type(const std::string& bytes) { piped_.Type(bytes); }
  void EndInput() { piped_.EndInput(); }

  SteadyClock clock_;
  testing::PipedTerminal piped_{clock_};
  RealTerminal* terminal_ = &piped_.terminal();
  StringSink* sink_ = &piped_.sink();
};

// As many keys as a read may take.
constexpr std::size_t kAll = 1000;

TEST_F(RealTerminalTest, PendingKeysAreTakenWithoutWaiting) {
  KeyQueue keys;
  terminal_->TakePending(keys, kAll);
  EXPECT_TRUE(keys.empty());
  Type("ab\r\n\x1b[A");
  terminal_->TakePending(keys, kAll);
  EXPECT_EQ(keys, (KeyQueue{Key('a'), Key('b'), kEnterKey, ExtendedKey(72)}));
}

TEST_F(RealTerminalTest, WaitEndsAtTheDeadlineOrWithAKey) {
  KeyQueue keys;
  EXPECT_FALSE(terminal_->WaitForKeys(keys, clock_.NowMs() + 20, kAll));
  Type("q");
  EXPECT_TRUE(terminal_->WaitForKeys(keys, clock_.NowMs() + 5000, kAll));
  EXPECT_EQ(keys, KeyQueue{Key('q')});
}

TEST_F(RealTerminalTest, LoneEscapeArrivesAfterItsWait) {
  Type("\x1b");
  KeyQueue keys;
  EXPECT_TRUE(terminal_->WaitForKeys(keys, std::nullopt, kAll));
  EXPECT_EQ(keys, KeyQueue{kEscapeKey});
}

TEST_F(RealTerminalTest, EndOfInputDeliversTheLastKeysThenFails) {
  Type("x\x1b");
  EndInput();
  KeyQueue keys;
  EXPECT_TRUE(terminal_->WaitForKeys(keys, std::nullopt, kAll));
  while (keys.size() < 2) terminal_->WaitForKeys(keys, std::nullopt, kAll);
  EXPECT_EQ(keys, (KeyQueue{Key('x'), kEscapeKey}));
  try {
    terminal_->WaitForKeys(keys, std::nullopt, kAll);
    FAIL() << "the end of input must fail";
  } catch (const KeyboardInputEnded& error) {
    EXPECT_EQ(error.value(), ErrorValue::kDeviceIoError);
  }
}

TEST_F(RealTerminalTest, ReadsTakeNoMoreKeysThanAskedAndTheRestWait) {
  // A burst that takes several reads: only what is asked for leaves the pipe.
  Type(std::string(1000, 'x'));
  KeyQueue keys;
  EXPECT_TRUE(terminal_->WaitForKeys(keys, std::nullopt, 256));
  EXPECT_EQ(keys.size(), 256u);
  terminal_->TakePending(keys, 10);
  EXPECT_EQ(keys.size(), 266u);
  // A wait that takes no key leaves them all, and one key at a time is one key even
  // when it is a sequence of bytes.
  Type("\x1b[Aq");
  EXPECT_FALSE(terminal_->WaitForKeys(keys, clock_.NowMs() + 20, 0));
  EXPECT_EQ(keys.size(), 266u);
  terminal_->TakePending(keys, 1000 - 266 + 1);
  EXPECT_EQ(keys.size(), 1000u + 1);
  EXPECT_EQ(keys.back(), ExtendedKey(72));
  keys.clear();
  EXPECT_TRUE(terminal_->WaitForKeys(keys, std::nullopt, 1));
  EXPECT_EQ(keys, KeyQueue{Key('q')});
}

TEST_F(RealTerminalTest, DroppingTakesEveryKeyThatArrivedAndNoLaterOne) {
  Type(std::string(5000, 'x'));
  terminal_->DropPending();
  KeyQueue keys;
  terminal_->TakePending(keys, kAll);
  EXPECT_TRUE(keys.empty());
  Type("z");
  terminal_->TakePending(keys, kAll);
  EXPECT_EQ(keys, KeyQueue{Key('z')});
}

TEST_F(RealTerminalTest, PauseAfterTheEndOfInputRunsOutAndKeepsTheKeys) {
  Type("ab");
  EndInput();
  KeyQueue keys;
  terminal_->TakePending(keys, kAll);
  EXPECT_EQ(keys, (KeyQueue{Key('a'), Key('b')}));
  // A timed wait ends at its deadline, not with the failure, so a pause over keys
  // typed ahead leaves them to be read.
  EXPECT_FALSE(terminal_->WaitForKeys(keys, clock_.NowMs() + 20, kAll));
  EXPECT_EQ(keys, (KeyQueue{Key('a'), Key('b')}));
  EXPECT_THROW(terminal_->WaitForKeys(keys, std::nullopt, kAll), GameError);
}

TEST_F(RealTerminalTest, PresentSendsEachChangeInOneWrite) {
  Screen screen;
  terminal_->Present(screen);
  EXPECT_EQ(sink_->writes(), 1);
  terminal_->Present(screen);
  EXPECT_EQ(sink_->writes(), 1);  // nothing changed, nothing sent
  screen.Write("Hi");
  terminal_->Present(screen);
  EXPECT_EQ(sink_->writes(), 2);
  terminal_->InvalidateDisplay();
  terminal_->Present(screen);
  EXPECT_EQ(sink_->writes(), 3);
  // The first frame and the invalidated one clear the terminal; the change does not.
  const std::string clear = "\x1b[m\x0f\x1b[H\x1b[J";
  int clears = 0;
  for (std::size_t at = sink_->text().find(clear); at != std::string::npos;
       at = sink_->text().find(clear, at + 1)) {
    ++clears;
  }
  EXPECT_EQ(clears, 2);
}

TEST_F(RealTerminalTest, RestoreLeavesTheCursorBelowTheTextAndTheTerminalSane) {
  Screen screen;
  screen.SetCursor(3, 1);
  screen.Write("Bye");
  screen.SetCursor(1, 1);
  terminal_->Present(screen);
  sink_->Clear();
  terminal_->Restore();
  // From (1, 1) down two rows: line feeds after a carriage return, in case the
  // terminal adds one to each.
  EXPECT_EQ(sink_->text(),
            "\r\n\n\x1b"
            "E"
            "\x1b[m\x0f"
            "\x1b[4l"  // insert mode off, in case the corner cell's write was cut short
            "\x1b[34h\x1b[?25h"
            "\x1b[?1l\x1b>");
  sink_->Clear();
  terminal_->Restore();
  EXPECT_EQ(sink_->text(), "");
}

TEST(RealTerminalRestoreTest, ResetsTheAlternateCharacterSetThatAttributesOffKeep) {
  // An 8-colour terminal without UTF-8 whose sgr0 leaves the character set alone, as
  // xterm's older entries and the linux console have it: the board's blocks go
  // through the alternate set, and the way out must leave it.
  TerminfoCaps caps = testing::EightColourCaps();
  caps.acsc = "00~~";
  caps.sgr0 = "\x1b[0m";
  caps.smacs = "\x1b(0";
  caps.rmacs = "\x1b(B";
  SteadyClock clock;
  testing::PipedTerminal piped(clock, caps, /*utf8=*/false);
  Screen screen;
  screen.SetCurrentColours(Colours{7, 1});
  screen.SetCursor(2, 1);
  screen.Write("\xdb");  // the full block, the last glyph sent
  piped.terminal().Present(screen);
  ASSERT_NE(piped.sink().text().find(caps.smacs), std::string::npos);
  piped.sink().Clear();
  piped.terminal().Restore();
  const std::string& out = piped.sink().text();
  for (const std::string& reset : {caps.sgr0, caps.rmacs, caps.cnorm, caps.rmkx}) {
    EXPECT_NE(out.find(reset), std::string::npos) << "no " << ::testing::PrintToString(reset);
  }
}

TEST_F(RealTerminalTest, KeysFromAPipeNeitherShortenAPauseNorAreDropped) {
  EXPECT_FALSE(terminal_->KeysAreTyped());
  Console console(*terminal_, clock_);
  const std::string sent = "abcdefghijklmnopqrstuvwxyz";
  Type(sent);
  const int64_t start = clock_.NowMs();
  console.Pause(1);
  EXPECT_GE(clock_.NowMs() - start, 1000);
  std::string read;
  for (std::size_t i = 0; i < sent.size(); ++i) read += console.WaitKey().character();
  EXPECT_EQ(read, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// Keys typed on a pseudo-terminal of the test's own, raw as the game's is: the
// terminal's answers come back on it among the keys.
class TypedTerminal {
 public:
  explicit TypedTerminal(Clock& clock) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master_, 0);
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
    struct termios raw {};
    tcgetattr(slave_, &raw);
    cfmakeraw(&raw);
    tcsetattr(slave_, TCSANOW, &raw);
    auto sink = std::make_unique<StringSink>();
    sink_ = sink.get();
    terminal_ = std::make_unique<RealTerminal>(clock, testing::XtermLikeCaps(), true, slave_,
                                               std::move(sink));
  }
  ~TypedTerminal() {
    terminal_.reset();
    close(slave_);
    close(master_);
  }
  RealTerminal& terminal() { return *terminal_; }
  StringSink& sink() { return *sink_; }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    // The bytes reach the other side at once, but not within the write.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  StringSink* sink_ = nullptr;
  std::unique_ptr<RealTerminal> terminal_;
};

TEST(RealTerminalKeysTest, KeysFromATerminalAreTyped) {
  SteadyClock clock;
  TypedTerminal typed(clock);
  EXPECT_TRUE(typed.terminal().KeysAreTyped());
}

const std::string kJsVersion = "\x1bP>|xterm.js(6.0.0)\x1b\\";
const std::string kAttributes = "\x1b[?1;2c";

// A screen with a row of blocks, and whether the bytes that show it repeat a block.
Screen BlockRow() {
  Screen screen;
  screen.SetCursor(5, 1);
  screen.Write(std::string(30, static_cast<char>(kFullBlock)));
  return screen;
}
bool RepeatsABlock(const std::string& bytes) {
  return bytes.find("\u2588\x1b[29b") != std::string::npos;
}

TEST(RealTerminalAnswersTest, RepeatsOfTheBlocksStartAfterAnAnswerInTime) {
  struct Case {
    const char* name;
    std::string answers;
    int64_t answered_at_ms;
    bool repeats;
  };
  const Case cases[] = {
      {"a terminal that repeats any character, in time", kJsVersion + kAttributes, 60, true},
      {"the same, too late", kJsVersion + kAttributes, 101, false},
      {"a terminal that does not", "\x1bP>|XTerm(379)\x1b\\" + kAttributes, 60, false},
      {"no name, only attributes", kAttributes, 60, false},
  };
  for (const Case& c : cases) {
    testing::VirtualClock clock;
    TypedTerminal typed(clock);
    RealTerminal& terminal = typed.terminal();
    terminal.AskAboutRepeats();
    EXPECT_EQ(typed.sink().text(), kRepeatQuestion) << c.name;
    // Nothing waits for the answer: the first frame goes at once, without the repeat.
    terminal.Present(BlockRow());
    EXPECT_FALSE(RepeatsABlock(typed.sink().text())) << c.name;
    clock.AdvanceTo(c.answered_at_ms);
    typed.Type("a" + c.answers + "X");
    KeyQueue keys;
    terminal.TakePending(keys, kAll);
    EXPECT_EQ(keys, (KeyQueue{Key('a'), Key('X')})) << c.name;
    typed.sink().Clear();
    terminal.InvalidateDisplay();
    terminal.Present(BlockRow());
    EXPECT_EQ(RepeatsABlock(typed.sink().text()), c.repeats) << c.name;
  }
}

TEST(RealTerminalAnswersTest, AnswersAreNoKeysForAPauseAndTheKeyboardBuffer) {
  SteadyClock clock;
  TypedTerminal typed(clock);
  typed.terminal().AskAboutRepeats();
  Console console(typed.terminal(), clock);
  // Fourteen keys, the answers, three keys: the pause keeps the first fifteen keys.
  typed.Type("abcdefghijklmn" + kJsVersion + kAttributes + "opq");
  // An answer during the pause does not end it (nor would a key, with fifteen
  // waiting).
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    typed.Type(kAttributes);
  });
  const int64_t start = clock.NowMs();
  console.Pause(1);
  late.join();
  EXPECT_GE(clock.NowMs() - start, 1000);
  std::string read;
  for (int i = 0; i < 15; ++i) read += console.WaitKey().character();
  EXPECT_EQ(read, "ABCDEFGHIJKLMNO");
  KeyQueue left;
  typed.terminal().TakePending(left, kAll);
  EXPECT_TRUE(left.empty());
}

}  // namespace
}  // namespace kubo
