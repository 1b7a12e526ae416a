// The in-memory file system under the file layer: what the fuzz targets run on.
#include "support/memory_file_system.h"

#include <gtest/gtest.h>

#include "files/file_layer.h"

namespace kubo {
namespace {

TEST(MemoryFileSystemTest, CarriesTheFileLayerLikeADisk) {
  testing::MemoryFileSystem memory;
  const std::string directory = "/game";
  FileLayer files(directory, memory);

  EXPECT_FALSE(files.ProbeFile("A.TXT"));
  files.OpenForOutput("A.TXT");
  files.WriteTextItem("AL");
  files.WriteTextItem(",");
  files.WriteNumberItem(int16_t{250});
  files.EndLine();
  // Nothing takes the name before the file is closed.
  EXPECT_FALSE(memory.files.contains("/game/A.TXT"));
  files.CloseAll();
  EXPECT_EQ(memory.files, (std::map<std::string, std::string>{{"/game/A.TXT", "AL, 250 \r\n"}}));

  files.OpenForInput("A.TXT");
  EXPECT_EQ(files.ReadTextItem(), "AL");
  EXPECT_EQ(files.ReadNumberItem(), 250);
  EXPECT_TRUE(files.EndOfFile());
  files.CloseAll();

  files.OpenRecordFile("R.UPL");
  files.WriteRecord(2, "abc");
  files.CloseAll();
  EXPECT_EQ(memory.files.at("/game/R.UPL"), std::string("\0\0\0abc", 6));

  files.DeleteFile("A.TXT");
  EXPECT_FALSE(files.ProbeFile("A.TXT"));
  EXPECT_THROW(files.DeleteFile("A.TXT"), GameError);
}

}  // namespace
}  // namespace kubo
