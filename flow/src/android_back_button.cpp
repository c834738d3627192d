/*
 * Polls the back key every update and quits when it goes down.
 */
#include "flow/android_back_button.h"

#include "engine/app/application.h"
#include "engine/input/input.h"

namespace tessaro {

void AndroidBackButton::Update() {
    if (engine::Input::BackKeyDown()) engine::Application::Quit();
}

}  // namespace tessaro
