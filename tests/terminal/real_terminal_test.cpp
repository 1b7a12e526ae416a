// The real terminal over a pipe (or a pseudo-terminal of its own) for keys and a
// string for output: no terminal of the process is touched.
#include "terminal/real_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "core/game_error.h"
#include "support/key_printer.h"
#include "support/piped_terminal.h"
#include "support/test_caps.h"
#include "terminal/console.h"
#include "terminal/keyboard_input_ended.h"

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

TEST(RealTerminalKeysTest, KeysFromATerminalAreTyped) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  SteadyClock clock;
  {
    RealTerminal terminal(clock, testing::TmuxLikeCaps(), true, slave,
                          std::make_unique<StringSink>());
    EXPECT_TRUE(terminal.KeysAreTyped());
  }
  close(slave);
  close(master);
}

}  // namespace
}  // namespace kubo
