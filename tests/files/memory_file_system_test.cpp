// The in-memory file system under the file layer: what the fuzz targets run on.
#include "support/memory_file_system.h"

#include <gtest/gtest.h>

#include "files/file_layer.h"
#include "files/text_writer.h"

namespace kubo {
namespace {

// Drives one FileLayer through text, record and delete calls and checks the bytes left in the map;
// the steps build on each other, so the order matters.
TEST(MemoryFileSystemTest, CarriesTheFileLayerLikeADisk) {
  testing::MemoryFileSystem memory;
  const std::string directory = "/game";
  FileLayer files(directory, memory);

  EXPECT_FALSE(files.ProbeFile("A.TXT"));
  TextWriter writer;
  writer.WriteTextItem("AL");
  writer.WriteTextItem(",");
  writer.WriteNumberItem(int16_t{250});
  writer.EndLine();
  files.ReplaceFile("A.TXT", writer.text());
  // The number item brings its own blanks: 250 is stored as " 250 ".
  EXPECT_EQ(memory.files, (std::map<std::string, std::string>{{"/game/A.TXT", "AL, 250 \r\n"}}));

  TextReader& input = files.OpenForInput("A.TXT");
  EXPECT_EQ(input.ReadTextItem(), "AL");
  EXPECT_EQ(input.ReadNumberItem(), 250);
  EXPECT_TRUE(input.EndOfFile());
  files.CloseAll();

  files.OpenRecordFile("R.UPL");
  files.WriteRecord(2, "abc");
  files.CloseAll();
  // Records count from 1, so writing record 2 first leaves three zero bytes before it; the length
  // 6 keeps the literal from ending at its first zero.
  EXPECT_EQ(memory.files.at("/game/R.UPL"), std::string("\0\0\0abc", 6));

  files.DeleteFile("A.TXT");
  EXPECT_FALSE(files.ProbeFile("A.TXT"));
  EXPECT_THROW(files.DeleteFile("A.TXT"), GameError);
}

}  // namespace
}  // namespace kubo
