// The listing of the game directory as a set of names: what it was made with, and the
// names put in place or removed since, through its table's growth.
#include "files/directory_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kubo {
namespace {

TEST(DirectoryListingTest, ARemovedNameListedTwiceIsGone) {
  // Before the table is built and after.
  for (int questions : {0, 10}) {
    DirectoryListing listing({"A.SAV", "B.SAV", "A.SAV"});
    for (int i = 0; i < questions; ++i) EXPECT_TRUE(listing.Holds("B.SAV"));
    listing.Remove("A.SAV");
    EXPECT_FALSE(listing.Holds("A.SAV")) << questions;
    for (int i = 0; i < 40; ++i) listing.Add("N" + std::to_string(i) + ".SAV");
    EXPECT_FALSE(listing.Holds("A.SAV")) << questions;
    EXPECT_TRUE(listing.Holds("N39.SAV"));
  }
}

TEST(DirectoryListingTest, HoldsWhatWasListedAndWhatChangedSince) {
  std::vector<std::string> names;
  for (int i = 0; i < 1000; ++i) names.push_back("P" + std::to_string(i) + ".SAV");
  names.push_back("P7.SAV");  // listed twice, as a changing directory may
  DirectoryListing listing(names);
  for (const std::string& name : names) EXPECT_TRUE(listing.Holds(name)) << name;
  for (const char* name : {"P1000.SAV", "P7.SA", "p7.SAV", ""}) {
    EXPECT_FALSE(listing.Holds(name)) << name;
  }

  listing.Remove("P7.SAV");
  listing.Remove("NEVER.SAV");
  EXPECT_FALSE(listing.Holds("P7.SAV"));
  EXPECT_TRUE(listing.Holds("P8.SAV"));
  // Enough new names to make the table grow, the removed one among them.
  for (int i = 1000; i < 3000; ++i) listing.Add("P" + std::to_string(i) + ".SAV");
  listing.Add("P7.SAV");
  listing.Add("P7.SAV");
  for (int i = 0; i < 3000; ++i) {
    EXPECT_TRUE(listing.Holds("P" + std::to_string(i) + ".SAV")) << i;
  }
  listing.Remove("P2999.SAV");
  EXPECT_FALSE(listing.Holds("P2999.SAV"));
  EXPECT_FALSE(listing.Holds("P3000.SAV"));
}

}  // namespace
}  // namespace kubo
