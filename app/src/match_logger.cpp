/*
 * Keeps a log of matches as one JSON object per line, fed by the game's events. The constructor
 * ties each event to a small function that picks its fields, and Write puts the time and event
 * name in front, adds warnings gathered since the previous line and flushes. Score updates are the
 * exception: that subscription is lost when a match ends, so AfterFrame has to be called again and
 * again to renew it.
 */
#include "app/match_logger.h"

#include "core/data.h"
#include "core/levels_data.h"
#include "core/match_events.h"
#include "engine/core/time.h"

namespace tessaro::app {
namespace {

// Gives null for Unknown, which the hit event writes as a JSON null and not as a name.
const char* BonusName(Data::BonusType bonus) {
    switch (bonus) {
        case Data::BonusType::Life: return "Life";
        case Data::BonusType::Knife: return "Knife";
        case Data::BonusType::DoubleDamage: return "DoubleDamage";
        case Data::BonusType::Unknown: break;
    }
    return nullptr;
}

}  // namespace

// Opening empties a log already at this path. The listeners capture this, so the logger has to
// stay at its address while they are subscribed.
MatchLogger::MatchLogger(const std::filesystem::path& file) : out_(file, std::ios::trunc) {
    levelSubscription_ = MatchEvents::OnLevel.Subscribe([this](const LevelRecord& level) {
        nlohmann::ordered_json lerps = nlohmann::ordered_json::array();
        for (const LerpType type : level.lerpTypes) lerps.push_back(ToString(type));
        // rotating_angle comes out as an array of two numbers, min then max; the JSON library
        // reads a braced list as an object only when its elements are pairs that start with a
        // string.
        Write("level", {{"index", level.index},
                        {"difficulty", ToString(level.difficulty)},
                        {"level_name", level.levelName},
                        {"health", level.health},
                        {"speed", level.speed},
                        {"lerp_types", lerps},
                        {"coins", level.coins},
                        {"static_knives", level.staticKnives},
                        {"obstacles", level.obstacles},
                        {"target_seed", level.targetSeed},
                        {"rotating_angle", {level.rotatingAngle.min, level.rotatingAngle.max}},
                        {"initial_angle", level.initialAngle},
                        {"face", level.face}});
    });
    throwSubscription_ = MatchEvents::OnThrow.Subscribe([this](std::int32_t movesLeft) {
        Write("throw", {{"moves_left", movesLeft}});
    });
    hitSubscription_ = MatchEvents::OnHit.Subscribe(
        [this](std::int32_t health, std::int32_t points, Data::BonusType bonus) {
            const char* name = BonusName(bonus);
            Write("hit", {{"health", health},
                          {"points", points},
                          {"bonus", name ? nlohmann::ordered_json(name) : nullptr}});
        });
    strikeSubscription_ = MatchEvents::OnStrike.Subscribe([this](std::int32_t lives) {
        Write("strike", {{"lives", lives}});
    });
    destroyedSubscription_ =
        MatchEvents::OnLevelDestroyed.Subscribe([this](std::int32_t points, bool clean) {
            Write("level_destroyed", {{"points", points}, {"clean", clean}});
        });
    endSubscription_ = MatchEvents::OnMatchEnd.Subscribe([this](const std::string& reason) {
        Write("match_end", {{"reason", reason}});
    });
    summarySubscription_ = MatchEvents::OnSummary.Subscribe([this](const SummaryShown& shown) {
        nlohmann::ordered_json fields = platform::BreakdownToJson(shown.breakdown);
        nlohmann::ordered_json labels = nlohmann::ordered_json::object();
        // The labels become the keys of one object, so if a label occurs twice the later text
        // stays.
        for (const auto& [label, text] : shown.labels) labels[label] = text;
        fields["labels"] = std::move(labels);
        Write("summary", std::move(fields));
    });
    resultSubscription_ = MatchEvents::OnMatchResult.Subscribe(
        [this](const platform::MatchResult& result, bool reported) {
            // An unreported result is written with a null score, which keeps it apart from a
            // reported score of 0.
            Write("final_score",
                  {{"score", reported ? nlohmann::ordered_json(result.score) : nullptr}});
        });
    // Warnings and errors get no line of their own: they wait in warnings_ and go out with the
    // next event, whichever it is. Info lines are left out.
    logSink_ = engine::Log::AddSink([this](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Info) return;
        warnings_.push_back({{"level", line.level == engine::LogLevel::Error ? "error" : "warning"},
                             {"module", line.module},
                             {"message", line.message}});
    });
    // Makes the first score subscription by the same path that later renews it.
    AfterFrame();
}

// The sink also captures this and is known to the log only by its id, so it has to be taken out
// before the logger is gone.
MatchLogger::~MatchLogger() { engine::Log::RemoveSink(logSink_); }

void MatchLogger::AfterFrame() {
    // The end of every match drops all score listeners; listen again.
    if (scoreSubscription_.Active()) return;
    scoreSubscription_ = Data::OnScoreUpdated.Subscribe([this] {
        Write("score", {{"score", Data::Score()}});
    });
}

// Called directly and not through an event. isCash is a JSON value, so the caller can pass null as
// well as true or false.
void MatchLogger::MatchBegin(const std::string& match, const nlohmann::ordered_json& rules,
                             const nlohmann::ordered_json& isCash) {
    Write("match_begin", {{"match", match}, {"rules", rules}, {"is_cash", isCash}});
}

// The ordered JSON type keeps keys as they are inserted, so t and event lead each line. A field
// with either name would overwrite it.
void MatchLogger::Write(const std::string& event, nlohmann::ordered_json fields) {
    nlohmann::ordered_json line;
    line["t"] = engine::Time::TimeSinceStart();
    line["event"] = event;
    for (auto& [key, value] : fields.items()) line[key] = value;
    if (!warnings_.empty()) {
        line["warnings"] = std::move(warnings_);
        // A moved-from value should not be relied on, so the list is set to an empty array and
        // each warning appears in one line only.
        warnings_ = nlohmann::ordered_json::array();
    }
    out_ << line.dump() << '\n';
    // Flushed line by line, so what was logged is out of the program's buffer even if it ends
    // abruptly.
    out_.flush();
}

}  // namespace tessaro::app
