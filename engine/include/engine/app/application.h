#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Where the game runs. The codes match the platform codes game data may store.
enum class RuntimePlatform {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
    WebGLPlayer = 17,
};

class Application {
public:
    // Asks the main loop to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static RuntimePlatform Platform();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Opens the link with the system's handler.
    static void OpenURL(std::string_view url);
    // Made once per data folder and kept there.
    static std::string DeviceUniqueIdentifier();
    // The read-only folder of data files packaged with the game.
    static const std::filesystem::path& StreamingAssetsPath();
};

}  // namespace engine
