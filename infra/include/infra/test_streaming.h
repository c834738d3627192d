#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace tessaro {

// A check that the packaged data folder can be read on a device: shows one
// picture on the image of its own object and logs what it got.
class TestStreaming : public engine::Behaviour {
public:
    // Relative to the packaged data folder.
    std::string path;

protected:
    void Start() override;

private:
    engine::Routine LoadImage();
};

}  // namespace tessaro
