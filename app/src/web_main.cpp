// tessaro in a browser: the page's frame callback steps the same Program
// the desktop loops over. The user data folder lives in the browser's own
// storage (IndexedDB), read back before the game starts and written back
// whenever a saved file changed.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "app/replay_player.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/replay/replay.h"
#include "engine/storage/saved_files.h"
#include "replay/game_data_folder.h"
#include "replay/replay_verifier.h"

namespace {

constexpr const char* DataFolder = "/data";

struct WebRun {
    bool storageReady = false;
    bool over = false;
    bool syncing = false;
    bool headless = false;
    std::uint64_t savedWrites = 0;
    std::unique_ptr<tessaro::app::Program> program;
    // "?replay=FILE": the page plays that replay instead of the game.
    std::unique_ptr<tessaro::app::ReplayPlayer> replay;
    std::shared_ptr<engine::SdlBackend> replayWindow;
    double lastFrame = 0.0;
};

WebRun& Run() {
    static WebRun run;
    return run;
}

// A value of the page's address ("?bot=random" gives "random"); empty when absent.
// clang-format off
EM_JS(int, PageParameterSize, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : lengthBytesUTF8(value) + 1;
});
EM_JS(void, PageParameterInto, (const char* name, char* buffer, int size), {
    stringToUTF8(new URLSearchParams(location.search).get(UTF8ToString(name)) || "", buffer, size);
});
// clang-format on

// The tournament service that served the page, as the page found it; empty when none did.
// clang-format off
EM_JS(int, ServerSize, (), {
    return Module.tessaroServer ? lengthBytesUTF8(Module.tessaroServer) + 1 : 0;
});
EM_JS(void, ServerInto, (char* buffer, int size), {
    stringToUTF8(Module.tessaroServer || "", buffer, size);
});
// clang-format on

std::string PageServer() {
    const int size = ServerSize();
    if (size <= 1) return {};
    std::string value(static_cast<std::size_t>(size), '\0');
    ServerInto(value.data(), size);
    value.resize(static_cast<std::size_t>(size - 1));
    return value;
}

std::string PageParameter(const char* name) {
    const int size = PageParameterSize(name);
    if (size <= 1) return {};
    std::string value(static_cast<std::size_t>(size), '\0');
    PageParameterInto(name, value.data(), size);
    value.resize(static_cast<std::size_t>(size - 1));
    return value;
}

// "?log" in the page's address asks for the match log, one JSON line per
// event on the console: what the browser test reads the throws and hits from.
bool HeadlessAsked() {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has("headless") ? 1 : 0; }) !=
           0;
}

bool MatchLogAsked() {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has("log") ? 1 : 0; }) != 0;
}

// Copies the data folder to IndexedDB, one copy at a time; writes made while
// one runs go with the next.
void Persist() {
    WebRun& run = Run();
    const std::uint64_t writes = engine::SavedFiles::WriteCount();
    if (run.syncing || writes == run.savedWrites) return;
    run.syncing = true;
    run.savedWrites = writes;
    EM_ASM({
        FS.syncfs(
            false, function(error) {
                if (error)
                    console.error("tessaro: cannot keep the progress in the browser's storage",
                                  error);
                Module.ccall("tessaro_storage_synced", null, [], []);
            });
    });
}

// clang-format off
EM_JS(void, TellPageEnded, (int started), {
    if (Module.tessaroEnded) Module.tessaroEnded(started != 0);
});
// clang-format on

// The program is over (the back key quits it, as on a phone, or it could
// not start): the page says so and offers to start again.
void End(bool started) {
    Run().over = true;
    emscripten_cancel_main_loop();
    TellPageEnded(started ? 1 : 0);
}

// The replay the address names, in the page; false when there is none to play.
bool StartReplay(WebRun& run) {
    // "?watch=ID": a service's match, which the page fetched into /watch/.
    std::string watched = PageParameter("watch");
    if (!std::all_of(watched.begin(), watched.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        }))
        watched.clear();
    const std::string file =
        watched.empty() ? PageParameter("replay") : "/watch/" + watched + ".tsr";
    if (file.empty()) return false;
    const auto gameData = tessaro::replay::FindGameData();
    std::string error = "the game's data is not there";
    if (gameData) {
        run.replayWindow = engine::SdlBackend::Create(engine::SdlBackend::Options{}, &error);
        if (run.replayWindow) {
            run.replay = tessaro::app::ReplayPlayer::Open(
                std::filesystem::path(file), {*gameData / "resources", *gameData / "packaged"},
                run.replayWindow, error);
        }
    }
    if (!run.replay) {
        std::fprintf(stderr, "tessaro: the replay %s cannot be played: %s\n", file.c_str(),
                     error.c_str());
        End(false);
        return true;
    }
    run.lastFrame = emscripten_get_now();
    return true;
}

