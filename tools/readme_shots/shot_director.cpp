/*
 * Drives the running game from outside: waits step it frame by frame until a condition or a
 * deadline in game time, and taps and pictures act on the state those frames leave. Waits and taps
 * share one frame step, but the bot gets turns only in the waits, and only while switched on.
 * Pictures run no frame, so the wanted state must be reached first.
 */
#include "readme_shots/shot_director.h"

#include <cstdio>
#include <utility>

#include "balance/bot.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "platform/local_social_sdk.h"
#include "readme_shots/half_size_png.h"
#include "readme_shots/widget_finder.h"

namespace readme_shots {

ShotDirector::ShotDirector(engine::Runtime& runtime, engine::HeadlessBackend& backend,
                           platform::LocalSocialSdk& social,
                           std::unique_ptr<tessaro::balance::Bot> bot, std::filesystem::path folder)
    : runtime_(runtime),
      backend_(backend),
      social_(social),
      bot_(std::move(bot)),
      folder_(std::move(folder)) {}

// Defined here because the header only forward-declares Bot, and unique_ptr needs the complete
// type to delete it.
ShotDirector::~ShotDirector() = default;

void ShotDirector::Frame() {
    runtime_.RunFrame();
    social_.AfterFrame();
}

bool ShotDirector::RunUntil(const std::string& what, const std::function<bool()>& done,
                            double seconds) {
    // With zero seconds no frame runs and the result is false, even if the condition already
    // holds.
    const double until = engine::Time::TimeSinceStart() + seconds;
    while (engine::Time::TimeSinceStart() < until) {
        Frame();
        if (done()) return true;
        if (botPlays_) bot_->AfterFrame(backend_);
    }
    std::fprintf(stderr, "tessaro_readme_shots: %s did not happen within %.0f s of game time\n",
                 what.c_str(), seconds);
    return false;
}

void ShotDirector::RunFor(double seconds) {
    const double until = engine::Time::TimeSinceStart() + seconds;
    while (engine::Time::TimeSinceStart() < until) {
        Frame();
        if (botPlays_) bot_->AfterFrame(backend_);
    }
}

bool ShotDirector::Tap(const std::string& widget) {
    while (backend_.HasPendingInput()) Frame();
    // Looked up only after the pending input has drained, since those frames can move or hide the
    // widget.
    const engine::SceneObject* shown = FindShownWidget(widget);
    const auto point = shown ? ScreenPointOf(*shown) : std::nullopt;
    if (!point) {
        std::fprintf(stderr, "tessaro_readme_shots: no %s shows on the screen to tap\n",
                     widget.c_str());
        return false;
    }
    backend_.Tap(*point);
    while (backend_.HasPendingInput()) Frame();
    Frame();
    return true;
}

bool ShotDirector::Shoot(const std::string& name) {
    const std::filesystem::path path = folder_ / (name + ".png");
    if (!canvas_.Render(backend_.ScreenWidth(), backend_.ScreenHeight()) ||
        !SaveHalfSizePng(canvas_, path)) {
        std::fprintf(stderr, "tessaro_readme_shots: could not save %s\n", path.string().c_str());
        return false;
    }
    // Reached only after a successful save; a name shot twice is listed twice.
    written_.push_back(path);
    return true;
}

}  // namespace readme_shots
