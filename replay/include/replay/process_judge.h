#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/replay_judge.h"

namespace tessaro::replay {

// Judges each replay in a child process, `PROGRAM verify FILE`, so that the
// game's frames go on while it plays (its engine and statics are its own).
class ProcessJudge final : public platform::ReplayJudge {
public:
    // `program`: the game's own executable.
    explicit ProcessJudge(std::filesystem::path program);
    ~ProcessJudge() override;
    ProcessJudge(const ProcessJudge&) = delete;
    ProcessJudge& operator=(const ProcessJudge&) = delete;

    bool Start(const std::filesystem::path& replay) override;
    std::optional<platform::ReplayVerdict> Poll() override;
    bool Busy() const override { return child_ > 0; }
    std::optional<platform::ReplayVerdict> Wait(double seconds) override;

private:
    // Reads what the child wrote; true once it has exited and been reaped.
    bool Collect();
    void Stop();

    std::filesystem::path program_;
    pid_t child_ = -1;
    int output_ = -1;
    std::string said_;
    std::optional<platform::ReplayVerdict> verdict_;
};

}  // namespace tessaro::replay
