// Paints every picture of the game; the build runs it into the data folder.
#include <exception>
#include <iostream>
#include <string_view>

#include "assetgen/generate.h"

int main(int argc, char** argv) {
    const bool icons = argc == 3 && std::string_view(argv[1]) == "--icons";
    if (argc != 3) {
        std::cerr << "usage: tessaro_assetgen SPRITES_DIR PACKAGED_DIR\n"
                     "       tessaro_assetgen --icons ICON_THEME_DIR\n";
        return 2;
    }
    try {
        if (icons) {
            // The desktop's icons live beside the data, not in it: a run of their own.
            assetgen::GenerateIcons(argv[2]);
        } else {
            // Packaged pictures first: the sprites' manifest, written last, marks the set done.
            assetgen::GeneratePackaged(argv[2]);
            assetgen::GenerateSprites(argv[1]);
        }
    } catch (const std::exception& error) {
        std::cerr << "tessaro_assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
