// Screen rows and colours as text.
#include "support/screen_text.h"

#include <fstream>
#include <stdexcept>

#include "terminal/cp437.h"

namespace kubo::testing {

// Positions in the result are bytes, not columns: a full block takes three bytes in UTF-8.
std::string RowText(const Screen& screen, int row) {
  std::string out;
  for (int column = 1; column <= kScreenColumns; ++column) {
    AppendUtf8(out, Cp437ToUnicode(screen.At(row, column).character));
  }
  return out;
}

std::vector<std::string> ScreenRows(const Screen& screen) {
  std::vector<std::string> rows;
  for (int row = 1; row <= kScreenRows; ++row) rows.push_back(RowText(screen, row));
  return rows;
}

std::string RowForegrounds(const Screen& screen, int row) {
  static constexpr char kCodes[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  std::string out;
  for (int column = 1; column <= kScreenColumns; ++column) {
    // The mask keeps the index within the 32 codes; foreground 20, which is 4 with blink, gives K.
    out += kCodes[screen.At(row, column).colours.foreground & 31];
  }
  return out;
}

std::string RowBackgrounds(const Screen& screen, int row) {
  std::string out;
  for (int column = 1; column <= kScreenColumns; ++column) {
    out += static_cast<char>('0' + (screen.At(row, column).colours.background & 7));
  }
  return out;
}

std::string ScreenRow(std::string_view text, int column) {
  // `column` counts from 1 and must not be less: column 5 puts four blanks before the text.
  std::string row(column - 1, ' ');
  row += text;
  // This pads a short row and also cuts one that runs past column 80.
  row.resize(kScreenColumns, ' ');
  return row;
}

std::vector<std::string> ReadFixture(const std::string& relative_path) {
  const std::string path = std::string(KUBO_FIXTURE_DIR) + "/" + relative_path;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("missing fixture " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // Drops the carriage return of a CRLF line end, so fixtures saved either way compare equal.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace kubo::testing
