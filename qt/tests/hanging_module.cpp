// A sound module whose loading never ends, as one on a hung network file system or with
// a constructor that waits for good: the program must end all the same, at once.
#include <unistd.h>

namespace {

__attribute__((constructor)) void NeverLoads() {
    for (;;) ::pause();
}

}  // namespace
