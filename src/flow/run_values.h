// The values set during the run and kept across its games: the command line, the
// configuration's roster and upload file, the signed-in player and the board's two
// best-score texts.
#ifndef KUBO_FLOW_RUN_VALUES_H_
#define KUBO_FLOW_RUN_VALUES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "files/upload_key.h"

namespace kubo {

// The run's part in the bulletin-board contest, as start-up reads it: the players of the
// configuration's roster, and the upload file that their final scores go to.
struct Contest {
  std::vector<std::string> roster;  // the player names, padded to 30
  int16_t roster_count = 0;
  std::string upload_file_name;
  int16_t upload_record_count = 0;  // the records the upload file holds
  UploadKey upload_key;             // the constants of the records' codes
};

struct RunValues {
  std::vector<std::string> arguments;  // the command line's, after the program name
  std::string config_path;             // the configuration file of the command line
  Contest contest;
  std::string player_name;     // the signed-in name: 30 characters
  std::string top_score_text;  // the board's two best-score texts
  std::string personal_best_text;
  bool replay_pending = false;  // another game of the same player starts next
};

}  // namespace kubo

#endif  // KUBO_FLOW_RUN_VALUES_H_
