// Screen pictures kept as fixture files (tests/fixtures/board/, tests/fixtures/flow/): a
// column ruler, then lines that begin with their screen row number. A picture compares
// with the cell model row by row, as text.
//
// PICTURE_UPDATE=1 in the environment makes every comparison write the picture from
// the screen instead of failing (creating the file when it is missing), as E2E_UPDATE=1
// does for the end-to-end pictures: read the changed pictures through before
// committing them.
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

// The part of the screen a picture shows.
struct PictureArea {
  int first_row = 1;
  int last_row = kScreenRows;
  int first_column = 1;
  int width = kScreenColumns;
};

// Where the screen differs from the picture under tests/fixtures, which must show the
// rows of `area` and no others: one line for each row that differs, or for a row that
// the picture lacks; nothing when they agree. Under PICTURE_UPDATE=1 the picture is
// written from the screen and nothing differs.
std::vector<std::string> PictureMismatches(const Screen& screen, const std::string& relative_path,
                                           const PictureArea& area);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_PICTURE_H_
