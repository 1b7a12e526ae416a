// `kubolan --check-upload`: the receiving side's check of an upload file.
#include "commands/upload_check.h"

#include <gtest/gtest.h>

#include "files/file_layer.h"
#include "files/upload_file.h"
#include "files/upload_key.h"
#include "support/file_text.h"
#include "support/game_directory.h"
#include "support/temp_directory.h"

namespace kubo {
namespace {

using testing::PaddedName;
using testing::TempDirectory;

// Each test gets a fresh game directory, builds records with that directory's key and hands them
// to the checker as a file. Changing the bytes or the key between those two steps is what makes a
// record fail.
class UploadCheckTest : public ::testing::Test {
 protected:
  // The directory has to be prepared before the key is read from it. Check uses the same key when
  // no key file is given, which is why untouched records come out genuine.
  UploadCheckTest() {
    testing::PrepareGameDirectory(dir_);
    FileLayer files(dir_.path());
    key_ = ReadUploadKey(files, kUploadKeyFileName);
  }

  // A record as the game writes it at the end of a game, with the shipped key.
  std::string Record(int month, int day, std::string_view name, double score) const {
    // The listing shows the date as month and day, two digits each, so January 5 appears as 0105
    // and the fixed year is not seen.
    return BuildUploadRecord(Date{2026, month, day}, PaddedName(name), score, key_);
  }

  // Leaving out key_file selects the key in the game directory. The last argument of the call asks
  // for UTF-8 output; the test of raw names also makes the call with false.
  CommandOutput Check(std::string_view file,
                      const std::optional<std::string>& key_file = std::nullopt) {
    return CheckUploadFile(dir_.path(), DefaultFileSystem(), file, key_file, true);
  }

