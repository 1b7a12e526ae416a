// The file layer: the writer's bytes replacing a file and read back, the probe, the
// error values of failures, atomic replace and the record file.
#include "files/file_layer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/system_error_value.h"
#include "files/text_writer.h"
#include "support/failure_of.h"
#include "support/faulty_file_system.h"
#include "support/temp_directory.h"
#include "support/virtual_clock.h"
#include "terminal/terminal.h"

namespace kubo {
namespace {

using testing::FailureOf;
using testing::FaultyFileSystem;
using testing::FsCall;
using testing::TempDirectory;
using testing::VirtualClock;

// The layer runs on the real system's calls, of which a test can make one fail, and on
// a virtual clock, on which a test can make an end signal arrive.
class FileLayerTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared and destroyed in reverse, so files_ must stay
  // last: its initializer uses this directory's path and refers to the two objects between them.
  TempDirectory dir_;
  FaultyFileSystem faulty_;
  VirtualClock clock_;
  FileLayer files_{dir_.path(), faulty_, clock_};
};

// A number item carries its own spacing: a blank or a minus sign in front and a blank behind. So
// 250.0 after "AL" and "," gives "AL, 250 ", and -2.5 followed by -4 gives "-2.5 -4 ". Text goes
// out as it is, trailing blanks included.
TEST_F(FileLayerTest, WritesExactBytes) {
  // If the 3 short lines were written over this file in place without cutting it, its remaining x
  // bytes would show up in the comparison below.
  dir_.Write("F.TXT", std::string(500, 'x'));  // a longer old file
  TextWriter writer;
  writer.WriteTextItem("AL");
  writer.WriteTextItem(",");
  writer.WriteNumberItem(250.0);
  writer.EndLine();
  writer.WriteNumberItem(int16_t{0});
  writer.EndLine();
  writer.WriteTextItem("AB  ");
  writer.WriteNumberItem(-2.5);
  writer.WriteNumberItem(int16_t{-4});
  writer.EndLine();
  files_.ReplaceFile("F.TXT", writer.text());
  EXPECT_EQ(dir_.Read("F.TXT"), "AL, 250 \r\n 0 \r\nAB  -2.5 -4 \r\n");
  // The directory listing has to be exact, so a temporary file left behind by the replacement
  // fails the test too.
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"F.TXT"});
}

// The text item is written with 20 trailing blanks and read back without them. The comma has to be
// written as an item of its own, since it is what separates the name from the number on reading.
TEST_F(FileLayerTest, WrittenLinesReadBack) {
  TextWriter writer;
  writer.WriteTextItem("JOHN SMITH" + std::string(20, ' '));
  writer.WriteTextItem(",");
  writer.WriteNumberItem(1.5e17);
  writer.EndLine();
  files_.ReplaceFile("S.TXT", writer.text());
  TextReader& input = files_.OpenForInput("S.TXT");
  EXPECT_EQ(input.ReadTextItem(), "JOHN SMITH");
  EXPECT_EQ(input.ReadNumberItem(), 1.5e17);
  // Reading the last number also uses up the line end after it, so the end of the file is reached
  // with no further read.
  EXPECT_TRUE(input.EndOfFile());
}

TEST_F(FileLayerTest, TheInputReadsItemsAndLinesUntilItIsClosed) {
  dir_.Write("S.TXT", "A,1\r\nB,2\r\n");
  TextReader& input = files_.OpenForInput("S.TXT");
  EXPECT_EQ(input.ReadTextItem(), "A");
  EXPECT_EQ(input.ReadNumberItem(), 1);
  // Items and lines share one position. The number item took the line end after "A,1", so this
  // returns the whole second line and not an empty rest of the first.
  EXPECT_EQ(input.ReadLine(), "B,2");
  EXPECT_TRUE(input.EndOfFile());
  files_.CloseAll();
  EXPECT_EQ(files_.OpenForInput("S.TXT").ReadTextItem(), "A");  // closed, it opens again
}

// Passes every call to the real system and keeps what the replaced file holds at the
// moment the new content is renamed over it.
class RenameWatch : public FaultyFileSystem {
 public:
  // The target has to be read before the call is passed on, because the rename puts the new
  // content in its place. Binary mode keeps the CR LF bytes for the comparison, and a target that
  // does not exist yet leaves `seen` empty.
  int Rename(const std::string& from, const std::string& to) override {
    std::ifstream in(to, std::ios::binary);
    seen = std::string(std::istreambuf_iterator<char>(in), {});
    return FaultyFileSystem::Rename(from, to);
  }
  std::string seen;
};

