/*
 * Turns a replay's header into JSON and back, and computes the digest of the catalogues that goes
 * into it. Writing and reading mirror each other field by field, so a change to one needs the same
 * change in the other. Reading treats its input as possibly damaged: each value's kind and range
 * is checked through Read and FitsIn before it is stored, and the first required field that fails
 * ends the parse with its name in the error.
 */
#include "replay/replay_header.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/core/fnv1a.h"
#include "engine/core/runtime.h"
#include "platform/match_rules_json.h"
#include "replay/build_id.h"
#include "replay/simulation_id.h"

namespace tessaro::replay {
namespace {

using Json = nlohmann::ordered_json;

Json InputJson(const engine::InputState& in) {
    return {{"down", in.pointerDown},
            {"up", in.pointerUp},
            {"held", in.pointerHeld},
            {"x", in.pointerPosition.x},
            {"y", in.pointerPosition.y},
            {"back", in.backKeyDown},
            {"multi_touch", in.multiTouchEnabled}};
}

// Whether the whole number is one of T's.
template <class T>
bool FitsIn(const Json& number) {
    // For a 32-bit signed T this is 2147483647, so 2147483648 is refused before a conversion could
    // wrap it.
    constexpr auto most = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    // The parser keeps whole numbers from 0 up as unsigned and negative ones as signed. Values
    // above the signed 64-bit range must be compared here, as reading them as int64 would turn
    // them negative.
    if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= most;
    const auto value = number.get<std::int64_t>();
    if (value >= 0) return static_cast<std::uint64_t>(value) <= most;
    // A negative number fits no unsigned type: -1 is refused for uint32, while int32 takes it,
    // down to -2147483648.
    return std::is_signed_v<T> && value >= static_cast<std::int64_t>(std::numeric_limits<T>::min());
}

// nlohmann prints doubles to round-trip, so every float comes back as it went.
template <class T>
bool Read(const Json& json, const char* key, T& out) {
    // `out` is written only after all checks have passed, so a failed read leaves the default in
    // place. Callers with optional fields rely on that.
    const auto it = json.find(key);
    if (it == json.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        // A number past the type's range has no value of it.
        if (!it->is_number() || !(std::abs(it->template get<double>()) <=
                                  static_cast<double>(std::numeric_limits<T>::max())))
            return false;
    } else {
        // Only whole numbers are taken: 3.0 is a float to the parser and is refused, not rounded.
        if (!it->is_number_integer() || !FitsIn<T>(*it)) return false;
    }
    out = it->template get<T>();
    return true;
}

}  // namespace

std::string BuildId() { return TessaroBuildId; }

std::string SimulationId() { return TessaroSimulationId; }

std::string CatalogueHash(const std::filesystem::path& resourcesFolder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // Takes the regular files directly in Data and does not go into subfolders. The error_code
    // forms keep a folder that cannot be opened from throwing; the digest is then that of no
    // files.
    for (std::filesystem::directory_iterator it(resourcesFolder / "Data", ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) files.push_back(it->path());
    }
    // A directory is listed in no fixed order, and the digest depends on the order, so without
    // sorting the same catalogues could give different digests on two machines.
    std::sort(files.begin(), files.end());
    // Over each file's name and bytes.
    engine::Fnv1a64 h;
    for (const auto& file : files) {
        // The zero byte ends the name, so a file "a" holding "bc" does not feed the same bytes as
        // a file "ab" holding "c".
        h.Add(file.filename().string()).Add(std::string_view("\0", 1));
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        h.Add(bytes);
    }
    // Sixteen hex digits, padded with zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h.Value()));
    return text;
}

Json ReplayHeaderJson(const ReplayHeader& header) {
    Json json;
    json["build"] = header.build;
    json["simulation"] = header.simulation;
    json["catalogues"] = header.catalogues;
    json["tournament"] = header.tournament;
    json["seed"] = header.seed;
    // Unknown is written as null, while an empty bot or deal and an unset frame count or claim are
    // left out altogether. The reader accepts both forms.
    json["is_cash"] = header.isCash ? Json(*header.isCash) : Json(nullptr);
    if (!header.bot.empty()) json["bot"] = header.bot;
    if (!header.deal.empty()) json["deal"] = header.deal;
    Json rules = Json::object();
    for (const auto& [key, value] : header.rules) rules[key] = value.Json();
    json["rules"] = rules;
    // One section for each type a setting can have: the section, not the look of the number, tells
    // the reader which type to restore.
    Json ints = Json::object();
    Json floats = Json::object();
    Json texts = Json::object();
    for (const auto& [key, value] : header.settings) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
        if (const auto* f = std::get_if<float>(&value)) floats[key] = *f;
        if (const auto* s = std::get_if<std::string>(&value)) texts[key] = *s;
    }
    json["settings"] = {{"int", ints}, {"float", floats}, {"text", texts}};
    // Stored as the enum's number, so renumbering RuntimePlatform would change what replays
    // already recorded mean.
    json["platform"] = static_cast<int>(header.platform);
    const engine::RuntimeClock& c = header.clock;
    json["clock"] = {{"now", c.now},
                     {"delta", c.delta},
                     {"frame", c.frameCount},
                     {"accumulator", c.physicsAccumulator},
                     {"physics_steps", c.physicsSteps},
                     {"random", c.random},
                     {"input", InputJson(c.input)}};
    json["checkpoint"] = header.checkpoint;
    json["started_at"] = header.startedAt;
    if (header.frames) json["frames"] = *header.frames;
    if (header.claim)
        json["claim"] = {{"score", header.claim->score}, {"breakdown", header.claim->breakdown}};
    return json;
}

