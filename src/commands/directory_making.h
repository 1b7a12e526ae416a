// Making a directory with its missing parents, as `mkdir -p` does, for `--setup DIR`,
// without ever going through a link in the part of the path it makes itself.
#ifndef KUBO_COMMANDS_DIRECTORY_MAKING_H_
#define KUBO_COMMANDS_DIRECTORY_MAKING_H_

#include <functional>
#include <string>

namespace kubo {

// Makes `path` and each missing directory above it. The part of the path that is
// there already is taken as the system resolves it, links included, as a shell's `cd`
// would. From the first missing directory on, each one is made and then entered only
// as the directory just made: a link or anything else found in its place (put there by
// someone else meanwhile) stops the walk. A failure is a GameError naming the first
// directory that could not be made or entered, as far as the path goes there.
// `after_making` is called with each directory made, before it is entered.
void MakeDirectories(const std::string& path,
                     const std::function<void(const std::string&)>& after_making = {});

}  // namespace kubo

#endif  // KUBO_COMMANDS_DIRECTORY_MAKING_H_