// "?verify=a.tsr,b.tsr": checks the replays the page put in /verify/ as
// `tessaro verify` does, one line each on the console, then "verified N";
// false when the address asks for none.
bool VerifyReplays() {
    const std::string list = PageParameter("verify");
    if (list.empty()) return false;
    std::vector<std::filesystem::path> files;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (comma > start) files.push_back("/verify/" + list.substr(start, comma - start));
        start = comma + 1;
    }
    const auto gameData = tessaro::replay::FindGameData();
    if (!gameData) {
        std::fprintf(stderr, "tessaro: no game data to verify with\n");
    } else {
        const tessaro::replay::ReplayVerifier verifier(
            {*gameData / "resources", *gameData / "packaged"});
        verifier.VerifyAll(files, stdout);
    }
    std::printf("verified %zu\n", files.size());
    std::fflush(stdout);
    End(true);
    return true;
}

// Back to the game the replay took the page from: past the entry the page
// pushed for its back gesture, to the game's own. A replay page opened on its
// own opens the game instead.
// clang-format off
EM_JS(void, LeaveReplayPage, (), {
    const pushed = history.state && history.state.tessaro ? 2 : 1;
    const fromGame = document.referrer !== "" &&
                     new URL(document.referrer).origin === location.origin;
    if (fromGame && history.length > pushed) {
        history.go(-pushed);
    } else {
        location.replace(location.pathname);
    }
});
// clang-format on

// A frame of the replay, as ReplayPlayer::Respond answers its input: Close
// (or the back key) goes back to the game.
void ReplayFrame(WebRun& run) {
    engine::InputState input;
    engine::SystemEvents events;
    run.replayWindow->ReadInput(input, events);
    switch (run.replay->Respond(input, events, run.replayWindow->TakeKeysPressed())) {
        case tessaro::app::ReplayPlayer::Request::Watch: break;
        case tessaro::app::ReplayPlayer::Request::Close:
            run.over = true;
            emscripten_cancel_main_loop();
            LeaveReplayPage();
            return;
        case tessaro::app::ReplayPlayer::Request::Broken: End(false); return;
    }
    const double now = emscripten_get_now();
    run.replay->Advance((now - run.lastFrame) / 1000.0);
    run.lastFrame = now;
}

void Frame() {
    WebRun& run = Run();
    if (!run.storageReady || run.over) return;
    if (run.replay) {
        ReplayFrame(run);
        return;
    }
    if (!run.program && (VerifyReplays() || StartReplay(run))) return;
    if (!run.program) {
        // Standard output is the page's console (Module.print).
        std::vector<std::string> args = {"tessaro", "--data-dir", DataFolder};
        if (MatchLogAsked()) args.insert(args.end(), {"--log", "/dev/stdout"});
        if (const std::string server = PageServer(); !server.empty())
            args.insert(args.end(), {"--server", server});
        // "?headless&bot=random&matches=100&bot-seed=7": a built-in player's
        // matches as fast as the page can run them, with nothing drawn: the
        // browser build's replays, made in bulk, for the desktop to check.
        run.headless = HeadlessAsked();
        if (run.headless) {
            args.push_back("--headless");
            for (const char* option : {"bot", "matches", "bot-seed", "shared-seed", "tournament"}) {
                const std::string value = PageParameter(option);
                if (!value.empty()) args.insert(args.end(), {std::string("--") + option, value});
            }
        }
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        const tessaro::app::ParsedCommandLine parsed =
            tessaro::app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        if (parsed.outcome != tessaro::app::ParsedCommandLine::Outcome::Run) {
            // A page parameter the game does not take: said on the console.
            tessaro::app::Answer(parsed);
            End(false);
            return;
        }
        int exitCode = 0;
        run.program = tessaro::app::Program::Start(parsed.options, exitCode);
        if (!run.program) {
            End(false);
            return;
        }
    }
    // Headless, frames run back to back for most of the page's frame.
    const double budget = run.headless ? 12.0 : 0.0;
    const double started = emscripten_get_now();
    do {
        if (!run.program->Step()) {
            run.program->Finish();
            Persist();
            End(true);
            return;
        }
    } while (emscripten_get_now() - started < budget);
    Persist();
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessaro_storage_ready() { Run().storageReady = true; }

EMSCRIPTEN_KEEPALIVE void tessaro_storage_synced() {
    Run().syncing = false;
    Persist();
}

// The page's back gesture, as the system's back key.
EMSCRIPTEN_KEEPALIVE void tessaro_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    event.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&event);
}
}

int main() {
    // The same folder as DataFolder.
    EM_ASM({
        FS.mkdir("/data");
        FS.mount(IDBFS, {}, "/data");
        FS.syncfs(
            true, function(error) {
                if (error)
                    console.error("tessaro: cannot read the progress from the browser's storage",
                                  error);
                Module.ccall("tessaro_storage_ready", null, [], []);
            });
    });
    // The browser paces the frames (requestAnimationFrame).
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