// Fills a local header step by step and returns it only if it is complete, so a caller never sees
// half of one. Fields that older or unfinished replays lack may be absent, but most of them are
// still refused when present with the wrong kind.
std::optional<ReplayHeader> ReplayHeaderFromJson(const Json& json, std::string& error) {
    ReplayHeader h;
    const auto missing = [&error](const std::string& what) {
        error = "the header's \"" + what + "\" is missing or of the wrong kind";
        return std::nullopt;
    };
    if (!Read(json, "build", h.build)) return missing("build");
    if (json.contains("simulation") && !Read(json, "simulation", h.simulation))
        return missing("simulation");
    if (!Read(json, "catalogues", h.catalogues)) return missing("catalogues");
    if (!Read(json, "tournament", h.tournament)) return missing("tournament");
    // On a const Json, operator[] with a key that is not there is undefined, so `contains` has to
    // come first, here and below. A negative seed is not unsigned and fails.
    if (!json.contains("seed") || !json["seed"].is_number_unsigned()) return missing("seed");
    h.seed = json["seed"].get<std::uint64_t>();
    // Null, absent or of another kind, the field leaves isCash unset and is no error.
    if (json.contains("is_cash") && json["is_cash"].is_boolean())
        h.isCash = json["is_cash"].get<bool>();
    // The writer leaves out an empty bot or deal, so one that is present and empty is refused.
    if (json.contains("bot") && (!Read(json, "bot", h.bot) || h.bot.empty())) return missing("bot");
    if (json.contains("deal") && (!Read(json, "deal", h.deal) || h.deal.empty()))
        return missing("deal");
    const auto rules =
        json.contains("rules") ? platform::MatchRulesFromJson(json["rules"]) : std::nullopt;
    if (!rules) return missing("rules");
    h.rules = *rules;
    if (!json.contains("settings") || !json["settings"].is_object()) return missing("settings");
    const Json& settings = json["settings"];
    for (const char* kind : {"int", "float", "text"}) {
        if (!settings.contains(kind) || !settings[kind].is_object())
            return missing(std::string("settings.") + kind);
        for (const auto& [key, value] : settings[kind].items()) {
            // Read looks a value up by its key, so the entry is wrapped in a small object to get
            // the same kind and range checks: 3000000000 fails as an int setting, and 1e39 as a
            // float.
            const Json one = {{"v", value}};
            std::int32_t i = 0;
            float f = 0;
            if (std::string_view(kind) == "int" && Read(one, "v", i)) {
                h.settings[key] = i;
            } else if (std::string_view(kind) == "float" && Read(one, "v", f)) {
                h.settings[key] = f;
            } else if (std::string_view(kind) == "text" && value.is_string()) {
                h.settings[key] = value.get<std::string>();
            } else {
                return missing("settings." + std::string(kind) + "." + key);
            }
        }
    }
    int platformCode = 0;
    if (!Read(json, "platform", platformCode)) return missing("platform");
    h.platform = static_cast<engine::RuntimePlatform>(platformCode);
    if (!json.contains("clock") || !json["clock"].is_object()) return missing("clock");
    const Json& c = json["clock"];
    if (!Read(c, "now", h.clock.now) || !Read(c, "delta", h.clock.delta) ||
        !Read(c, "frame", h.clock.frameCount) ||
        !Read(c, "accumulator", h.clock.physicsAccumulator) ||
        !Read(c, "physics_steps", h.clock.physicsSteps))
        return missing("clock");
    // Clocks a running engine can stand at: none runs back or frames past its longest.
    const engine::RuntimeClock& k = h.clock;
    // The limits themselves are allowed: a delta of 0 or of exactly MaxFrameDuration passes. These
    // fields have the right kind but an impossible value, hence an error of their own.
    if (k.now < 0 || k.frameCount < 0 || k.physicsSteps < 0 || k.delta < 0 ||
        k.delta > engine::Runtime::MaxFrameDuration || k.physicsAccumulator < 0 ||
        k.physicsAccumulator > engine::Runtime::MaxFrameDuration) {
        error = "the header's clock stands where no engine runs";
        return std::nullopt;
    }
    // The size must be exactly four before the loop below indexes the array.
    if (!c.contains("random") || !c["random"].is_array() || c["random"].size() != 4)
        return missing("clock.random");
    for (std::size_t i = 0; i < 4; ++i) {
        if (!c["random"][i].is_number_unsigned() || !FitsIn<std::uint32_t>(c["random"][i]))
            return missing("clock.random");
        h.clock.random[i] = c["random"][i].get<std::uint32_t>();
    }
    if (!c.contains("input") || !c["input"].is_object()) return missing("clock.input");
    const Json& in = c["input"];
    engine::InputState& input = h.clock.input;
    if (!Read(in, "down", input.pointerDown) || !Read(in, "up", input.pointerUp) ||
        !Read(in, "held", input.pointerHeld) || !Read(in, "x", input.pointerPosition.x) ||
        !Read(in, "y", input.pointerPosition.y) || !Read(in, "back", input.backKeyDown) ||
        !Read(in, "multi_touch", input.multiTouchEnabled))
        return missing("clock.input");
    if (!json.contains("checkpoint") || !json["checkpoint"].is_array())
        return missing("checkpoint");
    for (const Json& name : json["checkpoint"]) {
        if (!name.is_string()) return missing("checkpoint");
        h.checkpoint.push_back(name.get<std::string>());
    }
    // The result is ignored on purpose: the time is for people, so a header without it is still
    // good and startedAt stays empty.
    Read(json, "started_at", h.startedAt);
    if (json.contains("frames")) {
        std::int64_t frames = 0;
        // Absent means the match did not finish; a count that is given must be at least 1.
        if (!Read(json, "frames", frames) || frames < 1) return missing("frames");
        h.frames = frames;
    }
    if (json.contains("claim")) {
        const Json& claim = json["claim"];
        ReplayClaim parsed;
        // A claim needs both its score and its breakdown. What the breakdown holds is not checked
        // here, just that it is an object.
        if (!claim.is_object() || !Read(claim, "score", parsed.score) ||
            !claim.contains("breakdown") || !claim["breakdown"].is_object())
            return missing("claim");
        parsed.breakdown = claim["breakdown"];
        h.claim = std::move(parsed);
    }
    return h;
}

}  // namespace tessaro::replay