// The watch sees the old content still whole at the rename, so the new bytes must have been
// written under another name first. The test needs a layer of its own, because the fixture's layer
// runs on faulty_.
TEST_F(FileLayerTest, ReplaceKeepsTheOldFileUntilTheNewOneTakesItsPlace) {
  dir_.Write("F.TXT", "old\r\n");
  RenameWatch watch;
  FileLayer files(dir_.path(), watch, clock_);
  files.ReplaceFile("F.TXT", "new\r\n");
  EXPECT_EQ(watch.seen, "old\r\n");
  EXPECT_EQ(dir_.Read("F.TXT"), "new\r\n");
}

// Written records are held back until CloseAll, so Abandon has only to forget them: the file on
// disk is still "old". The second half does the same with an open input, which a later open would
// otherwise meet as a file already open.
TEST_F(FileLayerTest, AbandonDropsUnwrittenRecordsAndClosesTheInput) {
  dir_.Write("F.UPL", "old");
  files_.OpenRecordFile("F.UPL");
  files_.WriteRecord(1, "new");
  files_.Abandon();
  EXPECT_EQ(dir_.Read("F.UPL"), "old");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"F.UPL"});
  files_.OpenForInput("F.UPL");
  files_.Abandon();
  EXPECT_EQ(files_.OpenForInput("F.UPL").ReadLine(), "old");  // nothing stays open
}

// The inner scope ends without a CloseAll, so the destructor runs with a record still pending. It
// must not write the file out: NEW.UPL did not exist before and must not exist afterwards.
TEST_F(FileLayerTest, DestructionDropsUnwrittenRecords) {
  {
    FileLayer files(dir_.path());
    files.OpenRecordFile("NEW.UPL");
    files.WriteRecord(1, "half");
  }
  EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(FileLayerTest, ProbeAnswersPresentAndMissing) {
  dir_.Write("HERE.TXT", "x\r\n");
  EXPECT_TRUE(files_.ProbeFile("HERE.TXT"));
  files_.OpenForInput("HERE.TXT");  // the probe left nothing open
  files_.CloseAll();

  EXPECT_FALSE(files_.ProbeFile("GONE.TXT"));
  EXPECT_FALSE(files_.ProbeFile(""));  // a bad name is missing too
  // Asking about a missing file must not create it.
  EXPECT_FALSE(dir_.Exists("GONE.TXT"));
}

// A missing file is an answer, false, but any other failure to open is thrown, with section 994
// where the other opens report 999. It is shown once with an injected errno and once with a real
// directory standing under the file's name.
TEST_F(FileLayerTest, ProbeOtherFailureReportsItsOpen) {
  faulty_.Fail(FsCall::kOpen, EACCES);
  const auto [value, location] = FailureOf([&] { files_.ProbeFile("X.TXT"); });
  EXPECT_EQ(value, ErrorValue::kPermissionDenied);
  EXPECT_EQ(location, 994);

  std::filesystem::create_directory(dir_.PathOf("DIR.SCO"));
  const auto [dir_value, dir_location] = FailureOf([&] { files_.ProbeFile("DIR.SCO"); });
  EXPECT_EQ(dir_value, ErrorValue::kPathFileAccessError);
  EXPECT_EQ(dir_location, 994);
}

// These two calls come after the file has been opened, so a failure there has a descriptor to give
// back. Both ways of opening are tried, for input and as the target of a replacement.
TEST_F(FileLayerTest, FailuresOfTheFileTypeCheckReportTheOpen) {
  dir_.Write("A.TXT", "a\r\n");
  for (const FsCall call : {FsCall::kStat, FsCall::kClearNonBlocking}) {
    SCOPED_TRACE(testing::FsCallName(call));
    faulty_.Fail(call, EIO);
    EXPECT_EQ(FailureOf([&] { files_.OpenForInput("A.TXT"); }),
              std::make_pair(ErrorValue::kDeviceIoError, 999));
    // An armed fault is used up by the one call it fails, so it has to be armed again for the
    // second operation.
    faulty_.Fail(call, EIO);
    EXPECT_EQ(FailureOf([&] { files_.ReplaceFile("A.TXT", "b"); }).first,
              ErrorValue::kDeviceIoError);
  }
  // No open is made to fail in this test, so equal counts mean that every descriptor was closed,
  // also on the failing paths.
  EXPECT_EQ(faulty_.calls(FsCall::kClose), faulty_.calls(FsCall::kOpen));
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"A.TXT"});
  files_.OpenForInput("A.TXT");  // nothing stays open
}

