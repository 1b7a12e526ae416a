// The real system's calls under the tests' one file system base: every call passes to
// the operating system except those a test tells to fail (support/test_file_system.h).
#ifndef KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
#define KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_

#include "files/file_system.h"
#include "support/test_file_system.h"

namespace kubo::testing {

using FaultyFileSystem = TestFileSystem<PosixFileSystem>;

}  // namespace kubo::testing

#endif  // KUBO_TESTS_SUPPORT_FAULTY_FILE_SYSTEM_H_
