// Hostile text files met by the flow: an instructions file full of escape sequences
// and control bytes, shown through the real terminal's renderer, and configuration
// files with a byte 0, with 10,000 lines and with a line of 100 KB.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "flow/instructions_viewer.h"
#include "flow/main_flow.h"
#include "flow/start_up.h"
#include "support/file_text.h"
#include "support/fixed_date.h"
#include "support/piped_terminal.h"
#include "support/screen_text.h"
#include "support/scripted_random.h"
#include "support/temp_directory.h"
#include "support/test_context.h"
#include "terminal/output_sink.h"
#include "terminal/real_terminal.h"

namespace kubo {
namespace {

using testing::PaddedName;
using testing::RowText;

// What a terminal would do with the instructions file if its bytes went out raw:
// set the window title, clear, reset, leave the alternate screen, answer with its
// cursor position, ring, start a device control string.
const std::vector<std::string> kHostileSequences = {
    "\x1b]0;owned\x07",
    "\x1b[2J",
    "\x1b"
    "c",
    "\x1b[?1049l",
    "\x1b[6n",
    "\x1bP+q544e\x1b\\",
    "\x1b[31;5m",
    "\x9b"
    "2J",
    "\xc2\x9b"
    "2J",
};

std::string HostileInstructions() {
  std::string bytes;
  for (const std::string& sequence : kHostileSequences) bytes += "before" + sequence + "after\r\n";
  // Every control byte but the line ends (and 26, which ends the file), then DEL.
  std::string controls;
  for (int byte = 1; byte < 32; ++byte) {
    if (byte != '\r' && byte != '\n' && byte != 26) controls += static_cast<char>(byte);
  }
  bytes += controls + "\x7f\r\n";
  bytes += "last line\r\n";
  return bytes;
}

// The game's console over the real terminal, keys from a pipe, output kept.
class RenderedViewerTest : public ::testing::Test {
 protected:
  RenderedViewerTest() { ctx_.failure_handling = FailureHandling::kErrorScreen; }
  void Type(const std::string& bytes) { piped_.Type(bytes); }

  SteadyClock clock_;
  testing::PipedTerminal piped_{clock_};
  StringSink* sink_ = &piped_.sink();
  Console console_{piped_.terminal(), clock_};
  testing::ScriptedRandom random_;
  testing::FixedDate dates_;
  testing::TempDirectory dir_;
  ProgramContext ctx_{console_, random_, dates_, dir_.path()};
};

TEST_F(RenderedViewerTest, EscapeSequencesAndControlBytesAreShownAsGlyphs) {
  dir_.Write("KUBOLAN.INS", HostileInstructions());
  Type("x");
  EXPECT_EQ(ShowInstructions(ctx_), Step::kFullRedraw);
  const std::string& out = sink_->text();

  // None of the file's sequences reaches the terminal; each escape byte is the arrow
  // glyph that stands for it.
  for (const std::string& sequence : kHostileSequences) {
    EXPECT_EQ(out.find(sequence), std::string::npos) << ::testing::PrintToString(sequence);
  }
  EXPECT_NE(out.find("before\u2190]0;owned"), std::string::npos);
  EXPECT_NE(out.find("before\u2190[2Jafter"), std::string::npos);
  EXPECT_EQ(out.find('\x07'), std::string::npos);
  EXPECT_EQ(out.find('\x9b'), std::string::npos);

  // The only control bytes out are those of the renderer's own sequences: an escape
  // followed by "[" and a sequence of parameters ended by a letter, or the shift
  // bytes of the alternate character set, the line end that leaves the screen, or the
  // backspace and insert that write the bottom-right cell.
  for (std::size_t i = 0; i < out.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(out[i]);
    if (byte >= 32 && byte != 127) continue;
    if (byte == '\x0e' || byte == '\x0f' || byte == '\r' || byte == '\n' || byte == '\b') continue;
    ASSERT_EQ(byte, 0x1b) << "raw byte " << int{byte} << " at " << i;
    ASSERT_LT(i + 2, out.size());
    if (out[i + 1] == '(' || out[i + 1] == ')') continue;  // character set choice
    ASSERT_EQ(out[i + 1], '[') << "at " << i;
    std::size_t end = i + 2;
    while (end < out.size() &&
           (isdigit(static_cast<unsigned char>(out[end])) || out[end] == ';' || out[end] == '?')) {
      ++end;
    }
    ASSERT_LT(end, out.size());
    EXPECT_NE(std::string("mHJKABCDGdflhX@").find(out[end]), std::string::npos)
        << "sequence " << ::testing::PrintToString(out.substr(i, end + 1 - i));
    // A private mode the renderer sets: only the cursor's visibility.
    if (out[i + 2] == '?') {
      EXPECT_EQ(out.substr(i + 2, end - i - 2), "?25");
    }
  }

  // The model holds the bytes as they were: the page shows them as glyphs.
  const Screen& screen = console_.screen();
  EXPECT_EQ(screen.At(1, 7).character, 0x1b);
  EXPECT_EQ(screen.At(10, 1).character, 1);
  EXPECT_EQ(RowText(screen, 11).substr(0, 9), "last line");
}

class HostileConfigurationTest : public ::testing::Test {
 protected:
  // Start-up reads the upload key file; every game directory has the shipped one.
  HostileConfigurationTest() {
    std::ifstream key(std::string(KUBO_DATA_DIR) + "/KUBOLAN.KEY", std::ios::binary);
    t_.dir.Write("KUBOLAN.KEY", std::string(std::istreambuf_iterator<char>(key), {}));
  }
  Step StartWith(std::string_view config) {
    t_.dir.Write("KUBOLAN.CFG", config);
    return RunStep(Step::kStartUp, t_.ctx, {"KUBOLAN.CFG"});
  }
  std::pair<ErrorValue, int> FailureOf(std::string_view config) {
    try {
      StartWith(config);
    } catch (const GameError& error) {
      t_.ctx.files.Abandon();
      return {error.value(), error.location().value_or(-1)};
    }
    ADD_FAILURE() << "no failure";
    return {};
  }