TEST_F(FileLayerTest, OpenFailuresReportTheOpensSection) {
  std::filesystem::create_directory(dir_.PathOf("DIR"));
  dir_.Write("PLAIN", "");
  struct Case {
    const char* name;
    bool output;
    ErrorValue value;
  };
  // The direction matters for a missing directory: NODIR/X.TXT is "file not found" for input but
  // "path not found" for output. Going through PLAIN, an ordinary file used as a directory, is
  // "path not found" both ways.
  const Case cases[] = {
      {"MISSING.TXT", false, ErrorValue::kFileNotFound},
      {"DIR", false, ErrorValue::kPathFileAccessError},
      {"", false, ErrorValue::kBadFileNameOrNumber},
      {"", true, ErrorValue::kBadFileNameOrNumber},
      {"PLAIN/X.TXT", false, ErrorValue::kPathNotFound},
      {"PLAIN/X.TXT", true, ErrorValue::kPathNotFound},
      {"NODIR/X.TXT", true, ErrorValue::kPathNotFound},
      {"NODIR/X.TXT", false, ErrorValue::kFileNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.output ? " for output" : " for input"));
    const auto [value, location] = FailureOf([&] {
      if (c.output) {
        files_.ReplaceFile(c.name, "");
      } else {
        files_.OpenForInput(c.name);
      }
    });
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(location, 999);
  }
  // A name of 300 characters is over the usual limit of 255 bytes for one name, so the system
  // itself refuses it with ENAMETOOLONG.
  EXPECT_EQ(FailureOf([&] { files_.ReplaceFile(std::string(300, 'N'), ""); }).first,
            ErrorValue::kBadFileName);
}

TEST_F(FileLayerTest, FailedWritesKeepTheOldFile) {
  struct Case {
    FsCall call;
    int errno_value;
    ErrorValue value;
    // How many calls of this kind succeed before the one that fails. It stands last, with a
    // default, so that rows failing the first call can leave it out.
    int skip = 0;
  };
  const Case cases[] = {
      {FsCall::kOpen, EACCES, ErrorValue::kPermissionDenied},
      {FsCall::kOpen, EROFS, ErrorValue::kPermissionDenied},
      {FsCall::kOpen, EMFILE, ErrorValue::kTooManyFiles},
      {FsCall::kWrite, ENOSPC, ErrorValue::kDiskFull},
      {FsCall::kWrite, EIO, ErrorValue::kDeviceIoError},
      {FsCall::kWrite, EACCES, ErrorValue::kPermissionDenied},
      {FsCall::kSync, EIO, ErrorValue::kDeviceIoError},
      {FsCall::kSync, ENOSPC, ErrorValue::kDiskFull},
      // The first close is of the check that the old file may be written.
      {FsCall::kClose, EIO, ErrorValue::kDeviceIoError, 1},
      {FsCall::kRename, EACCES, ErrorValue::kPermissionDenied},
      {FsCall::kRename, EIO, ErrorValue::kDeviceIoError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.call)) + " errno " +
                 std::to_string(c.errno_value));
    // The old content is put back for each row, so that one row's outcome cannot hide or cause the
    // next one's.
    dir_.Write("KUBOLAN.SCO", "old\r\n");
    faulty_.Fail(c.call, c.errno_value, c.skip);
    const auto [value, location] = FailureOf([&] {
      TextWriter writer;
      for (int i = 0; i < 50; ++i) {
        writer.WriteTextItem("NAME");
        writer.WriteNumberItem(1.0);
        writer.EndLine();
      }
      files_.ReplaceFile("KUBOLAN.SCO", writer.text());
    });
    EXPECT_EQ(value, c.value);
    // The open reports its own section; later failures their caller's.
    EXPECT_EQ(location, c.call == FsCall::kOpen ? 999 : -1);
    EXPECT_EQ(dir_.Read("KUBOLAN.SCO"), "old\r\n");
    EXPECT_EQ(dir_.Names(), std::vector<std::string>{"KUBOLAN.SCO"});
    files_.OpenForInput("KUBOLAN.SCO");  // the failure left nothing open
    files_.CloseAll();
  }
}

