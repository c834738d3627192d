#include "app/replay_player.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "app/game_data_folder.h"
#include "app/replay_session.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/replay/replay.h"
#include "engine/replay/replay_backend.h"

namespace tessaro::app {
namespace {

std::string Describe(const ReplayHeader& h) {
    return h.tournament + ", seed " + std::to_string(h.seed) +
           (h.claim ? ", final score " + std::to_string(h.claim->score) : ", unfinished");
}

std::string MismatchText(const ReplaySession::Mismatch& m) {
    return "frame " + std::to_string(m.frame) + ", " + m.what + " recorded " + m.recorded + ", replayed " +
           m.replayed;
}

engine::ReplayBackend& Feed() {
    return dynamic_cast<engine::ReplayBackend&>(engine::Runtime::Current().GetBackend());
}

int Headless(const std::shared_ptr<const engine::Replay>& replay, const GameDataFolders& data,
             const CommandLine& options) {
    auto output = std::make_shared<engine::HeadlessBackend>();
    std::string error;
    auto session = ReplaySession::Open(replay, data, output, error);
    if (!session) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(), error.c_str());
        return 2;
    }
    const double at = options.screenshotAt.value_or(1e300);
    while (session->MatchSeconds() < at && session->Step()) {
    }
    std::printf("tessaro: replay of %s, played to %.1f s of the match (frame %lld of %lld)\n",
                Describe(session->Header()).c_str(), session->MatchSeconds(),
                static_cast<long long>(session->Frame()), static_cast<long long>(session->FrameTotal() - 1));
    if (const auto& m = session->Diverged()) std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    if (options.screenshot) {
        if (!output->SaveFrame(*options.screenshot)) return 1;
        std::printf("  screenshot: %s\n", options.screenshot->string().c_str());
    }
    return session->Diverged() ? 1 : 0;
}

int Windowed(const std::shared_ptr<const engine::Replay>& replay, const GameDataFolders& data,
             std::shared_ptr<engine::SdlBackend> window, const CommandLine& options) {
    std::string error;
    std::unique_ptr<ReplaySession> session;
    const auto open = [&] {
        session.reset();
        session = ReplaySession::Open(replay, data, window, error);
        return session != nullptr;
    };
    if (!open()) {
        std::fprintf(stderr, "tessaro: %s cannot be played: %s\n", options.replay->string().c_str(), error.c_str());
        return 2;
    }
    using Clock = std::chrono::steady_clock;
    int speed = 1;
    bool paused = false;
    // The match's time runs at `speed` times the clock's from `anchor` on.
    Clock::time_point anchor = Clock::now();
    double anchorSeconds = 0.0;
    std::string shownTitle;
    for (;;) {
        engine::InputState input;
        engine::SystemEvents events;
        window->ReadInput(input, events);
        bool reanchor = false;
        for (const int key : window->TakeKeysPressed()) {
            if (key == SDL_SCANCODE_SPACE) paused = !paused, reanchor = true;
            if (key == SDL_SCANCODE_1) speed = 1, reanchor = true;
            if (key == SDL_SCANCODE_2) speed = 2, reanchor = true;
            if (key == SDL_SCANCODE_4) speed = 4, reanchor = true;
            if (key == SDL_SCANCODE_R) {
                if (!open()) return 2;
                paused = false;
                reanchor = true;
            }
        }
        if (input.pointerDown) paused = !paused, reanchor = true;
        if (events.quit || input.backKeyDown) break;
        if (reanchor) {
            anchor = Clock::now();
            anchorSeconds = session->MatchSeconds();
        }
        bool ran = false;
        if (!paused) {
            const double due =
                anchorSeconds + speed * std::chrono::duration<double>(Clock::now() - anchor).count();
            Feed().SetDrawing(false);
            while (session->MatchSeconds() < due && session->Step()) ran = true;
            Feed().SetDrawing(true);
        }
        const bool over = !Feed().HasNextFrame() || session->Diverged();
        std::string title = "Tessaro replay · " + Describe(session->Header()) + " · ";
        if (const auto& m = session->Diverged()) {
            title += "diverged at frame " + std::to_string(m->frame);
        } else if (over) {
            title += "ended · R to watch again";
        } else {
            title += paused ? "paused" : std::to_string(speed) + "\u00d7";
        }
        if (title != shownTitle) {
            SDL_SetWindowTitle(window->Window(), title.c_str());
            shownTitle = title;
        }
        window->Draw();
        if (!ran) std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    std::printf("tessaro: watched the replay of %s to %.1f s of the match\n", Describe(session->Header()).c_str(),
                session->MatchSeconds());
    if (const auto& m = session->Diverged()) std::printf("  it diverged: %s\n", MismatchText(*m).c_str());
    return 0;
}

}  // namespace

int PlayReplay(const CommandLine& options) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    const std::optional<std::filesystem::path> gameData = FindGameData();
    if (!gameData) return 1;
    const GameDataFolders data{*gameData / "resources", *gameData / "packaged"};
    engine::ReplayReadResult read = engine::ReadReplayFile(*options.replay);
    if (!read.replay) {
        std::fprintf(stderr, "tessaro: %s: %s\n", options.replay->string().c_str(), read.error.c_str());
        return 2;
    }
    const auto replay = std::make_shared<const engine::Replay>(std::move(*read.replay));
    if (!options.headless) {
        engine::SdlBackend::Options windowOptions;
        windowOptions.title = "Tessaro replay";
        if (const char* driver = std::getenv("SDL_RENDER_DRIVER"); driver && std::string_view(driver) == "software")
            windowOptions.softwareRenderer = true;
        std::string whyNot;
        if (std::shared_ptr<engine::SdlBackend> window = engine::SdlBackend::Create(windowOptions, &whyNot))
            return Windowed(replay, data, std::move(window), options);
        std::printf("tessaro: %s; playing the replay without a window instead\n", whyNot.c_str());
    }
    return Headless(replay, data, options);
}

}  // namespace tessaro::app
