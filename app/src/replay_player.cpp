#include "app/replay_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_backend.h"
#include "replay/game_data_folder.h"
#include "replay/replay_session.h"

namespace tessaro::app {
namespace {

std::string Describe(const replay::ReplayHeader& h) {
    return h.tournament + ", seed " + std::to_string(h.seed) +
           (h.claim ? ", final score " + std::to_string(h.claim->score) : ", unfinished");
}

std::string MismatchText(const replay::ReplaySession::Mismatch& m) {
    return "frame " + std::to_string(m.frame) + ", " + m.what + " recorded " + m.recorded +
           ", replayed " + m.replayed;
}

engine::ReplayBackend& Feed() {
    return dynamic_cast<engine::ReplayBackend&>(engine::Runtime::Current().GetBackend());
}

}  // namespace

std::unique_ptr<ReplayPlayer> ReplayPlayer::Open(engine::ReplaySource source,
                                                 replay::GameDataFolders data,
                                                 std::shared_ptr<engine::Backend> output,
                                                 std::string& error) {
    std::unique_ptr<ReplayPlayer> player(new ReplayPlayer());
    player->source_ = std::move(source);
    player->data_ = std::move(data);
    player->output_ = std::move(output);
    player->session_ =
        replay::ReplaySession::Open(player->source_, player->data_, player->output_, error);
    if (!player->session_) return nullptr;
    return player;
}

void ReplayPlayer::SetSpeed(int speed) {
    for (const int s : Speeds) {
        if (s == speed) speed_ = speed;
    }
}

bool ReplayPlayer::Restart() {
    std::string error;
    session_.reset();
    session_ = replay::ReplaySession::Open(source_, data_, output_, error);
    due_ = 0.0;
    paused_ = false;
    return session_ != nullptr;
}

bool ReplayPlayer::Over() const { return session_->Diverged() || !Feed().HasNextFrame(); }

void ReplayPlayer::Advance(double realSeconds) {
    if (!paused_ && !Over()) {
        due_ += speed_ * std::max(0.0, realSeconds);
        // Only the last frame of the stretch is drawn.
        Feed().SetDrawing(false);
        while (session_->MatchSeconds() < due_ && session_->Step()) {
        }
        Feed().SetDrawing(true);
    }
    // Behind a stall, the match does not run ahead to catch up later.
    due_ = std::min(due_, session_->MatchSeconds() + 0.25);
    if (output_) output_->Draw();
}

std::string ReplayPlayer::State() const {
    if (const auto& m = session_->Diverged())
        return "diverged at frame " + std::to_string(m->frame);
    if (Over()) return "ended \u00b7 R to watch again";
    if (paused_) return "paused";
    return std::to_string(speed_) + "\u00d7";
}

namespace {

int Headless(const engine::ReplaySource& replay, const replay::GameDataFolders& data,
             const CommandLine& options) {
    auto output = std::make_shared<engine::HeadlessBackend>();
    std::string error;
    auto session = replay::ReplaySession::Open(replay, data, output, error);
    if (!session) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(),
                     error.c_str());
        return 2;
    }
    const double at = options.screenshotAt.value_or(1e300);
    while (session->MatchSeconds() < at && session->Step()) {
    }
    std::printf("tessaro: replay of %s, played to %.1f s of the match (frame %lld of %lld)\n",
                Describe(session->Header()).c_str(), session->MatchSeconds(),
                static_cast<long long>(session->Frame()),
                static_cast<long long>(session->FrameTotal() - 1));
    if (const auto& m = session->Diverged())
        std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    if (options.screenshot) {
        if (!output->SaveFrame(*options.screenshot)) return 1;
        std::printf("  screenshot: %s\n", options.screenshot->string().c_str());
    }
    return session->Diverged() ? 1 : 0;
}

int Windowed(const engine::ReplaySource& replay, const replay::GameDataFolders& data,
             const std::shared_ptr<engine::SdlBackend>& window, const CommandLine& options) {
    std::string error;
    auto player = ReplayPlayer::Open(replay, data, window, error);
    if (!player) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(),
                     error.c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    std::string shownTitle;
    for (;;) {
        engine::InputState input;
        engine::SystemEvents events;
        window->ReadInput(input, events);
        if (events.quit || input.backKeyDown) break;
        for (const int key : window->TakeKeysPressed()) {
            if (key == SDL_SCANCODE_SPACE) player->TogglePause();
            if (key == SDL_SCANCODE_1) player->SetSpeed(1);
            if (key == SDL_SCANCODE_2) player->SetSpeed(2);
            if (key == SDL_SCANCODE_4) player->SetSpeed(4);
            if (key == SDL_SCANCODE_R && !player->Restart()) return 2;
        }
        if (input.pointerDown) player->TogglePause();
        const Clock::time_point now = Clock::now();
        player->Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        const std::string title = "Tessaro replay \u00b7 " + Describe(player->Session().Header()) +
                                  " \u00b7 " + player->State();
        if (title != shownTitle) {
            SDL_SetWindowTitle(window->Window(), title.c_str());
            shownTitle = title;
        }
        // Vsync paces a window that has it; the others wait a little.
        if (!window->VsyncInForce()) std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    std::printf("tessaro: watched the replay of %s to %.1f s of the match\n",
                Describe(player->Session().Header()).c_str(), player->MatchSeconds());
    if (const auto& m = player->Session().Diverged())
        std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    return 0;
}

}  // namespace

int PlayReplay(const CommandLine& options) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::optional<std::filesystem::path> gameData = replay::FindGameData();
    if (!gameData) return 1;
    const replay::GameDataFolders data{*gameData / "resources", *gameData / "packaged"};
    const engine::ReplaySource replay = *options.replay;
    // Said before a window opens for it.
    if (std::string error; !engine::ReplayReader::Open(replay, error)) {
        std::fprintf(stderr, "tessaro: %s: %s\n", options.replay->string().c_str(), error.c_str());
        return 2;
    }
    if (!options.headless) {
        engine::SdlBackend::Options windowOptions;
        windowOptions.title = "Tessaro replay";
        if (const char* driver = std::getenv("SDL_RENDER_DRIVER");
            driver && std::string_view(driver) == "software")
            windowOptions.softwareRenderer = true;
        std::string whyNot;
        if (std::shared_ptr<engine::SdlBackend> window =
                engine::SdlBackend::Create(windowOptions, &whyNot))
            return Windowed(replay, data, window, options);
        std::printf("tessaro: %s; playing the replay without a window instead\n", whyNot.c_str());
    }
    return Headless(replay, data, options);
}

}  // namespace tessaro::app