// The bytes of a large file: lines of a name, "," and a number.
std::string LargeFileBytes(int lines) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) bytes += "NAME, " + std::to_string(i % 30000) + " \r\n";
  return bytes;
}

// Replaces F.TXT with `lines` lines of a name, "," and a number.
void WriteLargeFile(FileLayer& files, int lines) {
  TextWriter writer;
  for (int i = 0; i < lines; ++i) {
    writer.WriteTextItem("NAME");
    writer.WriteTextItem(",");
    writer.WriteNumberItem(static_cast<int16_t>(i % 30000));
    writer.EndLine();
  }
  files.ReplaceFile("F.TXT", writer.text());
}

TEST_F(FileLayerTest, OutputGoesOutInFewLargeWrites) {
  files_.ReplaceFile("S.TXT", "small\r\n");
  // The counter runs on through the whole test, which is why the limit for the large file below is
  // 1 + 4 and not 4.
  EXPECT_EQ(faulty_.calls(FsCall::kWrite), 1);

  // About 3 MB of 14-byte lines.
  constexpr int kLines = 220000;
  WriteLargeFile(files_, kLines);
  EXPECT_EQ(dir_.Read("F.TXT"), LargeFileBytes(kLines));
  // At most four writes for about 3 MB means pieces of some 750 KB on average, so a write per line
  // or per small block would fail here.
  EXPECT_LE(faulty_.calls(FsCall::kWrite), 1 + 4);
}

TEST_F(FileLayerTest, DiskFullIsNoticedAtTheWriteThatFails) {
  dir_.Write("F.TXT", "old\r\n");
  // A later write of a large file fails there.
  faulty_.Fail(FsCall::kWrite, ENOSPC, 1);
  // The first write succeeds and the second fails, so part of the new content is already on disk
  // at that point. The checks below show that it was not in F.TXT and that it was removed.
  EXPECT_EQ(FailureOf([&] { WriteLargeFile(files_, 220000); }).first, ErrorValue::kDiskFull);
  // Exactly two writes: nothing more is attempted after the one that failed.
  EXPECT_EQ(faulty_.calls(FsCall::kWrite), 2);
  EXPECT_EQ(dir_.Read("F.TXT"), "old\r\n");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"F.TXT"});
  // The one write of a small file.
  faulty_.Fail(FsCall::kWrite, ENOSPC);
  EXPECT_EQ(FailureOf([&] { files_.ReplaceFile("F.TXT", "a\r\n"); }).first, ErrorValue::kDiskFull);
  EXPECT_EQ(dir_.Read("F.TXT"), "old\r\n");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"F.TXT"});
}

// The layer holds one open file, whatever its kind. While it does, even ReplaceFile and
// ReadWholeFile, which leave nothing open themselves, are refused.
TEST_F(FileLayerTest, OneFileAtATime) {
  dir_.Write("A.TXT", "a\r\n");
  files_.OpenForInput("A.TXT");
  EXPECT_EQ(FailureOf([&] { files_.ReplaceFile("B.TXT", "b"); }).first,
            ErrorValue::kFileAlreadyOpen);
  EXPECT_EQ(FailureOf([&] { files_.OpenForInput("A.TXT"); }).first, ErrorValue::kFileAlreadyOpen);
  EXPECT_EQ(FailureOf([&] { files_.OpenRecordFile("A.TXT"); }).first, ErrorValue::kFileAlreadyOpen);
  EXPECT_EQ(FailureOf([&] { files_.ReadWholeFile("A.TXT"); }).first, ErrorValue::kFileAlreadyOpen);
  // The record calls need an open record file. A text input does not count as one, and neither
  // does having nothing open, as RecordFileLength shows after the close: both give the same error
  // value.
  EXPECT_EQ(FailureOf([&] { files_.WriteRecord(1, "x"); }).first, ErrorValue::kBadFileNameOrNumber);
  files_.CloseAll();
  EXPECT_EQ(FailureOf([&] { files_.RecordFileLength(); }).first, ErrorValue::kBadFileNameOrNumber);
  EXPECT_FALSE(dir_.Exists("B.TXT"));
  files_.CloseAll();  // closing nothing is fine
}

