// Reading screen pictures.
#include "support/picture.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string_view>

#include "support/screen_text.h"
#include "terminal/cp437.h"

namespace kubo::testing {
namespace {

// Turns bytes into code points, so that a picture's width can be counted in characters. The input
// is taken to be well-formed UTF-8; continuation bytes are not checked.
std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload bits. For E2 94 80, extra is 2 and the mask 0x0F,
    // which leaves 2; the loop then makes 0x94 and 0x2500.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // The second condition stops at the end of the text when a sequence is cut short.
    for (int k = 1; k <= extra && i + k < text.size(); ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out += code;
    i += extra + 1;
  }
  return out;
}

std::string EncodeUtf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

// Whether the pictures are to be written from the screens (PICTURE_UPDATE=1).
bool UpdatingPictures() {
  // An unset variable gives a null pointer, which must be ruled out before a string_view is made
  // from it.
  const char* update = std::getenv("PICTURE_UPDATE");
  return update != nullptr && std::string_view(update) == "1";
}

std::string PicturePath(const std::string& relative_path) {
  return std::string(KUBO_FIXTURE_DIR) + "/" + relative_path;
}

std::string WithoutTrailingBlanks(std::string text) {
  // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The two ruler lines of a picture of `area` whose row texts start at `offset`: the
// tens over every tenth column, then "." for each column, "+" on the fifth and the
// last digit on the tenth.
std::vector<std::string> RulerLines(const PictureArea& area, std::size_t offset) {
  std::string tens(offset, ' ');
  std::string ruler(offset, ' ');
  for (int column = area.first_column; column < area.first_column + area.width; ++column) {
    // Only the last digit of the tens is written: column 20 gives "2" and column 100 gives "0".
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    ruler += column % 10 == 0 ? '0' : column % 5 == 0 ? '+' : '.';
  }
  return {WithoutTrailingBlanks(tens), ruler};
}

// Writes the picture of `area` of the screen, keeping the ruler and the row numbers
// of the picture there is; written whole to a file beside it, then renamed over it.
void WritePicture(const Screen& screen, const std::string& relative_path, const PictureArea& area) {
  const std::string path = PicturePath(relative_path);
  std::vector<std::string> old;
  if (std::filesystem::exists(path)) old = ReadFixture(relative_path);
  // The first "." of the second line marks where row texts start. With no such mark the old
  // picture is not used, and a new ruler is made below.
  std::size_t offset = old.size() >= 2 ? old[1].find('.') : std::string::npos;
  std::vector<std::string> lines;
  std::map<int, std::string> numbers;  // each row's number as the picture writes it
  if (offset != std::string::npos) {
    lines = {old[0], old[1]};
    for (std::size_t i = 2; i < old.size(); ++i) {
      const std::string number = old[i].substr(0, std::min(offset, old[i].size()));
      const std::size_t digit = number.find_first_not_of(' ');
      // Keeps the row number with its blanks as the picture has it, so that rewriting a picture
      // changes only the text of its rows.
      if (digit != std::string::npos) numbers[std::stoi(number.substr(digit))] = number;
    }
  } else {
    // Two digits and a blank stand before the text.
    offset = 3;
    lines = RulerLines(area, offset);
  }
  for (int row = area.first_row; row <= area.last_row; ++row) {
    // A row new to the picture: its number right-aligned before a blank.
    std::string number = std::to_string(row);
    if (numbers.contains(row)) {
      number = numbers[row];
    } else if (number.size() + 1 < offset) {
      // With offset 3, row 5 gets one blank in front and becomes " 5"; row 12 already fills its
      // two places.
      number.insert(0, offset - 1 - number.size(), ' ');
    }
    // Brings each number up to the offset. A kept one may be shorter, since a blank row is written
    // without its trailing blanks.
    number.resize(offset, ' ');
    lines.push_back(
        WithoutTrailingBlanks(number + ScreenSpan(screen, row, area.first_column, area.width)));
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The process number keeps test processes that write the same picture at once from sharing a
  // temporary file.
  const std::string temporary = path + ".new-" + std::to_string(getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    // Forces the buffered bytes out, so that a failed write shows in the check below, before the
    // old picture is replaced. The block's end then closes the file ahead of the rename.
    out.flush();
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path);
  std::fprintf(stderr, "PICTURE_UPDATE: wrote %s\n", path.c_str());
}

}  // namespace

// Throws on a malformed picture instead of returning part of it. Each row's text comes back
// exactly `width` characters long, so it can be compared directly with ScreenSpan.
std::vector<PictureRow> ReadPicture(const std::string& relative_path, int width) {
  const std::vector<std::string> lines = ReadFixture(relative_path);
  if (lines.size() < 2) throw std::runtime_error("picture without ruler: " + relative_path);
  const std::size_t offset = lines[1].find('.');
  if (offset == std::string::npos) throw std::runtime_error("bad ruler in " + relative_path);
  std::vector<PictureRow> rows;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string number = line.substr(0, std::min(offset, line.size()));
    std::size_t start = number.find_first_not_of(' ');
    // An empty line is refused here too, as it has no row number.
    if (start == std::string::npos || !std::isdigit(static_cast<unsigned char>(number[start]))) {
      throw std::runtime_error("picture line without a row number: " + line);
    }
    // A line that ends at or before the offset stands for a blank row.
    std::u32string text = line.size() > offset ? DecodeUtf8(line.substr(offset)) : U"";
    // The width is checked on code points, since one box-drawing character takes three bytes in
    // UTF-8. A wider line is refused, because the resize below would cut it without notice.
    if (static_cast<int>(text.size()) > width) {
      throw std::runtime_error("picture line wider than the picture: " + line);
    }
    text.resize(width, U' ');
    rows.push_back(PictureRow{std::stoi(number), EncodeUtf8(text)});
  }
  return rows;
}

// Gives the characters alone, as UTF-8; colours take no part in a picture's comparison.
std::string ScreenSpan(const Screen& screen, int row, int first_column, int width) {
  std::string out;
  for (int column = first_column; column < first_column + width; ++column) {
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, column).character));
  }
  return out;
}

std::vector<std::string> PictureMismatches(const Screen& screen, const std::string& relative_path,
                                           const PictureArea& area) {
  // In update mode the screen is written as the new picture and nothing is compared, so the result
  // is empty, as for a match.
  if (UpdatingPictures()) {
    WritePicture(screen, relative_path, area);
    return {};
  }
  std::vector<std::string> mismatches;
  std::map<int, std::string> pictured;
  for (const PictureRow& row : ReadPicture(relative_path, area.width)) {
    if (row.row < area.first_row || row.row > area.last_row) {
      mismatches.push_back(relative_path + ": row " + std::to_string(row.row) +
                           " is outside the picture's rows");
    }
    // When a picture numbers the same row twice, the later line is the one compared.
    pictured[row.row] = row.text;
  }
  // Walks the area's rows and not the picture's, so a row the picture lacks is reported as well.
  for (int row = area.first_row; row <= area.last_row; ++row) {
    const std::string shown = ScreenSpan(screen, row, area.first_column, area.width);
    if (!pictured.contains(row)) {
      mismatches.push_back(relative_path + ": no row " + std::to_string(row) + "; shown \"" +
                           shown + "\"");
    } else if (pictured[row] != shown) {
      mismatches.push_back(relative_path + ", row " + std::to_string(row) + ":\n  shown   \"" +
                           shown + "\"\n  picture \"" + pictured[row] + "\"");
    }
  }
  return mismatches;
}

}  // namespace kubo::testing
