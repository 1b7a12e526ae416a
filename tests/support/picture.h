// Screen pictures kept as fixture files: a column ruler, then lines that begin with
// their screen row number. A picture compares with the cell model row by row, as text.
#ifndef KUBO_TESTS_SUPPORT_PICTURE_H_
#define KUBO_TESTS_SUPPORT_PICTURE_H_

#include <string>
#include <vector>

#include "terminal/screen.h"

namespace kubo::testing {

struct PictureRow {
  int row;           // screen row, from 1
  std::string text;  // UTF-8, padded with blanks to the picture's width
};

// The rows of a picture under tests/fixtures that covers `width` columns. The row
// texts start where the ruler's first '.' stands (the second line of the file).
std::vector<PictureRow> ReadPicture(const std::string& relative_path, int width);

// Columns `first_column` to `first_column + width - 1` of a screen row as UTF-8.
std::string ScreenSpan(const Screen& screen, int row, int first_column, int width);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_PICTURE_H_
