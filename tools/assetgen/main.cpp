// Paints every picture of the game; the build runs it into the data folder.
#include <exception>
#include <iostream>

#include "assetgen/generate.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: tessaro_assetgen SPRITES_DIR PACKAGED_DIR\n";
        return 2;
    }
    try {
        // The packaged pictures first: the sprites' manifest, written last, marks the whole set done.
        assetgen::GeneratePackaged(argv[2]);
        assetgen::GenerateSprites(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "tessaro_assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
