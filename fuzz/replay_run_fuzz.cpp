// A replay's frames run as `tessaro verify` runs them, from the game's data.
// The input: a byte whose lowest bit says a bot played (the rest, the
// match's time when there is no header); a 16-bit length and that much of
// a header's JSON, taken where it reads as one, with this build's names put
// in; then chunks, each a 16-bit length and that much payload, whose
// checksum the target adds, so that the frames are fuzzed, not the checksum.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/fnv1a.h"
#include "engine/core/json_bounds.h"
#include "engine/replay/replay.h"
#include "fuzz_support.h"
#include "replay/match_checkpoint.h"
#include "replay/replay_header.h"
#include "replay/replay_session.h"

namespace {

void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

const tessaro::replay::GameDataFolders& Data() {
    static const tessaro::replay::GameDataFolders data{
        std::filesystem::path(TESSARO_FUZZ_GAME_DATA) / "resources",
        std::filesystem::path(TESSARO_FUZZ_GAME_DATA) / "packaged"};
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    if (size < 3) return 0;
    static const std::string catalogues = tessaro::replay::CatalogueHash(Data().resources);
    // The header as the input has it where it reads as one; what this build
    // checks before anything runs (build, simulation, catalogues) made to fit.
    const std::size_t headerLength = std::min<std::size_t>(data[1] | (data[2] << 8), size - 3);
    const std::string_view headerText = fuzz::Bytes(data + 3, headerLength);
    auto json = engine::JsonBounds::Past(headerText).empty()
                    ? nlohmann::ordered_json::parse(headerText, nullptr, false)
                    : nlohmann::ordered_json();
    std::string error;
    std::optional<tessaro::replay::ReplayHeader> read;
    if (json.is_object()) {
        json["build"] = tessaro::replay::BuildId();
        json["simulation"] = tessaro::replay::SimulationId();
        json["catalogues"] = catalogues;
        read = tessaro::replay::ReplayHeaderFromJson(json, error);
    }
    tessaro::replay::ReplayHeader header = read.value_or(tessaro::replay::ReplayHeader{});
    if (!read) {
        header.tournament = "Practice";
        header.seed = 20261225;
        header.rules = {{"time", 1 + (data[0] >> 1) % 30}};
    }
    header.build = tessaro::replay::BuildId();
    header.simulation = tessaro::replay::SimulationId();
    header.catalogues = catalogues;
    header.bot = (data[0] & 1) != 0 ? "perfect" : "";
    header.checkpoint.clear();
    for (const std::string_view name : tessaro::replay::MatchCheckpoint::Names)
        header.checkpoint.emplace_back(name);

    auto bytes = std::make_shared<std::string>(
        engine::ReplayHead(tessaro::replay::ReplayHeaderJson(header)));
    std::size_t at = 3 + headerLength;
    while (at + 2 <= size) {
        const std::size_t length = std::min<std::size_t>(
            static_cast<std::size_t>(data[at] | (data[at + 1] << 8)), size - at - 2);
        const std::string_view payload = fuzz::Bytes(data + at + 2, length);
        PutU32(*bytes, static_cast<std::uint32_t>(length));
        PutU32(*bytes, engine::Fnv1a32().Add(payload).Value());
        bytes->append(payload);
        at += 2 + length;
    }
    auto session = tessaro::replay::ReplaySession::Open(
        std::shared_ptr<const std::string>(std::move(bytes)), Data(), nullptr, error);
    if (!session) return 0;
    session->RunToEnd();
    (void)session->CompareClaim();
    (void)session->Breakdown();
    return 0;
}
