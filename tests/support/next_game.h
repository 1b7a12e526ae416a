// The next game of a directory as it takes the lock: before anything else it finishes
// what earlier games left pending, checked against its run's upload file and key.
#ifndef KUBO_TESTS_SUPPORT_NEXT_GAME_H_
#define KUBO_TESTS_SUPPORT_NEXT_GAME_H_

#include <string>

#include "files/upload_key.h"

namespace kubo::testing {

// The key of the records the tests' runs use unless they read the shipped one.
inline constexpr UploadKey kTestKey{3.5, 1.25, 77};

// Takes the lock of `directory` as a game whose configuration names `upload_file` and
// whose key is `key` does (files/shared_change.h), and gives it back.
void NextGameTakesTheLock(const std::string& directory, const std::string& upload_file = "1234.UPL",
                          const UploadKey& key = kTestKey);

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_NEXT_GAME_H_
