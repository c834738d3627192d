// Paints every picture of the game; the build runs it into the data folder.
#include <exception>
#include <iostream>

#include "assetgen/generate.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tessaro_assetgen OUTDIR\n";
        return 2;
    }
    try {
        assetgen::GenerateSprites(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "tessaro_assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