TEST_F(FileLayerTest, DeleteFile) {
  dir_.Write("A.SAV", "x");
  files_.DeleteFile("A.SAV");
  EXPECT_FALSE(dir_.Exists("A.SAV"));
  EXPECT_EQ(FailureOf([&] { files_.DeleteFile("A.SAV"); }).first, ErrorValue::kFileNotFound);
  // The fault hits only the unlink, so the file is still there afterwards and can be checked.
  faulty_.Fail(FsCall::kUnlink, EACCES);
  dir_.Write("B.SAV", "x");
  EXPECT_EQ(FailureOf([&] { files_.DeleteFile("B.SAV"); }).first, ErrorValue::kPermissionDenied);
  EXPECT_TRUE(dir_.Exists("B.SAV"));
}

// Record n starts at byte (n - 1) times the length of the data passed in, so record 2 of four
// bytes starts at byte 4. Records may be written in any order.
TEST_F(FileLayerTest, RecordFileIsCreatedAndWrittenAtRecordNumbers) {
  files_.OpenRecordFile("1234.UPL");
  EXPECT_EQ(files_.RecordFileLength(), 0);
  // A record file that did not exist is created at its close even when no record was written, here
  // with no bytes in it.
  files_.CloseAll();
  EXPECT_EQ(dir_.Read("1234.UPL"), "");

  files_.OpenRecordFile("1234.UPL");
  files_.WriteRecord(2, "bbbb");
  files_.WriteRecord(1, "aaaa");
  // The length includes records not yet on disk: two records of four bytes give 8 before the
  // close. Record numbers start at 1, and the refused record 0 below leaves the pending ones as
  // they were.
  EXPECT_EQ(files_.RecordFileLength(), 8);
  EXPECT_EQ(FailureOf([&] { files_.WriteRecord(0, "zzzz"); }).first, ErrorValue::kBadRecordNumber);
  files_.CloseAll();
  EXPECT_EQ(dir_.Read("1234.UPL"), "aaaabbbb");

  dir_.Write("OLD.UPL", std::string(10, 'x'));
  files_.OpenRecordFile("OLD.UPL");
  EXPECT_EQ(files_.RecordFileLength(), 10);
  files_.WriteRecord(2, "yyyy");  // over the partial tail
  files_.WriteRecord(5, "zzzz");  // past the end
  files_.CloseAll();
  // Record 2 covers bytes 4 to 7 and leaves the last two x bytes alone. Record 5 starts at byte
  // 16, so the gap from byte 10 to byte 15 is filled with six zero bytes.
  EXPECT_EQ(dir_.Read("OLD.UPL"), std::string("xxxxyyyyxx") + std::string(6, '\0') + "zzzz");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"1234.UPL", "OLD.UPL"}));
}

// Closing an existing record file to which nothing was written makes no rename, unlike the new
// file above, which its close has to create.
TEST_F(FileLayerTest, RecordFileUnchangedIsNotRewritten) {
  dir_.Write("1.UPL", "abc");
  files_.OpenRecordFile("1.UPL");
  files_.CloseAll();
  EXPECT_EQ(faulty_.calls(FsCall::kRename), 0);
}

TEST_F(FileLayerTest, RecordWriteFailureKeepsTheOldRecords) {
  dir_.Write("1.UPL", "abcd");
  files_.OpenRecordFile("1.UPL");
  files_.WriteRecord(2, "efgh");
  faulty_.Fail(FsCall::kWrite, ENOSPC);
  // WriteRecord only changes the pending content, so a full disk shows up here, at the close.
  // Callers have to expect failures from CloseAll and not only from the writes.
  EXPECT_EQ(FailureOf([&] { files_.CloseAll(); }).first, ErrorValue::kDiskFull);
  EXPECT_EQ(dir_.Read("1.UPL"), "abcd");
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"1.UPL"});
}

