#pragma once

#include <memory>

namespace engine {

// SDL_ttf initialised while any holder lives; every font keeps one, so the
// library is never shut down under an open font.
class TtfSession {
public:
    // The live session, or a new one; nullptr (logged) when SDL_ttf cannot start.
    static std::shared_ptr<TtfSession> Acquire();

    TtfSession() = default;
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
};

}  // namespace engine