  TempDirectory dir_;
  UploadKey key_;
};

TEST_F(UploadCheckTest, RecordsTheGameWroteAreGenuine) {
  dir_.Write("1234.UPL", Record(12, 21, "ALICE", 250) + Record(1, 5, "BOB", 1534));
  const CommandOutput output = Check("1234.UPL");
  EXPECT_EQ(output.out,
            "   1  1221  ALICE  250  genuine\n"
            "   2  0105  BOB  1534  genuine\n"
            "2 records: 2 genuine, 0 edited, 0 damaged\n");
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(output.status, kUploadAllGenuine);
}

// With no records nothing can fail, so the status is the same as for a file of genuine ones. The
// summary then leaves out the three tallies.
TEST_F(UploadCheckTest, AnEmptyFileIsNoRecords) {
  dir_.Write("1234.UPL", "");
  const CommandOutput output = Check("1234.UPL");
  EXPECT_EQ(output.out, "0 records\n");
  EXPECT_EQ(output.status, kUploadAllGenuine);
}

// Six copies of one genuine record, each changed in a single place, follow the original in one
// file. The last three rows print just like the genuine one, because the codes are not listed and
// only the verdict shows the change.
TEST_F(UploadCheckTest, EveryEditedFieldIsFound) {
  const std::string genuine = Record(12, 21, "ALICE", 250);
  struct Edit {
    std::size_t offset;
    std::string_view bytes;
  };
  // Date, name, score, then each of the three codes.
  const Edit edits[] = {{3, "2"}, {4, "M"}, {35, "9"}, {44, "1"}, {55, "9"}, {65, "9"}};
  std::string file = genuine;
  // Each edit starts again from the genuine record and replaces as many bytes as it puts in, so
  // the records after it stay in place. At offset 35, for example, the 2 of 250 becomes 9 and the
  // row shows 950.
  for (const Edit& edit : edits) {
    std::string edited = genuine;
    edited.replace(edit.offset, edit.bytes.size(), edit.bytes);
    // Had the byte already held the new value, the copy would still be genuine and the expected
    // listing would be wrong.
    ASSERT_NE(edited, genuine);
    file += edited;
  }
  dir_.Write("1234.UPL", file);
  const CommandOutput output = Check("1234.UPL");
  EXPECT_EQ(output.out,
            "   1  1221  ALICE  250  genuine\n"
            "   2  1222  ALICE  250  edited\n"
            "   3  1221  MLICE  250  edited\n"
            "   4  1221  ALICE  950  edited\n"
            "   5  1221  ALICE  250  edited\n"
            "   6  1221  ALICE  250  edited\n"
            "   7  1221  ALICE  250  edited\n"
            "7 records: 1 genuine, 6 edited, 0 damaged\n");
  EXPECT_EQ(output.status, kUploadNotGenuine);
}

TEST_F(UploadCheckTest, AShortTailAndByteZeroAreDamaged) {
  std::string holed = Record(3, 4, "CAROL", 99);
  // Offset 60 lies among the codes, behind the score, so the row still shows CAROL and 99 in full
  // and only the verdict changes.
  holed[60] = '\0';
  // The cut record has to come last, since it is the end of the file that makes it short. Its 20
  // bytes hold the 4 of the date and 16 of the name field.
  dir_.Write("1234.UPL",
             Record(12, 21, "ALICE", 250) + holed + Record(3, 4, "DAVE", 7).substr(0, 20));
  const CommandOutput output = Check("1234.UPL");
  EXPECT_EQ(output.out,
            "   1  1221  ALICE  250  genuine\n"
            "   2  0304  CAROL  99  damaged\n"
            "   3  0304  DAVE    damaged\n"  // the score field is cut off

            "3 records: 1 genuine, 0 edited, 2 damaged\n");
  EXPECT_EQ(output.status, kUploadNotGenuine);
}

TEST_F(UploadCheckTest, NamesAreNeverPrintedRaw) {
  std::string record = Record(12, 21, "ALICE", 250);
  // Five bytes replace the five letters of ALICE, so the score behind them does not move. The
  // codes no longer match the name, hence the verdict edited.
  record.replace(4, 5, "\x1b[2J\x8e");
  dir_.Write("1234.UPL", record);
  EXPECT_TRUE(Check("1234.UPL").out.starts_with("   1  1221  \\x1B[2J\u00c4  250  edited\n"));
  EXPECT_TRUE(CheckUploadFile(dir_.path(), DefaultFileSystem(), "1234.UPL", std::nullopt, false)
                  .out.starts_with("   1  1221  \\x1B[2J\\x8E  250  edited\n"));
}

TEST_F(UploadCheckTest, AKeyFileOfTheOperatorsOwn) {
  const UploadKey other{2.5, 1.75, 1234};
  dir_.Write("1234.UPL", BuildUploadRecord(Date{2026, 12, 21}, PaddedName("ALICE"), 250, other));
  // The same three numbers as in the key above, in the text form that a key file has.
  dir_.Write("BBS.KEY", "2.5,1.75,1234\r\n");
  // With the game directory's key the record does not check; with the operator's it does.
  EXPECT_EQ(Check("1234.UPL").status, kUploadNotGenuine);
  EXPECT_EQ(Check("1234.UPL", "BBS.KEY").status, kUploadAllGenuine);
  // Full paths work for both files, just as names relative to the game directory do.
  EXPECT_EQ(Check(dir_.PathOf("1234.UPL"), dir_.PathOf("BBS.KEY")).status, kUploadAllGenuine);
}

TEST_F(UploadCheckTest, NoCheckWithoutAKeyOrAFile) {
  dir_.Write("1234.UPL", Record(12, 21, "ALICE", 250));
  // Two numbers where a key has three, so reading it fails before any record is judged and nothing
  // is listed.
  dir_.Write("BAD.KEY", "1,2\r\n");

  CommandOutput output = Check("1234.UPL", "BAD.KEY");
  EXPECT_EQ(output.status, kUploadNotChecked);
  EXPECT_EQ(output.out, "");
  // The refusal names the operator's file, not the game's.
  EXPECT_TRUE(output.err.starts_with("kubolan: BAD.KEY: Illegal function call (error 5): "))
      << output.err;
  EXPECT_EQ(output.err.find("KUBOLAN.KEY"), std::string::npos) << output.err;

  output = Check("1234.UPL", "NONE.KEY");
  EXPECT_EQ(output.status, kUploadNotChecked);
  EXPECT_EQ(output.err,
            "kubolan: NONE.KEY: File not found (error 53): No such file or directory\n");

  output = Check("9999.UPL");
  EXPECT_EQ(output.status, kUploadNotChecked);
  EXPECT_EQ(output.err,
            "kubolan: 9999.UPL: File not found (error 53): No such file or directory\n");

  // This comes last because the check of 9999.UPL above still needs the game's key in order to
  // fail on the upload file instead.
  std::remove(dir_.PathOf("KUBOLAN.KEY").c_str());
  output = Check("1234.UPL");
  EXPECT_EQ(output.status, kUploadNotChecked);
  EXPECT_TRUE(output.err.starts_with("kubolan: KUBOLAN.KEY: File not found (error 53)"))
      << output.err;
}

}  // namespace
}  // namespace kubo