TEST_F(FileLayerTest, EveryFileFailureNamesItsFileAndCause) {
  dir_.Write("E.TXT", "");
  struct Case {
    std::function<void(FileLayer&)> body;
    std::string file;
    std::string detail;
  };
  // The length is given because a string built from the literal alone would stop at the zero byte
  // and be just "A".
  const std::string nul_name("A\0B", 3);
  const Case cases[] = {
      {[](FileLayer& f) { f.OpenForInput("E.TXT").ReadTextItem(); }, "E.TXT",
       "E.TXT: the file ends early"},
      {[](FileLayer& f) { f.OpenForInput("E.TXT").ReadNumberItem(); }, "E.TXT",
       "E.TXT: the file ends early"},
      {[](FileLayer& f) { f.OpenForInput("E.TXT").ReadLine(); }, "E.TXT",
       "E.TXT: the file ends early"},
      {[](FileLayer& f) { f.OpenForInput("NONE.TXT"); }, "NONE.TXT",
       "NONE.TXT: No such file or directory"},
      {[](FileLayer& f) { f.DeleteFile("NONE.TXT"); }, "NONE.TXT",
       "NONE.TXT: No such file or directory"},
      {[](FileLayer& f) { f.ReplaceFile("NODIR/X.TXT", ""); }, "NODIR/X.TXT",
       "NODIR/X.TXT: its directory is missing"},
      {[](FileLayer& f) { f.OpenForInput("E.TXT"), f.OpenForInput("F.TXT"); }, "F.TXT",
       "F.TXT: another file is open"},
      {[](FileLayer& f) { f.OpenRecordFile("1.UPL"), f.WriteRecord(0, "x"); }, "1.UPL",
       "1.UPL: record 0 cannot be written"},
      {[&](FileLayer& f) { f.OpenForInput(nul_name); }, nul_name,
       nul_name + ": the name holds a byte 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    // Each case gets a fresh layer, since several leave a file open when they fail, and the next
    // case would then meet that instead of its own failure.
    FileLayer files(dir_.path());
    try {
      c.body(files);
      ADD_FAILURE() << "no failure";
    } catch (const GameError& error) {
      EXPECT_EQ(error.file(), c.file);
      EXPECT_EQ(error.detail(), c.detail);
    }
  }
}

TEST_F(FileLayerTest, EveryRenameIsFollowedByASyncOfTheDirectory) {
  files_.ReplaceFile("A.TXT", "");
  files_.OpenRecordFile("1.UPL");  // created at its close
  files_.CloseAll();
  EXPECT_EQ(faulty_.calls(FsCall::kRename), 2);
  EXPECT_EQ(faulty_.calls(FsCall::kSyncDirectory), 2);

  // A file system that cannot sync directories, or a directory that may not be
  // opened, is no failure; a device error is, with the new file in its place.
  for (const int errno_value : {EINVAL, EACCES}) {
    // Each fault covers one sync, and the replacement after it must simply return: an exception
    // here would fail the test.
    faulty_.Fail(FsCall::kSyncDirectory, errno_value);
    files_.ReplaceFile("A.TXT", "b");
  }
  faulty_.Fail(FsCall::kSyncDirectory, EIO);
  EXPECT_EQ(FailureOf([&] { files_.ReplaceFile("A.TXT", "c"); }).first, ErrorValue::kDeviceIoError);
  // The sync comes after the rename, so its failure is reported but the replacement is not undone:
  // the file already holds "c".
  EXPECT_EQ(dir_.Read("A.TXT"), "c");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"1.UPL", "A.TXT"}));
  files_.OpenForInput("A.TXT");  // nothing stays open
}

// Whether `body` ends with EndRequested for the given exit status.
template <typename Body>
bool EndsWith(int exit_status, Body&& body) {
  // A body that returns normally, or ends with another status, gives false. Other exceptions are
  // let through and fail the test by themselves, such as the GameError of a read past the end of
  // the file.
  try {
    body();
  } catch (const EndRequested& end) {
    return end.exit_status == exit_status;
  }
  return false;
}

