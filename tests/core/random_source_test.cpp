// The time-seeded random numbers.
#include "core/random_source.h"

#include <gtest/gtest.h>

namespace kubo {
namespace {

TEST(TimeSeededRandomTest, SameTimeSameNumbersInRange) {
  double now = 45296.25;
  // Both lambdas capture now by reference, so assigning to it changes the time that the next
  // seeding reads.
  TimeSeededRandom a([&] { return now; });
  TimeSeededRandom b([&] { return now; });
  a.SeedFromTimeOfDay();
  b.SeedFromTimeOfDay();
  for (int i = 0; i < 1000; ++i) {
    const double x = a.Next();
    EXPECT_EQ(x, b.Next());
    EXPECT_GE(x, 0.0);
    EXPECT_LT(x, 1.0);
  }
  now = 45296.5;  // another fraction of the same second seeds differently
  b.SeedFromTimeOfDay();
  // Seeded at .5 for the first draw, then again at .25 below; the two first draws must differ.
  a.SeedFromTimeOfDay();
  const double first = a.Next();
  now = 45296.25;
  a.SeedFromTimeOfDay();
  EXPECT_NE(a.Next(), first);
}

TEST(TimeSeededRandomTest, LocalTimeOfDayIsWithinADay) {
  const double seconds = LocalSecondsSinceMidnight();
  EXPECT_GE(seconds, 0.0);
  // The bound leaves one second above the 86400 of a day.
  EXPECT_LT(seconds, 86401.0);
}

}  // namespace
}  // namespace kubo
