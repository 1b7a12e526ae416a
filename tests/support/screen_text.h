// Reading the cell model as text for screen tests: rows as UTF-8 (the block and the
// small square as █ and ■) and colours as rows of one code per cell.
#ifndef KUBO_TESTS_SUPPORT_SCREEN_TEXT_H_
#define KUBO_TESTS_SUPPORT_SCREEN_TEXT_H_

#include <string>
#include <string_view>
#include <vector>

#include "terminal/screen.h"

namespace kubo::testing {

// Row `row` (from 1) as 80 characters of UTF-8.
std::string RowText(const Screen& screen, int row);
// All 25 rows.
std::vector<std::string> ScreenRows(const Screen& screen);
// The foreground of each cell of a row as one character: 0-9 and A-F for 0-15, G-V
// for the blinking 16-31.
std::string RowForegrounds(const Screen& screen, int row);
// The background of each cell of a row as one digit 0-7.
std::string RowBackgrounds(const Screen& screen, int row);

// A whole row as the tests expect it: `text` from `column` on and blanks elsewhere, 80
// characters (for texts of single-byte characters).
std::string ScreenRow(std::string_view text, int column = 1);

// The lines of a fixture file under tests/fixtures (without their line ends).
std::vector<std::string> ReadFixture(const std::string& relative_path);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_SCREEN_TEXT_H_
