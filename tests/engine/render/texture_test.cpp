/*
 * Checks when a texture measures, decodes, keeps and drops its pixels, and when a renderer holds a
 * copy of it. Most tests write a small picture to the test's folder, load it by path or as bytes,
 * draw it through the fixture's canvas and then ask the texture about its state. A texture from a
 * file is returned even when the file is missing or broken, and the failure shows at first use,
 * whereas bytes that fail the first look give null. Where a test counts errors, it starts a
 * LogCapture just before the step concerned, so the order of capture, load and first read matters.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

using namespace engine;
using namespace render_testing;

namespace {

// Adds round trips through real files to the render fixture, so that decoding is tested on what
// SDL_image writes.
class TextureTest : public RenderTest {
protected:
    // A picture written by SDL_image into the test's folder.
    std::filesystem::path WritePicture(const std::string& name, int width, int height,
                                       const std::vector<std::uint32_t>& rgba) {
        const auto path = Folder() / name;
        // RGBA8888 is a packed format with red in the highest byte of each 32-bit value, the same
        // layout as the 0xrrggbbaa constants, so pixels can be copied without swapping channels.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA8888);
        EXPECT_NE(surface, nullptr);
        for (int y = 0; y < height; ++y) {
            // Copies row by row because a surface's pitch may be larger than width × 4; one copy
            // of the whole block would then slant the picture. `rgba` must hold at least width ×
            // height values.
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                        rgba.data() + y * width, static_cast<std::size_t>(width) * 4);
        }
        // The extension picks the encoder: exactly ".jpg" gives a JPEG of quality 95, anything
        // else a PNG. JPEG is lossy and has no alpha, so only a PNG gives back the exact values.
        const int result = path.extension() == ".jpg" ? IMG_SaveJPG(surface, path.c_str(), 95)
                                                      : IMG_SavePNG(surface, path.c_str());
        EXPECT_EQ(result, 0) << IMG_GetError();
        SDL_FreeSurface(surface);
        return path;
    }
    // Opened as binary so that no byte is translated on the way. A file that cannot be opened
    // gives an empty vector, not a failure.
    static std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Three texels by two, row by row. The half-clear white and the value with four different bytes
// would expose lost alpha or channels in the wrong order.
const std::vector<std::uint32_t> Picture = {Red, Green, Blue, 0xffffff80, Black, 0x12345678};

// Both ways of loading must behave alike: the size is known first, and the pixels come later.
TEST_F(TextureTest, DecodesPngFromFileAndFromBytes) {
    const auto path = WritePicture("picture.png", 3, 2, Picture);
    LogCapture log;
    const auto fromFile = Texture::FromFile(path);
    const auto fromBytes = Texture::FromBytes(ReadBytes(path));
    ASSERT_TRUE(fromFile && fromBytes);
    for (const auto* texture : {fromFile.get(), fromBytes.get()}) {
        // Measured from the header: nothing decoded until the pixels are wanted.
        EXPECT_EQ(texture->Width(), 3);
        EXPECT_EQ(texture->Height(), 2);
        EXPECT_FALSE(texture->IsLoaded());
        // Asking for the pixels is what sets off the decoding, so IsLoaded turns true between the
        // checks on either side of this line.
        EXPECT_EQ(texture->Pixels(), Picture);
        EXPECT_TRUE(texture->IsLoaded());
        EXPECT_EQ(texture->WrapMode(), Texture::Wrap::Clamp);
    }
    // Checked last, so that it covers the delayed decoding as well as the loading.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TextureTest, DecodesJpeg) {
    // One flat colour leaves the compression no edges to smear, so a small tolerance is enough.
    const auto path = WritePicture("picture.jpg", 8, 8, std::vector<std::uint32_t>(64, 0x3366ccff));
    const auto texture = Texture::FromBytes(ReadBytes(path));
    ASSERT_TRUE(texture);
    const std::uint32_t pixel = texture->PixelAt(4, 4);
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 0x33, 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xff), 0x66, 4);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xff), 0xcc, 4);
    // A JPEG stores no alpha, so the texture has to supply full opacity itself, and exactly.
    EXPECT_EQ(pixel & 0xff, 0xffu);
}

TEST_F(TextureTest, BytesThatAreNoPictureGiveNothingAndAnError) {
    const std::string text = "plainly not a picture";
    // A PNG signature followed by zeros where the header chunk should be.
    const std::string cutPng = std::string("\x89PNG\r\n\x1a\n") + std::string(32, '\0');
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"text", {text.begin(), text.end()}},
        {"nothing", {}},
        {"a cut PNG", {cutPng.begin(), cutPng.end()}},
    };
    // A fresh capture for each case, so that one error for each can be told from several for one.
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(Texture::FromBytes(c.bytes), nullptr) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
    }
}

// A PNG whose header is whole and whose picture is not: measured, then one
// error naming what failed when it is first drawn, and it draws nothing.
TEST_F(TextureTest, APngBrokenPastItsHeaderFailsOnceWhenFirstDrawn) {
    std::vector<std::uint8_t> bytes = ReadBytes(WritePicture("cut.png", 3, 2, Picture));
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4).
    // Cutting at 40 therefore keeps the header's 33 bytes and ends inside the next chunk.
    bytes.resize(40);
    // The length is given because the literal contains zero bytes, at the first of which a plain C
    // string would end. The 16 bytes are the signature, the chunk's length and its type; width and
    // height come next.
    const auto header = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Sides past what any renderer takes are refused before decoding.
    std::vector<std::uint8_t> huge(header.begin(), header.end());
    // Width and height, highest byte first: 00 01 00 00 is 65536 for both.
    for (const std::uint8_t b : {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00}) huge.push_back(b);
    huge.resize(64, 0);
    {
        LogCapture log;
        EXPECT_EQ(Texture::FromBytes(huge), nullptr);
        ASSERT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_NE(log.Lines()[0].message.find("65536 x 65536"), std::string::npos);
    }
    AddCamera();
    LogCapture log;
    const auto texture = Texture::FromBytes(bytes, "Pictures/cut.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 3);
    EXPECT_EQ(texture->Height(), 2);
    // Reading the size must not touch the broken picture data, so nothing has been logged yet.
    EXPECT_TRUE(log.Lines().empty());
    AddSprite("cut", Sprite::Create(texture));
    // Three units are 24 pixels and this sprite reaches 8 pixels to each side of its centre, so it
    // leaves the pixel at world (0, 0) to the broken one.
    AddSprite("fine", SolidSprite(Red), {3, 0, 0});
    Render();
    // The second frame shows that a failed decode is remembered: trying again would log a second
    // error.
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Grey));
    EXPECT_EQ(Hex(PixelAtWorld(3, 0)), Hex(Red));
    EXPECT_FALSE(texture->IsLoaded());
    ASSERT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_NE(log.Lines()[0].message.find("the picture Pictures/cut.png"), std::string::npos)
        << "the error names the file: " << log.Lines()[0].message;
}

// Found by fuzzing: each has a header that passes, then fails in decoding,
// and must do so at once, with one error naming it, leaking nothing.
TEST_F(TextureTest, PicturesFoundByFuzzingFailAtOnce) {
    const struct {
        const char* file;
        const char* fault;
    } cases[] = {
        // A decoder that reads on past the end spins for minutes on it.
        {"endless-idat.png", "a picture stream that runs past the file's end"},
        // Guessing the kind from the bytes took it for a vector picture, which leaked.
        {"jpeg-with-svg-inside.jpg", "a broken JPEG with \"<svg\" in its bytes"},
    };
    // Each file goes in twice, by path and as bytes. The inner block ends the first capture before
    // the second begins, so each way must log exactly one error.
    for (const auto& c : cases) {
        const auto path =
            std::filesystem::path(TESSARO_TEST_SOURCE_DIR) / "engine/render/pictures" / c.file;
        {
            LogCapture log;
            const auto texture = Texture::FromFile(path);
            ASSERT_TRUE(texture) << c.fault;
            // A picture that failed to decode reads as 0, clear black, instead of stopping the
            // caller.
            EXPECT_EQ(texture->PixelAt(0, 0), 0u) << c.fault;
            EXPECT_FALSE(texture->IsLoaded()) << c.fault;
            ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.fault;
            EXPECT_NE(log.Lines()[0].message.find(c.file), std::string::npos)
                << log.Lines()[0].message;
        }
        // From bytes a JPEG is decoded at once, a PNG when first read.
        LogCapture log;
        const auto texture = Texture::FromBytes(ReadBytes(path));
        // Null is accepted here, as a picture that fails on loading has already logged its error.
        // If a texture did come back, reading a pixel forces the decoding, so that the error falls
        // within this capture.
        if (texture) {
            EXPECT_EQ(texture->PixelAt(0, 0), 0u) << c.fault;
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.fault;
    }
}

// What a header claims is checked before any decoder sees the file: a
// decoder would work through, or allocate for, whatever it is told.
TEST_F(TextureTest, APictureIsCheckedBeforeAnyDecoderSeesIt) {
    // Appends four bytes, highest first, as PNG stores its numbers: 8000 is 0x1f40, giving 00 00
    // 1f 40.
    const auto bigEndian = [](std::string& out, std::uint32_t v) {
        for (const int shift : {24, 16, 8, 0})
            out.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    // A PNG whose sides are each allowed but whose pixels are far too many, and no picture data.
    std::string manyPixels("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // 8000 × 8000 is 64 million pixels, or 256 million bytes at four a pixel, though either side
    // alone would be accepted.
    bigEndian(manyPixels, 8000);
    bigEndian(manyPixels, 8000);
    // The rest of the header chunk: 8 bits a channel, colour type 6 (RGBA), three zero settings,
    // then zeros in place of the checksum.
    manyPixels += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    // A BMP under a PNG's name, 30000 pixels a side.
    std::string bitmap = "BM" + std::string(16, '\0');
    // A BMP keeps its width at byte 18, which is where the 2 + 16 bytes so far end, lowest byte
    // first: 30 75 00 00 is 0x7530, 30000.
    bitmap += std::string("\x30\x75\0\0\x30\x75\0\0", 8) + std::string(40, '\0');
    // A JPEG whose frame header claims 60000 x 60000, after one segment.
    std::string jpeg("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08", 13);
    // Height and width as two bytes each, 0xea60 being 60000, then the number of components. With
    // the nine zeros the frame header fills its stated length of 17: 2 for the length, 1 for the
    // precision, 4 for the sides, 1 for the count and 9 for the components.
    jpeg += std::string("\xea\x60\xea\x60\x03", 5) + std::string(9, '\0');
    const struct {
        const char* name;
        std::string bytes;
        const char* said;
    } cases[] = {
        {"many.png", manyPixels, "its header claims 8000 x 8000 pixels"},
        {"bitmap.png", bitmap, "it is not a PNG or JPEG picture"},
        {"wide.jpg", jpeg, "its header claims 60000 x 60000 pixels"},
    };
    for (const auto& c : cases) {
        const auto path = Folder() / c.name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the texture opens the file.
        std::ofstream(path, std::ios::binary) << c.bytes;
        LogCapture log;
        const auto texture = Texture::FromFile(path);
        ASSERT_TRUE(texture);
        // This first question about the size is what makes the texture look at the file. It has to
        // come before the error count, which would otherwise be zero.
        EXPECT_EQ(texture->Width(), 0) << c.name;
        EXPECT_FALSE(texture->IsLoaded());
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].message.find(c.said), std::string::npos) << log.Lines()[0].message;
    }
}

// Follows one texture through three states: untouched, failed at first use, and asked again after
// the failure.
TEST_F(TextureTest, FileIsReadOnlyWhenFirstUsedAndFailsOnce) {
    const struct {
        const char* what;
        std::string content;  // empty: no file at all
    } cases[] = {{"missing", ""}, {"broken", "this is not a PNG"}};
    for (const auto& c : cases) {
        const auto path = Folder() / (std::string(c.what) + ".png");
        if (!c.content.empty()) std::ofstream(path) << c.content;
        LogCapture log;
        const auto texture = Texture::FromFile(path);
        ASSERT_TRUE(texture);
        // Making a sprite must not count as a use: the checks below find the texture unread and
        // the log empty.
        auto sprite = Sprite::Create(texture);
        ASSERT_TRUE(sprite);
        EXPECT_FALSE(texture->IsLoaded()) << c.what;
        EXPECT_TRUE(log.Lines().empty()) << c.what;

        // The first use. A missing file and a broken one end alike, with no size, an empty sprite
        // rect and one error that names the path.
        EXPECT_EQ(texture->Width(), 0) << c.what;
        EXPECT_EQ(sprite->Rect(), RectInt{}) << c.what;
        EXPECT_FALSE(texture->IsLoaded()) << c.what;
        ASSERT_EQ(log.Count(LogLevel::Error), 1u) << c.what;
        EXPECT_NE(log.Lines()[0].message.find(path.string()), std::string::npos);
        // A second question after the failure answers 0 again without going back to the file.
        EXPECT_EQ(texture->Height(), 0);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u) << c.what << ": failed again";
    }
}

TEST_F(TextureTest, ABrokenPictureDrawsNothingAndTheFrameGoesOn) {
    AddCamera();
    LogCapture log;
    // Nothing writes none.png, so the load fails during the first Render, in the middle of a
    // frame.
    AddSprite("broken", Sprite::Create(Texture::FromFile(Folder() / "none.png")));
    AddSprite("fine", SolidSprite(Red), {3, 0, 0});
    Render();
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Grey));
    EXPECT_EQ(Hex(PixelAtWorld(3, 0)), Hex(Red));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TextureTest, PixelsMustMatchTheSize) {
    // A count that matches is not enough: 0 × 0 with no pixels is refused too. 65536 × 65536 is
    // 2^32, which wraps to 0 in 32 bits, so a narrow product would wrongly match its count of 0.
    const struct {
        int width, height;
        std::size_t count;
        bool made;
    } cases[] = {{2, 2, 4, true},   {2, 2, 3, false}, {0, 0, 0, false},
                 {-1, 4, 4, false}, {1, 1, 1, true},  {65536, 65536, 0, false}};
    for (const auto& c : cases) {
        LogCapture log;
        const auto texture =
            Texture::FromPixels(c.width, c.height, std::vector<std::uint32_t>(c.count, White));
        EXPECT_EQ(texture != nullptr, c.made) << c.width << "x" << c.height;
        EXPECT_EQ(log.Count(LogLevel::Error), c.made ? 0u : 1u);
    }
}

// Each coordinate is clamped by itself: (-1, 7) becomes column 0, row 1, which is Blue.
TEST_F(TextureTest, PixelReadsClampToTheEdges) {
    const auto texture = Texture::FromPixels(2, 2, {Red, Green, Blue, White});
    const struct {
        int x, y;
        std::uint32_t expected;
    } cases[] = {{0, 0, Red},   {1, 0, Green}, {0, 1, Blue},  {1, 1, White},
                 {-5, -5, Red}, {9, 0, Green}, {-1, 7, Blue}, {3, 3, White}};
    for (const auto& c : cases) EXPECT_EQ(Hex(texture->PixelAt(c.x, c.y)), Hex(c.expected));
}

TEST_F(TextureTest, SpriteResolvesItsRectAndWorldSize) {
    const auto texture = Texture::FromPixels(200, 100, std::vector<std::uint32_t>(20000, White));
    // The rect is clipped to the texture before the world size is worked out. {150, 50, 100, 100}
    // keeps 50 × 50 of the 200 × 100 texels, 1 × 1 unit at 50 a unit; {-10, 0, 20, 10} loses its
    // left half and keeps 10 × 10. An empty rect means the whole texture.
    const struct {
        RectInt rect;
        float pixelsPerUnit;
        RectInt expected;
        Vector2 worldSize;
    } cases[] = {
        {{}, 100, {0, 0, 200, 100}, {2, 1}},
        {{10, 20, 50, 40}, 100, {10, 20, 50, 40}, {0.5f, 0.4f}},
        {{150, 50, 100, 100}, 50, {150, 50, 50, 50}, {1, 1}},
        {{-10, 0, 20, 10}, 10, {0, 0, 10, 10}, {1, 1}},
        {{0, 0, 200, 100}, -1, {0, 0, 200, 100}, {2, 1}},  // refused: 100 a unit
    };
    for (const auto& c : cases) {
        const auto sprite = Sprite::Create(texture, c.rect, {0.5f, 0.5f}, c.pixelsPerUnit);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->Rect(), c.expected);
        EXPECT_NEAR(sprite->WorldSize().x, c.worldSize.x, 1e-5f);
        EXPECT_NEAR(sprite->WorldSize().y, c.worldSize.y, 1e-5f);
    }
    LogCapture log;
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TextureTest, CopiesOnARendererGoWithIt) {
    // A later renderer may get a freed one's address: a copy left behind
    // would then be drawn from freed memory.
    AddCamera();
    const auto sprite = SolidSprite(Red);
    AddSprite("red", sprite);
    const Texture& texture = *sprite->Texture();
    EXPECT_EQ(texture.GpuCopyCount(), 0u);
    // Held by pointer so that the test can end this canvas, and its renderer, at a moment of its
    // choosing.
    auto first = std::make_unique<SoftwareCanvas>();
    ASSERT_TRUE(first->Render(FrameWidth, FrameHeight));
    EXPECT_EQ(texture.GpuCopyCount(), 1u);
    {
        SoftwareCanvas second;
        ASSERT_TRUE(second.Render(FrameWidth, FrameHeight));
        // The same size again keeps the renderer, so the copy is reused and the count below is 2,
        // not 3.
        ASSERT_TRUE(second.Render(FrameWidth, FrameHeight));
        EXPECT_EQ(Hex(second.PixelAt(45, 80)), Hex(Red));
        EXPECT_EQ(texture.GpuCopyCount(), 2u);
    }
    EXPECT_EQ(texture.GpuCopyCount(), 1u);
    // A new size makes a new renderer too.
    ASSERT_TRUE(first->Render(FrameWidth * 2, FrameHeight * 2));
    // The old renderer's copy went and the new one made its own, so the count stays at 1. A copy
    // left behind would make it 2.
    EXPECT_EQ(texture.GpuCopyCount(), 1u);
    first.reset();
    EXPECT_EQ(texture.GpuCopyCount(), 0u);
}

TEST_F(TextureTest, APictureOnARendererKeepsNoSecondCopyButCanStillBeRead) {
    AddCamera();
    const auto fromFile = Texture::FromFile(WritePicture("red.png", 1, 1, {Red}));
    // One texel at half a pixel a unit is a sprite 2 units square, here from -3 to -1, clear of
    // the painted one.
    AddSprite("file", Sprite::Create(fromFile, {}, {0.5f, 0.5f}, 0.5f), {-2, 0, 0});
    const auto painted = SolidSprite(Blue);
    AddSprite("painted", painted, {2, 0, 0});
    Render();
    EXPECT_FALSE(fromFile->HoldsPixels()) << "decoded pixels kept beside the renderer's copy";
    EXPECT_TRUE(painted->Texture()->HoldsPixels()) << "no file to read a painted picture from";
    EXPECT_EQ(Hex(PixelAtWorld(-2, 0)), Hex(Red));

    LogCapture log;
    // The pixels were let go after drawing, so this read has to fetch them again, and without
    // logging anything.
    EXPECT_EQ(fromFile->Pixels(), std::vector<std::uint32_t>{Red});
    EXPECT_EQ(Hex(fromFile->PixelAt(0, 0)), Hex(Red));
    // Another renderer gets the picture from the file again.
    SoftwareCanvas second;
    ASSERT_TRUE(second.Render(FrameWidth, FrameHeight));
    // One copy on the fixture's canvas and one on `second`, which is still alive.
    EXPECT_EQ(fromFile->GpuCopyCount(), 2u);
    EXPECT_TRUE(log.Lines().empty());

    // Changed pixels are no longer the file's: they stay.
    ASSERT_TRUE(fromFile->SetPixels({Green}));
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(-2, 0)), Hex(Green));
    EXPECT_EQ(fromFile->Pixels(), std::vector<std::uint32_t>{Green});
}

TEST_F(TextureTest, PicturesFromBytesAlsoKeepOnlyTheRenderersCopy) {
    AddCamera();
    // The vector of bytes is a temporary and the test keeps none of it, so the later Pixels() call
    // cannot lean on the caller's storage.
    const auto texture = Texture::FromBytes(ReadBytes(WritePicture("blue.png", 1, 1, {Blue})));
    ASSERT_TRUE(texture);
    AddSprite("streamed", Sprite::Create(texture, {}, {0.5f, 0.5f}, 0.5f));
    Render();
    EXPECT_FALSE(texture->HoldsPixels());
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Blue));
    EXPECT_EQ(texture->Pixels(), std::vector<std::uint32_t>{Blue});
}

TEST_F(TextureTest, APictureNotDrawnForAWhileLeavesTheRendererAndComesBackWhenShown) {
    AddCamera();
    const auto fromFile = Texture::FromFile(WritePicture("red.png", 1, 1, {Red}));
    SpriteRenderer& file =
        AddSprite("file", Sprite::Create(fromFile, {}, {0.5f, 0.5f}, 0.5f), {-2, 0, 0});
    const auto painted = SolidSprite(Blue);
    SpriteRenderer& paint = AddSprite("painted", painted, {2, 0, 0});
    const auto shownAll = SolidSprite(Green);
    // Stays active throughout as the control: its copy must outlast the sweep that removes the
    // other two.
    AddSprite("always", shownAll, {0, 6, 0});
    Render();
    ASSERT_EQ(fromFile->GpuCopyCount(), 1u);
    file.sceneObject().SetActive(false);
    paint.sceneObject().SetActive(false);
    for (std::uint64_t i = 0; i < Texture::IdleFrames / 2; ++i) Render();
    EXPECT_EQ(fromFile->GpuCopyCount(), 1u) << "a picture hidden a moment keeps its copy";
    // Runs past IdleFrames by a whole IdleSweepInterval, so that a sweep falls due after the
    // copies have become idle, wherever in the interval the hiding began.
    for (std::uint64_t i = 0; i < Texture::IdleFrames + Texture::IdleSweepInterval; ++i) Render();
    EXPECT_EQ(fromFile->GpuCopyCount(), 0u);
    EXPECT_EQ(painted->Texture()->GpuCopyCount(), 0u);
    EXPECT_EQ(shownAll->Texture()->GpuCopyCount(), 1u) << "a picture drawn every frame stays";

    LogCapture log;
    file.sceneObject().SetActive(true);
    paint.sceneObject().SetActive(true);
    // One frame must be enough to bring both back, the red one from its file and the blue one from
    // the pixels it holds.
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(-2, 0)), Hex(Red));
    EXPECT_EQ(Hex(PixelAtWorld(2, 0)), Hex(Blue));
    EXPECT_TRUE(log.Lines().empty());
}

// A scene's pictures leave the renderer as the next scene is built, so the
// two scenes' pictures are never there together; the new one's come back.
TEST_F(TextureTest, ReplacingTheSceneFreesEveryCopyAndTheNewSceneDrawsItsOwn) {
    AddCamera();
    const auto fromFile = Texture::FromFile(WritePicture("red.png", 1, 1, {Red}));
    // The test holds this sprite itself, so its texture outlives the first scene and its copies
    // can be counted afterwards.
    const auto left = Sprite::Create(fromFile, {}, {0.5f, 0.5f}, 0.5f);
    AddSprite("left behind", SolidSprite(Blue), {2, 0, 0});
    AddSprite("kept", left, {-2, 0, 0});
    Render();
    ASSERT_EQ(fromFile->GpuCopyCount(), 1u);
    // Despite its name this sprite is Green. It takes the place of the old scene's Blue one, so
    // the colour there tells which scene was drawn.
    const auto blue = SolidSprite(Green);
    // The builder captures the sprites by reference, so they must still exist when LoadScene runs
    // it. It adds its own camera for the new scene.
    SceneManager::Register("Next", 1, [&](Scene&) {
        AddCamera();
        AddSprite("kept again", left, {-2, 0, 0});
        AddSprite("new", blue, {2, 0, 0});
    });
    ASSERT_TRUE(SceneManager::LoadScene("Next"));
    // Counted before the next Render, so the zero comes from changing the scene and not from
    // drawing.
    EXPECT_EQ(fromFile->GpuCopyCount(), 0u);
    Render();
    EXPECT_EQ(fromFile->GpuCopyCount(), 1u);
    EXPECT_EQ(Hex(PixelAtWorld(-2, 0)), Hex(Red));
    EXPECT_EQ(Hex(PixelAtWorld(2, 0)), Hex(Green));
}

// A big picture drawn at a fraction of its size takes a quarter of the room
// on the renderer; shown larger, it is made again whole.
TEST_F(TextureTest, ABigPictureShownSmallGoesToTheRendererAtHalfItsSize) {
    AddCamera();
    constexpr int Side = Texture::HalvedMinSide;
    std::vector<std::uint32_t> pixels(Side * Side);
    for (int y = 0; y < Side; ++y) {
        // The right half is green with zero alpha: if halving lost the alpha, green would show
        // there instead of the background.
        for (int x = 0; x < Side; ++x) pixels[y * Side + x] = x < Side / 2 ? Red : 0x00ff0000u;
    }
    const auto picture = Texture::FromFile(WritePicture("big.png", Side, Side, pixels));
    // Four units, 32 pixels: an eighth of a pixel to a texel.
    AddSprite("big", Sprite::Create(picture, {}, {0.5f, 0.5f}, Side / 4.0f));
    // Drawing first puts a copy on the renderer at the sprite's own small scale. The pointer
    // belongs to the fixture's canvas and is used while that canvas keeps its size.
    SDL_Renderer* renderer = Render().Renderer();
    // Asks for the copy that suits a scale, in pixels shown for each texel, and measures it. The
    // call may replace the copy, so the order of the checks below matters.
    const auto copySide = [&](float shownScale) {
        int width = 0, height = 0;
        SDL_QueryTexture(picture->GpuTexture(renderer, shownScale), nullptr, nullptr, &width,
                         &height);
        EXPECT_EQ(width, height);
        return width;
    };
    EXPECT_EQ(copySide(0.125f), Side / 2);
    EXPECT_EQ(Hex(PixelAtWorld(-1, 0)), Hex(Red));
    EXPECT_EQ(Hex(PixelAtWorld(1, 0)), Hex(Grey)) << "the clear half stays clear";
    // The limit itself: at 0.5 a half-size copy has exactly one texel for each pixel shown. At 0.6
    // it would have to be stretched.
    EXPECT_EQ(copySide(0.5f), Side / 2);
    EXPECT_EQ(copySide(0.6f), Side) << "shown larger: made again whole";
    EXPECT_EQ(copySide(0.1f), Side) << "and kept whole";

    // Three kinds that stay whole even at a scale of 0.1: given pixels, a painter's picture, and a
    // file with one side a texel short of the minimum.
    const struct {
        const char* what;
        std::shared_ptr<Texture> texture;
    } whole[] = {
        {"from pixels", Texture::FromPixels(Side, Side, pixels)},
        {"painted", Texture::FromPainter(
                        Side, Side,
                        [](std::vector<std::uint32_t>& p) { std::fill(p.begin(), p.end(), Red); })},
        {"small",
         Texture::FromFile(WritePicture("small.png", Side - 1, Side,
                                        std::vector<std::uint32_t>((Side - 1) * Side, Red)))}};
    for (const auto& c : whole) {
        int width = 0;
        SDL_QueryTexture(c.texture->GpuTexture(renderer, 0.1f), nullptr, nullptr, &width, nullptr);
        EXPECT_EQ(width, c.texture->Width()) << c.what;
    }
}

// Painted by code from what its owner keeps: painted when wanted, let go
// once on the renderer, and painted again into its copies when it changes.
TEST_F(TextureTest, APaintedPictureKeepsNoPixelsOnceDrawnAndFollowsItsPainter) {
    AddCamera();
    // Shared between the test and the painter, so the test can change what the next painting
    // gives. The texture cannot notice such a change; it has to be told through Repainted().
    auto colour = std::make_shared<std::uint32_t>(Red);
    const auto painted = Texture::FromPainter(4, 4, [colour](std::vector<std::uint32_t>& pixels) {
        std::fill(pixels.begin(), pixels.end(), *colour);
    });
    ASSERT_TRUE(painted);
    EXPECT_FALSE(painted->HoldsPixels()) << "nothing painted before it is wanted";
    AddSprite("painted", Sprite::Create(painted, {}, {0.5f, 0.5f}, 1.0f));
    Render();
    EXPECT_FALSE(painted->HoldsPixels());
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Red));
    *colour = Blue;
    painted->Repainted();
    // Being told of a change must not leave pixels behind when none were held before.
    EXPECT_FALSE(painted->HoldsPixels());
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Blue)) << "its copy painted again";
    EXPECT_EQ(painted->Pixels(), std::vector<std::uint32_t>(16, Blue));
    *colour = Green;
    // This time Pixels() has just been read with no frame drawn since, so pixels already handed
    // out as Blue must be replaced as well.
    painted->Repainted();
    EXPECT_EQ(painted->Pixels(), std::vector<std::uint32_t>(16, Green)) << "held pixels follow";
    EXPECT_FALSE(Texture::FromPainter(0, 4, [](std::vector<std::uint32_t>&) {}));
}

TEST_F(TextureTest, ATextureMayGoBeforeTheRenderer) {
    AddCamera();
    SpriteRenderer& renderer = AddSprite("red", SolidSprite(Red));
    Render();
    // The test keeps no reference to the red sprite, so replacing it can destroy its texture while
    // the renderer that drew it lives on. The next frame must still draw correctly.
    renderer.SetSprite(SolidSprite(Blue));
    Render();
    EXPECT_EQ(Hex(PixelAtWorld(0, 0)), Hex(Blue));
}

}  // namespace
