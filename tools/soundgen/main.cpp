// Synthesises every sound of the game; the build runs it into the data folder.
#include <exception>
#include <iostream>

#include "soundgen/generate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessaro_soundgen OUTDIR\n";
        return 2;
    }
    try {
        soundgen::GenerateSounds(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "tessaro_soundgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