TEST_F(FileLayerTest, PureReadingGivesWayToAnEndSignal) {
  // Long enough that its reading looks at the signals many times.
  constexpr int kLines = 100000;
  dir_.Write("BIG.TXT", LargeFileBytes(kLines));
  // The signal is there from the start of the virtual clock, so all three calls meet it while they
  // read. The exit status is 128 plus the signal number: 15 gives 143, and 1 gives 129 further
  // down.
  clock_.SignalAt(0, 15);
  EXPECT_TRUE(EndsWith(143, [&] { files_.OpenForInput("BIG.TXT"); }));
  EXPECT_TRUE(EndsWith(143, [&] { files_.ProbeFile("BIG.TXT"); }));
  EXPECT_TRUE(EndsWith(143, [&] { files_.OpenRecordFile("BIG.TXT"); }));

  // A signal arriving while the items are read is noticed within a stretch of bytes.
  clock_.SignalAt(1, 1);
  TextReader& input = files_.OpenForInput("BIG.TXT");
  int items = 0;
  EXPECT_TRUE(EndsWith(129, [&] {
    for (;;) {
      input.ReadTextItem();
      // The signal is set for time 1, so the open still succeeds. This sleep, after the tenth
      // name, moves the clock there, and the reads that follow have to notice it.
      if (++items == 10) clock_.SleepMs(1);
      input.ReadNumberItem();
    }
  }));
  // The signals are looked at only now and then, so some reading after the tenth name is allowed,
  // but it must stay under 10000 of the 100000 lines.
  EXPECT_LT(items, kLines / 10) << "the signal was not noticed";
  // Without this the signal would still be pending, and the open below would end in the same way
  // instead of showing that the file was closed.
  clock_.ClearSignal();
  files_.OpenForInput("BIG.TXT");  // the ending closed the file
  files_.CloseAll();

  // The same when the lines are read.
  clock_.SignalAt(2, 1);
  TextReader& lines_input = files_.OpenForInput("BIG.TXT");
  int lines = 0;
  EXPECT_TRUE(EndsWith(129, [&] {
    for (;;) {
      lines_input.ReadLine();
      if (++lines == 10) clock_.SleepMs(2);
    }
  }));
  EXPECT_LT(lines, kLines / 10) << "the signal was not noticed";
  clock_.ClearSignal();
  files_.OpenForInput("BIG.TXT");
  files_.CloseAll();
}

TEST_F(FileLayerTest, ARewriteIsFinishedThroughAnEndSignal) {
  constexpr int kLines = 100000;
  dir_.Write("BIG.TXT", LargeFileBytes(kLines));
  {
    // Under the lock the reading of a read-modify-write goes on.
    DirectoryLock lock = files_.LockDirectory();
    // This signal is not cleared, so it stays pending for the rest of the test, also after the
    // lock is released.
    clock_.SignalAt(0, 15);
    TextReader& input = files_.OpenForInput("BIG.TXT");
    int lines = 0;
    while (!input.EndOfFile()) {
      input.ReadLine();
      ++lines;
    }
    files_.CloseAll();
    EXPECT_EQ(lines, kLines);
  }
  // So does any writing, and any reading that is deferred.
  WriteLargeFile(files_, kLines);
  EXPECT_EQ(dir_.Read("F.TXT"), LargeFileBytes(kLines));
  // The deferral has to be kept in a named object for the reading below. Without it, opening a
  // file of this size with the signal pending would end as in the test before.
  EndSignalsDeferred deferred = files_.DeferEndSignals();
  files_.OpenForInput("F.TXT");
  files_.CloseAll();
}

// Several errno values share one error value, so the mapping cannot be turned back. EDOM stands
// for those without an entry of their own, which come out as a device error.
TEST(SystemErrorValueTest, Table) {
  const std::pair<int, ErrorValue> cases[] = {{ENOENT, ErrorValue::kFileNotFound},
                                              {EACCES, ErrorValue::kPermissionDenied},
                                              {EPERM, ErrorValue::kPermissionDenied},
                                              {EROFS, ErrorValue::kPermissionDenied},
                                              {ENOSPC, ErrorValue::kDiskFull},
                                              {EMFILE, ErrorValue::kTooManyFiles},
                                              {ENFILE, ErrorValue::kTooManyFiles},
                                              {ENOTDIR, ErrorValue::kPathNotFound},
                                              {EISDIR, ErrorValue::kPathFileAccessError},
                                              {ENAMETOOLONG, ErrorValue::kBadFileName},
                                              {EIO, ErrorValue::kDeviceIoError},
                                              {EINVAL, ErrorValue::kBadFileNameOrNumber},
                                              {ENOMEM, ErrorValue::kOutOfMemory},
                                              {EDOM, ErrorValue::kDeviceIoError /* none */}};
  for (const auto& [errno_value, value] : cases) {
    EXPECT_EQ(ErrorValueOfErrno(errno_value), value) << errno_value;
  }
  // The error's detail joins the file's name and the system's own text for the errno, so the
  // expected string follows the platform's wording.
  const GameError error = SystemFailure(ENOENT, "KUBOLAN.INS");
  EXPECT_EQ(error.value(), ErrorValue::kFileNotFound);
  EXPECT_EQ(error.file(), "KUBOLAN.INS");
  EXPECT_EQ(error.detail(), "KUBOLAN.INS: No such file or directory");
}

}  // namespace
}  // namespace kubo
