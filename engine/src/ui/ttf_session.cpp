/*
 * Starts SDL_ttf on first demand and shares that one start through a weak pointer, so the last
 * holder to let go shuts it down.
 */
#include "ttf_session.h"

#include <string>

#include "engine/core/log.h"
#include "ttf_library.h"

namespace engine {

std::shared_ptr<TtfSession> TtfSession::Acquire() {
    static std::weak_ptr<TtfSession> live;
    if (auto session = live.lock()) return session;
    std::string error;
    const TtfLibrary* ttf = TtfLibrary::Get(error);
    if (!ttf) {
        Log::Error("ui", "SDL_ttf cannot be loaded: " + error);
        return nullptr;
    }
    // A failed start makes no session, so no Quit follows it.
    if (ttf->Init() != 0) {
        Log::Error("ui", std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    auto session = std::make_shared<TtfSession>();
    live = session;
    return session;
}

TtfSession::~TtfSession() { TtfLibrary::Loaded().Quit(); }

}  // namespace engine
