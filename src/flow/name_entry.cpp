// The name entry screen and the rules for an acceptable name.
#include "flow/name_entry.h"

#include "core/ascii_upper.h"
#include "files/name_padding.h"

namespace kubo {
namespace {

void DrawNameScreen(Console& console) {
  console.ClearScreen();
  console.MoveCursor(3, 23);
  console.WriteLine("Enter Player's Name as You Want It");
  console.MoveCursor(4, 24);
  console.WriteLine("To Appear in The High Score File");
  console.MoveCursor(9, 10);
  console.WriteLine("NOTE: To have your name added to the file that will be uploaded");
  console.MoveCursor(10, 10);
  console.WriteLine("      to your favorite BBS, it MUST match one of the names in");
  console.MoveCursor(11, 10);
  console.WriteLine("      the .CFG file.");
  console.MoveCursor(7, 25);
  console.WriteLine(std::string(kNameWidth, '_'));
}

}  // namespace

std::string PlayerNameOf(std::string_view typed_name) {
  std::string name = AsciiUpper(typed_name);
  name.resize(kNameWidth, ' ');
  return name;
}

std::optional<NameRefusal> CheckTypedName(std::string_view typed_name) {
  if (typed_name.size() < 2 || typed_name.size() > kNameWidth) return NameRefusal::kLength;
  // The score files read names item by item: a comma or a quote would put the entries
  // out of step, and a name that reads back blank or as ".." would be taken for an
  // empty entry and overwritten.
  if (typed_name.find_first_of(",\"") != std::string_view::npos) return NameRefusal::kForm;
  const std::size_t first = typed_name.find_first_not_of(' ');
  if (first == std::string_view::npos) return NameRefusal::kForm;
  if (typed_name.substr(first).starts_with("..")) return NameRefusal::kForm;
  return std::nullopt;
}

Step NameEntry(Console& console, std::string& player_name) {
  // Everything here is in the colours the title's key loop left set.
  for (;;) {
    DrawNameScreen(console);
    console.MoveCursor(7, 25);
    const std::string typed_name = console.InputLine();
    const std::optional<NameRefusal> refusal = CheckTypedName(typed_name);
    if (!refusal) {
      player_name = PlayerNameOf(typed_name);
      return Step::kHighScoreCheck;
    }
    if (*refusal == NameRefusal::kLength) {
      console.MoveCursor(22, 10);
      console.WriteLine("Max characters allowed = 30, Min. Allowed = 2.  Please re-enter...");
    } else {
      console.MoveCursor(23, 10);
      console.WriteLine("A name may not be blank, start with \"..\" or hold a comma or a quote.");
    }
    console.Pause(5);
  }
}

}  // namespace kubo
