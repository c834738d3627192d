#pragma once

#include <filesystem>

namespace tessaro::app {

// Clears what killed runs left in a data folder and its replays: the
// temporary files of writes that never reached their rename
// ("NAME.PID.tmp") and the write probes (".write-probe-PID") of processes
// that are gone. A live process's are left alone. How many went.
int ClearLeftovers(const std::filesystem::path& folder);

}  // namespace tessaro::app