  testing::TestContext t_;
};

TEST_F(HostileConfigurationTest, ByteZeroIsDropped) {
  EXPECT_EQ(StartWith(std::string("Al\0ice/12\0"
                                  "34\r\n\0BOB/5\r\n",
                                  22)),
            Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.roster_count, 2);
  EXPECT_EQ(t_.ctx.run.roster[0], PaddedName("Alice"));
  EXPECT_EQ(t_.ctx.run.roster[1], PaddedName("BOB"));
  EXPECT_EQ(t_.ctx.run.upload_file_name, "1234.UPL");
  // A line of nothing but a byte 0 reads as an empty line, which has no "/".
  EXPECT_EQ(StartWith(std::string("A/1\r\n\0\r\n", 8)), Step::kEnd);
  EXPECT_EQ(RowText(t_.screen(), 3).substr(0, 28), std::string(kInvalidEntryText));
}

TEST_F(HostileConfigurationTest, TenThousandLinesKeepTenAndCheckEveryOne) {
  std::string config;
  for (int i = 1; i <= 10000; ++i)
    config += "P" + std::to_string(i) + "/" + std::to_string(i) + "\n";
  EXPECT_EQ(StartWith(config), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.roster_count, 10);
  ASSERT_EQ(t_.ctx.run.roster.size(), 10u);
  EXPECT_EQ(t_.ctx.run.roster[9], PaddedName("P10"));
  EXPECT_EQ(t_.ctx.run.upload_file_name, "1.UPL");

  EXPECT_EQ(StartWith(config + "LAST\n"), Step::kEnd);
  EXPECT_EQ(RowText(t_.screen(), 3).substr(0, 32), "LAST" + std::string(kInvalidEntryText));
}

TEST_F(HostileConfigurationTest, LineOfAHundredKilobytes) {
  const std::string long_text(100 * 1024, 'N');
  // As a name it cannot be padded to 30.
  EXPECT_EQ(FailureOf(long_text + "/1\r\n"), std::make_pair(ErrorValue::kIllegalFunctionCall, 0));
  // As a number it is too large for any number: an overflow at start-up.
  EXPECT_EQ(FailureOf("AL/" + std::string(100 * 1024, '9') + "\r\n"),
            std::make_pair(ErrorValue::kOverflow, 0));
  // A long number of a size a double still holds names the file by its first digits.
  EXPECT_EQ(StartWith("AL/" + std::string(300, '9') + "\r\n"), Step::kNewSheet);
  EXPECT_EQ(t_.ctx.run.upload_file_name, "1D+300.UPL");
  // Without a "/" it is written out with the invalid-entry text and start-up ends.
  EXPECT_EQ(StartWith(long_text + "\r\n"), Step::kEnd);
  // The screen scrolled with it: the last full row of Ns, then the text.
  EXPECT_EQ(RowText(t_.screen(), 23), std::string(80, 'N'));
  EXPECT_EQ(RowText(t_.screen(), 24).substr(0, 29), std::string(kInvalidEntryText) + " ");
}

}  // namespace
}  // namespace kubo
