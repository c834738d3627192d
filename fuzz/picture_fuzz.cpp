// A picture as a file of the game's data could hold it: measured, then
// decoded, from bytes and from a file.
#include <vector>

#include "engine/render/texture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const auto texture = engine::Texture::FromBytes(bytes)) {
        if (texture->Width() > 0) (void)texture->PixelAt(0, 0);
    }
    const auto path = fuzz::WriteFile("picture.png", fuzz::Bytes(data, size));
    const auto file = engine::Texture::FromFile(path);
    if (file->Width() > 0) (void)file->Pixels();
    return 0;
}
