// The services the whole run shares: the console, the random and date sources, and the
// file layer of the game directory. main.cpp builds them on the real terminal, the
// system's clock and date and the game directory; a test builds them of its fakes. The
// clock reaches the run inside the console and the file layer, which are built on it.
// A step takes the services it uses one by one, as the step table shows.
#ifndef KUBO_FLOW_SERVICES_H_
#define KUBO_FLOW_SERVICES_H_

#include "core/date_source.h"
#include "core/random_source.h"
#include "files/file_layer.h"
#include "terminal/console.h"

namespace kubo {

struct Services {
  Console& console;
  RandomSource& random;
  DateSource& dates;
  FileLayer& files;
};

}  // namespace kubo

#endif  // KUBO_FLOW_SERVICES_H_
