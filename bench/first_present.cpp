// Preloaded into a program (LD_PRELOAD), writes how long after the process
// started it first presented a frame, in seconds, to the file named by
// TESSARO_FIRST_PRESENT_FILE: the same clock for the game and for a bare SDL
// window, with nothing of either changed. The start is TESSARO_LAUNCHED_AT
// (nanoseconds on the monotonic clock, taken by the launcher just before it
// started the process) when given, else the kernel's record of the start,
// which counts in 10 ms ticks.
#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process's start on the monotonic clock that /proc counts in ticks.
double ProcessStartSeconds() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command may hold spaces: fields count from after its closing bracket.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22) return std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return 0.0;
}

double MonotonicSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double BootSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(::dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool reported = false;
    if (!reported) {
        reported = true;
        if (const char* file = std::getenv("TESSARO_FIRST_PRESENT_FILE")) {
            if (std::FILE* out = std::fopen(file, "w")) {
                const char* launched = std::getenv("TESSARO_LAUNCHED_AT");
                const double taken =
                    launched ? MonotonicSeconds() - std::strtod(launched, nullptr) * 1e-9
                             : BootSeconds() - ProcessStartSeconds();
                std::fprintf(out, "%.6f\n", taken);
                std::fclose(out);
            }
        }
    }
    if (real) real(renderer);
}
