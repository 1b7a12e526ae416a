// Fuzz target: any bytes as the configuration file, read by start-up over a game
// directory in memory that holds the shipped key file. Start-up may end at the
// invalid-entry line or fail with a GameError; when it goes on, the roster and the
// upload file are what the rest of the game relies on.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "console/game_error.h"
#include "files/name_padding.h"
#include "flow/start_up.h"
#include "fuzz_context.h"

namespace {

using kubo::fuzzing::Fail;

const std::string& ShippedKey() {
  static const std::string key = [] {
    std::ifstream in(std::string(KUBO_DATA_DIR) + "/KUBOLAN.KEY", std::ios::binary);
    if (!in) Fail("no shipped key file in", KUBO_DATA_DIR);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return key;
}

void CheckRun(kubo::fuzzing::FuzzContext& f) {
  const kubo::RunValues& run = f.ctx.run;
  if (run.roster_count < 1 || run.roster_count > kubo::kRosterSize)
    Fail("roster count out of range");
  if (run.roster.size() != static_cast<std::size_t>(run.roster_count)) Fail("roster size");
  for (const std::string& name : run.roster) {
    if (name.size() != kubo::kNameWidth) Fail("roster name not 30 characters", name);
  }
  const std::string& upload = run.upload_file_name;
  if (!upload.ends_with(".UPL") || upload.size() < 5 || upload.size() > 12) {
    Fail("upload file name", upload);
  }
  if (upload.find('/') != std::string::npos) Fail("upload file name holds a path", upload);
  if (f.Get(upload) == nullptr) Fail("upload file not created", upload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view config(reinterpret_cast<const char*>(data), size);
  kubo::fuzzing::FuzzContext f;
  f.ctx.files.set_handling(kubo::FailureHandling::kNone);  // start-up runs before sign-in
  f.Put("KUBOLAN.CFG", config);
  f.Put("KUBOLAN.KEY", ShippedKey());
  try {
    if (kubo::StartUp(f.ctx, {"KUBOLAN.CFG"}) == kubo::Step::kNewSheet) CheckRun(f);
  } catch (const kubo::GameError&) {
    // A configuration the program refuses ends on the fatal-error report.
    f.ctx.files.Abandon();
  }
  return 0;
}
