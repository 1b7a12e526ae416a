// The number rules: numbers as text, fields, text as numbers, 16-bit storage.
#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/game_error.h"

namespace kubo {
namespace {

// A number that is not negative starts with a blank where a negative one has its minus sign, so 35
// reads " 35" and -4 reads "-4". Both integer widths are tried down to their lowest value.
TEST(NumberTextTest, Integers) {
  EXPECT_EQ(NumberText(int16_t{0}), " 0");
  EXPECT_EQ(NumberText(int16_t{35}), " 35");
  EXPECT_EQ(NumberText(int16_t{-4}), "-4");
  EXPECT_EQ(NumberText(int16_t{-32768}), "-32768");
  EXPECT_EQ(NumberText(int32_t{999}), " 999");
  EXPECT_EQ(NumberText(int32_t{-2147483647 - 1}), "-2147483648");
}

// The expected text includes the leading blank or minus sign.
struct DoubleCase {
  double value;
  const char* text;
};

// At most 16 significant digits are shown, without trailing zeros or a zero before the point.
// Plain notation holds while 16 digits are enough: 1e-16 still fits in 16 decimals, but 1.5e-16
// would need 17 and turns into 1.5D-16. Likewise 1234567890123456 stays plain and 1e16 does not.
// The exponent has a sign and at least two digits.
TEST(NumberTextTest, Doubles) {
  const DoubleCase cases[] = {
      {0.0, " 0"},
      {-0.0, " 0"},
      {250.0, " 250"},
      {-250.0, "-250"},
      {2.5, " 2.5"},
      {0.25, " .25"},
      {0.5, " .5"},
      {-0.5, "-.5"},
      {0.0000123, " .0000123"},
      {1e16, " 1D+16"},
      {12345678901234567.0, " 1.234567890123457D+16"},
      {0.000000000000000015, " 1.5D-17"},
      {std::ldexp(1.0, -24), " 5.960464477539063D-08"},  // a tie at digit 17 rounds up
      {9999999999999999.0, " 1D+16"},                    // the double nearest is 1e16
      {999999999999999.0, " 999999999999999"},
      {1234567890123456.0, " 1234567890123456"},
      {0.1, " .1"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},  // exact digits ...6663 round down
      {1e-16, " .0000000000000001"},
      {1e-17, " 1D-17"},
      {1.5e-16, " 1.5D-16"},
      {123.456, " 123.456"},
      {1e100, " 1D+100"},
      {-1.25e-300, "-1.25D-300"},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
      {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
      {1125.0, " 1125"},
      {0.9999999999999999, " .9999999999999999"},
      {0.99999999999999995, " 1"},  // 17 nines round up into the units
  };
  for (const DoubleCase& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << "value " << c.value;
  }
}

// FAIL() returns from the test, so it is reached only when nothing was thrown.
TEST(NumberTextTest, NonFiniteDoubleOverflows) {
  try {
    NumberText(std::numeric_limits<double>::infinity());
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(e.value(), ErrorValue::kOverflow);
  }
}

// The width is a minimum: short numbers are filled with blanks on the left, with no column kept
// for a sign, and 105 in a field of 2 keeps all three digits.
TEST(FormatNumberFieldTest, Widths) {
  EXPECT_EQ(FormatNumberField(0, 3), "  0");
  EXPECT_EQ(FormatNumberField(7, 4), "   7");
  EXPECT_EQ(FormatNumberField(35, 2), "35");
  EXPECT_EQ(FormatNumberField(1125, 4), "1125");
  EXPECT_EQ(FormatNumberField(105, 2), "105");
}

TEST(FormatNumberFieldTest, NegativeFailsInItsSection) {
  try {
    FormatNumberField(-1, 2);
    FAIL();
  } catch (const GameError& e) {
    EXPECT_EQ(e.value(), ErrorValue::kIllegalFunctionCall);
    EXPECT_EQ(e.location(), 999);
  }
}

// The 16-bit rounding test uses this type too; there the value is the integer expected after
// rounding.
struct TextCase {
  const char* text;
  double value;
};

// Reading stops at the first character that cannot continue the number and keeps what came before:
// "5-3" gives 5, and "&O19" gives 1 because 9 is no octal digit. Text with no number at its start
// gives 0, not an error.
TEST(NumberFromTextTest, Cases) {
  const TextCase cases[] = {
      {"  1 2 3abc", 123},
      {"abc", 0},
      {"", 0},
      {"-5", -5},
      {"+5", 5},
      {"1.5E2", 150},
      {"1.5D2", 150},
      {"1.5e2", 150},
      {"2.5D-1", 0.25},
      {"1E+3", 1000},
      {"1E", 1},  // an exponent without digits is not read
      {"1E+", 1},
      {".5", 0.5},
      {"-.25", -0.25},
      {".", 0},
      {"-", 0},
      {"1.2.3", 1.2},
      {"\t7\n7", 77},
      {" 250 ", 250},
      {"12,5", 12},
      {"5-3", 5},
      {"&H1F", 31},
      {"&hff", 255},
      {"&O17", 15},
      {"&O19", 1},
      {"&Hxyz", 0},
      {"& H10", 16},  // blanks are ignored anywhere, also after the ampersand
      {"&", 0},
      {"1e-400", 0},
      {"0001234", 1234},
      {"1234567890", 1234567890},
      {" 1D+16", 1e16},
      {" 5.960464477539063D-08", 5.960464477539063e-08},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(NumberFromText(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

// Both a large exponent and a long run of plain digits must overflow.
TEST(NumberFromTextTest, TooLargeOverflows) {
  for (const std::string& text :
       {std::string("1E999"), std::string("-2D+400"), "1" + std::string(400, '0')}) {
    try {
      NumberFromText(text);
      FAIL() << text;
    } catch (const GameError& e) {
      EXPECT_EQ(e.value(), ErrorValue::kOverflow);
    }
  }
  // The opposite end is no error: 1e-401 is below the smallest double and becomes 0.
  EXPECT_EQ(NumberFromText("." + std::string(400, '0') + "1"), 0);
}

TEST(NumberFromTextTest, ReadsBackEveryNumberText) {
  for (double v : {0.1, 1.0 / 3.0, 250.0, -4.0, 1e16, 1.5e-17, 123.456, 1e100}) {
    EXPECT_DOUBLE_EQ(NumberFromText(NumberText(v)), v);
  }
}

// Rounding comes before the range check, so 32767.4 still fits.
TEST(ToInteger16Test, RoundsHalfToEven) {
  const TextCase cases[] = {{"0.5", 0},       {"1.5", 2},         {"2.5", 2},        {"-0.5", 0},
                            {"-1.5", -2},     {"-2.5", -2},       {"2.4999", 2},     {"2.5001", 3},
                            {"32767", 32767}, {"-32768", -32768}, {"32767.4", 32767}};
  for (const TextCase& c : cases) {
    EXPECT_EQ(ToInteger16(NumberFromText(c.text)), c.value) << c.text;
  }
}

// The tie 32767.5 goes to the even 32768, one past the top, and -32768.6 rounds to -32769. NaN
// raises the same error.
TEST(ToInteger16Test, OutOfRangeOverflows) {
  for (double v : {32767.5, -32768.6, 1e10, std::nan("")}) {
    try {
      ToInteger16(v);
      FAIL() << v;
    } catch (const GameError& e) {
      EXPECT_EQ(e.value(), ErrorValue::kOverflow);
    }
  }
}

}  // namespace
}  // namespace kubo
