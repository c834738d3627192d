#pragma once

#include <cstdint>
#include <string>

namespace engine {

// SDL subsystems started for as long as this lives. SDL counts starts, so
// several owners of the same subsystem do not stop each other's.
class SdlSubsystem {
public:
    SdlSubsystem() = default;
    // Starts them (SDL_INIT_VIDEO, ...); Started() says whether it worked.
    explicit SdlSubsystem(std::uint32_t flags);
    ~SdlSubsystem();
    SdlSubsystem(SdlSubsystem&& other) noexcept;
    SdlSubsystem& operator=(SdlSubsystem&& other) noexcept;
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool Started() const { return flags_ != 0; }
    // SDL's reason when the start failed, empty otherwise.
    const std::string& Failure() const { return failure_; }

private:
    std::uint32_t flags_ = 0;
    std::string failure_;
};

}  // namespace engine
