// The static entry points of the engine, each a thin door into the running Runtime.
#include <cmath>

#include "engine/app/application.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace engine {

// Rounds to the nearest tick, halves away from zero. A bare cast would cut toward zero and lose a
// tick whenever the product lands just below a whole number.
Ticks SecondsToTicks(double seconds) {
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(TicksPerSecond)));
}

float Time::DeltaTime() { return static_cast<float>(TicksToSeconds(Runtime::Current().Delta())); }
// A float carries 24 significant bits, so this grows coarser as the run goes on: past 16384
// seconds, neighbouring values are about 2 ms apart. Use NowTicks for exact differences over a
// long run.
float Time::TimeSinceStart() {
    return static_cast<float>(TicksToSeconds(Runtime::Current().Now()));
}
Ticks Time::NowTicks() { return Runtime::Current().Now(); }
// Read from the backend, not from the Runtime's own Now that the calls above use, so the two must
// not be subtracted from each other.
double Time::RealtimeSinceStartup() { return Runtime::Current().GetBackend().RealTimeSeconds(); }
std::int64_t Time::FrameCount() { return Runtime::Current().FrameCount(); }
// FixedStep belongs to the Runtime class, so this one needs no current Runtime.
float Time::FixedDeltaTime() { return static_cast<float>(TicksToSeconds(Runtime::FixedStep)); }
std::int32_t Time::TickCount() { return Runtime::Current().GetBackend().TickCountMs(); }

bool Input::PointerDown() { return Runtime::Current().Input().pointerDown; }
bool Input::PointerUp() { return Runtime::Current().Input().pointerUp; }
Vector2 Input::PointerPosition() { return Runtime::Current().Input().pointerPosition; }
bool Input::BackKeyDown() { return Runtime::Current().Input().backKeyDown; }
// Writes into the same input state that the calls above read from.
void Input::SetMultiTouchEnabled(bool enabled) {
    Runtime::Current().Input().multiTouchEnabled = enabled;
}

int Screen::Width() { return Runtime::Current().GetBackend().ScreenWidth(); }
int Screen::Height() { return Runtime::Current().GetBackend().ScreenHeight(); }

void Application::Quit() { Runtime::Current().RequestQuit(); }
bool Application::IsQuitRequested() { return Runtime::Current().QuitRequested(); }
RuntimePlatform Application::Platform() { return Runtime::Current().GetBackend().Platform(); }
int Application::TargetFrameRate() { return Runtime::Current().TargetFrameRate(); }
void Application::SetTargetFrameRate(int framesPerSecond) {
    Runtime::Current().SetTargetFrameRate(framesPerSecond);
}
void Application::OpenURL(std::string_view url) { Runtime::Current().GetBackend().OpenUrl(url); }
std::string Application::DeviceUniqueIdentifier() { return Runtime::Current().DeviceId(); }
// Returns a reference, not a copy: a caller that needs the path for longer than the Runtime's
// options live must copy it.
const std::filesystem::path& Application::StreamingAssetsPath() {
    return Runtime::Current().Options().packagedFolder;
}

// Name and builder are taken by value and moved on, so a caller can give them up without a copy.
void SceneManager::Register(std::string name, int buildIndex, SceneBuilder builder) {
    Runtime::Current().RegisterScene(std::move(name), buildIndex, std::move(builder));
}
bool SceneManager::LoadScene(std::string_view name) { return Runtime::Current().RequestLoad(name); }
bool SceneManager::LoadScene(int buildIndex) { return Runtime::Current().RequestLoad(buildIndex); }
const Scene& SceneManager::GetActiveScene() { return Runtime::Current().ActiveScene(); }
void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    Runtime::Current().KeepAcrossLoads(object);
}

}  // namespace engine
