// The top-players offer as the screen shows it after "N": shared by the tests of the
// high-score update, which ends in the offer, and of the offer itself.
#ifndef KUBO_TESTS_SUPPORT_OFFER_SCREEN_H_
#define KUBO_TESTS_SUPPORT_OFFER_SCREEN_H_

#include <gtest/gtest.h>

#include <string>

#include "support/screen_text.h"
#include "terminal/screen.h"

namespace kubo::testing {

// The question alone on the screen, as "N" leaves it: row 11 holds the question in
// green and the answer in light grey, every other row is blank.
inline void ExpectOfferShown(const Screen& screen) {
  EXPECT_EQ(RowText(screen, 11),
            ScreenRow(std::string(19, ' ') + "Do You Want to View the Top Player List? <Y/n> N"));
  EXPECT_EQ(RowForegrounds(screen, 11).substr(19, 40), std::string(40, '2'));
  EXPECT_EQ(RowForegrounds(screen, 11).substr(60, 7), "7777777");
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row != 11) {
      EXPECT_EQ(RowText(screen, row), ScreenRow("")) << "row " << row;
    }
  }
}

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_OFFER_SCREEN_H_
