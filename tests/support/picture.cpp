// Reading screen pictures.
#include "support/picture.h"

#include <cctype>
#include <stdexcept>

#include "support/screen_text.h"
#include "terminal/cp437.h"

namespace kubo::testing {
namespace {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. For E2
    // 94 80 it leaves 2, and the loop makes that 0x94 and then 0x2500.
    char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
    // The bound on the size keeps a sequence cut off at the end of the text from reading past it.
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

}  // namespace

std::vector<PictureRow> ReadPicture(const std::string& relative_path, int width) {
  const std::vector<std::string> lines = ReadFixture(relative_path);
  if (lines.size() < 2) throw std::runtime_error("picture without ruler: " + relative_path);
  // The offset counts bytes, and each row is cut at the same byte, so everything left of the
  // picture must be single-byte characters.
  const std::size_t offset = lines[1].find('.');
  if (offset == std::string::npos) throw std::runtime_error("bad ruler in " + relative_path);
  std::vector<PictureRow> rows;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string number = line.substr(0, std::min(offset, line.size()));
    std::size_t start = number.find_first_not_of(' ');
    if (start == std::string::npos || !std::isdigit(static_cast<unsigned char>(number[start]))) {
      throw std::runtime_error("picture line without a row number: " + line);
    }
    // Decoding comes before the width check and the padding, so that both count characters: a
    // line-drawing character is three bytes but one column. A line that ends before the picture
    // starts becomes a blank row.
    std::u32string text = line.size() > offset ? DecodeUtf8(line.substr(offset)) : U"";
    if (static_cast<int>(text.size()) > width) {
      throw std::runtime_error("picture line wider than the picture: " + line);
    }
    text.resize(width, U' ');
    // std::stoi skips leading blanks and stops at the first character that is no digit.
    rows.push_back(PictureRow{std::stoi(number), EncodeUtf8(text)});
  }
  return rows;
}

std::string ScreenSpan(const Screen& screen, int row, int first_column, int width) {
  std::string out;
  for (int column = first_column; column < first_column + width; ++column) {
    // The cell's code page 437 character is turned into Unicode, so that the result compares
    // directly with a PictureRow's text.
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, column).character));
  }
  return out;
}

}  // namespace kubo::testing
