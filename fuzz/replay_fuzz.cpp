// A replay file as anyone could hand it to `tessaro verify`: parsed, and its
// header read as a match's.
#include <string>

#include "engine/replay/replay.h"
#include "fuzz_support.h"
#include "replay/replay_header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const engine::ReplayReadResult read = engine::ParseReplay(fuzz::Bytes(data, size));
    if (!read.replay) return 0;
    std::string error;
    (void)tessaro::replay::ReplayHeaderFromJson(read.replay->header, error);
    return 0;
}
