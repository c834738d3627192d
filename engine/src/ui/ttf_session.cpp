#include "ttf_session.h"

#include <SDL_ttf.h>

#include <string>

#include "engine/core/log.h"

namespace engine {

std::shared_ptr<TtfSession> TtfSession::Acquire() {
    static std::weak_ptr<TtfSession> live;
    if (auto session = live.lock()) return session;
    if (TTF_Init() != 0) {
        Log::Error("ui", std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    auto session = std::make_shared<TtfSession>();
    live = session;
    return session;
}

TtfSession::~TtfSession() { TTF_Quit(); }

}  // namespace engine
