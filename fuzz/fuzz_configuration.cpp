// Fuzz target: any bytes as the configuration file, fed to a TextReader and read as
// start-up reads it; reading may fail with a GameError or stop at a line without a
// "/". Then start-up runs on the file over a game directory in memory that holds the
// shipped key file: it ends at the invalid-entry line or fails with a GameError where
// the reading did, and when it goes on, the roster is the one read and the upload
// file is what the rest of the game relies on.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_error.h"
#include "files/configuration.h"
#include "files/name_padding.h"
#include "files/text_reader.h"
#include "flow/start_up.h"
#include "fuzz_context.h"

namespace {

using kubo::fuzzing::Fail;

constexpr std::string_view kConfigFile = "KUBOLAN.CFG";

const std::string& ShippedKey() {
  static const std::string key = [] {
    std::ifstream in(std::string(KUBO_DATA_DIR) + "/KUBOLAN.KEY", std::ios::binary);
    if (!in) Fail("no shipped key file in", KUBO_DATA_DIR);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  return key;
}

void CheckConfiguration(const kubo::Configuration& config) {
  if (config.roster.size() > static_cast<std::size_t>(kubo::kRosterSize))
    Fail("roster longer than its room");
  for (const std::string& name : config.roster) {
    if (name.size() != kubo::kNameWidth) Fail("roster name not 30 characters", name);
  }
  if (config.roster.empty()) {
    if (!config.upload_file_name.empty()) Fail("upload file named without a line");
    return;
  }
  const std::string& upload = config.upload_file_name;
  if (!upload.ends_with(".UPL") || upload.size() < 5 || upload.size() > 12) {
    Fail("upload file name", upload);
  }
  if (upload.find('/') != std::string::npos) Fail("upload file name holds a path", upload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<kubo::Configuration> config;
  try {
    kubo::TextReader reader{std::string(bytes), std::string(kConfigFile)};
    config = kubo::ReadConfiguration(reader, kConfigFile);
  } catch (const kubo::GameError&) {
  }
  if (config && !config->invalid_line) CheckConfiguration(*config);

  kubo::fuzzing::FuzzContext f;
  f.flow.failure_handling = kubo::FailureHandling::kNone;  // start-up runs before sign-in
  f.Put(kConfigFile, bytes);
  f.Put("KUBOLAN.KEY", ShippedKey());
  try {
    if (kubo::StartUp(f.console, f.random, f.files, {std::string(kConfigFile)},
                      f.flow.run.config_path, f.flow.run.contest) == kubo::Step::kNewSheet) {
      if (!config || config->invalid_line) Fail("start-up took a file its reading refused");
      if (f.flow.run.contest.roster != config->roster) Fail("start-up took another roster");
      if (f.flow.run.contest.roster_count != static_cast<int>(config->roster.size()))
        Fail("roster count differs from the roster");
      if (f.flow.run.contest.roster.empty()) Fail("start-up went on without a roster");
      if (f.Get(f.flow.run.contest.upload_file_name) == nullptr)
        Fail("upload file not created", f.flow.run.contest.upload_file_name);
    } else if (config && !config->invalid_line) {
      Fail("start-up refused a file its reading took");
    }
  } catch (const kubo::GameError&) {
    // A configuration the program refuses ends on the fatal-error report.
    f.files.Abandon();
  }
  return 0;
}
