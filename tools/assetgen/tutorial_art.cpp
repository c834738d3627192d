#include "assetgen/tutorial_art.h"

#include "assetgen/knife_art.h"
#include "assetgen/target_art.h"
#include "assetgen/ui_art.h"

namespace assetgen {
namespace {

// The target's grey body takes a colour in the game; here it is painted in.
Canvas Tinted(const Canvas& grey, Color tint) {
    Canvas out(grey.width(), grey.height());
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            const Color p = grey.PremultipliedAt(x, y);
            out.SetPremultiplied(x, y, {p.r * tint.r, p.g * tint.g, p.b * tint.b, p.a});
        }
    }
    return out;
}

}  // namespace

std::vector<Canvas> TutorialThrowFrames() {
    const Canvas body = Tinted(TargetBody(), Rgb(0xFF8A4C));
    const Canvas face = TargetFace(0);
    const Canvas knife = Knife(0);
    const Canvas hand = UiTapHint();
    const int knifeX = (TutorialFrameWidth - KnifeWidth) / 2;
    // The knife's top edge in each frame: waiting, flying, stuck (its blade
    // sinks into the target, its handle shows below the rim).
    const int knifeTops[] = {TutorialFrameHeight - KnifeHeight, 400, 300};
    std::vector<Canvas> frames;
    for (int i = 0; i < 3; ++i) {
        Canvas frame(TutorialFrameWidth, TutorialFrameHeight);
        frame.Draw(knife, {}, knifeX, knifeTops[i]);
        frame.Draw(body, {}, 0, 0);
        frame.Draw(face, {}, 0, 0);
        if (i == 0) frame.Draw(hand, {}, 250, TutorialFrameHeight - 190);
        frames.push_back(std::move(frame));
    }
    return frames;
}

}  // namespace assetgen
