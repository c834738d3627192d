#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace tessaro {

// Shows one packaged picture on the image of its own object.
class StreamingImage : public engine::Behaviour {
public:
    // Relative to the packaged data folder.
    std::string path;
    bool initialized = false;

protected:
    void Start() override;

private:
    engine::Routine LoadImage();
};

}  // namespace tessaro
