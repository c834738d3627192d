#pragma once

#include <vector>

#include "assetgen/canvas.h"

namespace assetgen {

inline constexpr int TutorialFrameWidth = 420;
inline constexpr int TutorialFrameHeight = 720;

// A knife thrown at the target, frame by frame, for the tutorial's first
// slide: waiting below with the tapping hand, on its way, stuck.
std::vector<Canvas> TutorialThrowFrames();

}  // namespace assetgen
