// A UI screen on the software renderer at 540 × 960: ten labels (two of
// them rich text, one wrapping) over twenty images (a bar, panels, a row of
// lives, filled timers). Laid out and drawn, drawn with the layouts kept,
// laid out alone, and the empty frame as the floor.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/software_canvas.h"
#include "engine/ui/canvas.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "scratch.h"

namespace {

// The same size goes to the headless backend and to every Render call, so the screen and the drawn
// canvas agree.
constexpr int Width = 540;
constexpr int Height = 960;
// Build tops the panels up to this total, and one benchmark reports it as a counter without
// counting again.
constexpr int ImageCount = 20;

// Owns a headless runtime holding a camera and, on request, the UI built by Build. The benchmarks
// draw it through a SoftwareCanvas of their own, so their timed loops run no runtime frames.
class Screen {
public:
    // The folder name depends on the process id alone, so two screens alive at once would share
    // it. Each benchmark holds one and destroys it before returning.
    explicit Screen(bool withUi)
        : folder_(bench::ScratchPath("tessaro-ui-bench-" + std::to_string(::getpid()))) {
        engine::HeadlessBackend::Options options;
        options.screenWidth = Width;
        options.screenHeight = Height;
        engine::RuntimeOptions runtimeOptions;
        runtimeOptions.dataFolder = folder_;
        runtimeOptions.resourcesFolder = std::filesystem::path(TESSARO_DATA_DIR) / "resources";
        runtimeOptions.randomSeed = 1;
        runtime_ = std::make_unique<engine::Runtime>(
            std::make_unique<engine::HeadlessBackend>(options), runtimeOptions);
        engine::SceneObject& camera = engine::CreateObject("camera");
        camera.SetTag(engine::Camera::MainCameraTag);
        camera.AddComponent<engine::Camera>();
        if (withUi) Build();
        // Two frames run before the constructor returns, so the timed loops begin on a scene that
        // has already been through its first frames.
        runtime_->RunFrames(2);
    }
    ~Screen() {
        // The runtime was given this folder for its data, so it is destroyed before the folder is
        // removed. The pointers in texts_ must not be used after this.
        runtime_.reset();
        bench::RemoveScratch(folder_);
    }
    // New strings for every label, so that each is laid out again.
    void ChangeTexts(int round) {
        // texts_ and base_ run in step, one entry each per AddText. The number is added to the
        // stored base, not to the current text, so strings do not grow: round 1234 turns "Score "
        // into "Score 234". The remainder keeps it to three digits, and consecutive rounds still
        // differ.
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            texts_[i]->SetText(base_[i] + std::to_string(round % 1000));
        }
    }
    const std::vector<engine::Text*>& Texts() const { return texts_; }

private:
    engine::RectTransform& Rect(engine::Transform& parent, engine::Vector2 at,
                                engine::Vector2 size) {
        auto& rect = engine::RectTransform::Of(engine::CreateObject("ui", &parent));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        return rect;
    }
    engine::Image& AddImage(engine::Transform& parent, engine::Vector2 at, engine::Vector2 size,
                            engine::Color color) {
        auto& image = Rect(parent, at, size).sceneObject().AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }
    void AddText(engine::Transform& parent, engine::Text& text, engine::Vector2 at,
                 engine::Vector2 size, std::string content, int fontSize) {
        engine::RectTransform& rect = engine::RectTransform::Of(text.sceneObject());
        // NewText creates the label without a parent, so it joins the canvas here, before its size
        // and position are set.
        rect.transform().SetParent(&parent, false);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        text.SetFontSize(fontSize);
        // The copy for ChangeTexts has to be taken first, because the next line moves the string
        // away.
        base_.push_back(content);
        text.SetText(std::move(content));
        texts_.push_back(&text);
    }
    // T is Text or RichText; AddText takes either as a Text reference, so both kinds land in the
    // same list.
    template <class T>
    T& NewText() {
        return engine::CreateObject("label").AddComponent<T>();
    }

    void Build() {
        engine::Transform& canvas =
            engine::CreateObject("canvas").AddComponent<engine::Canvas>().transform();
        // Counts every image added, because the panel loop below uses it to decide when to stop.
        int images = 0;
        AddImage(canvas, {0, 880}, {1080, 160}, {0, 0, 0, 0.6f});
        ++images;
        engine::RectTransform& lives = Rect(canvas, {0, 700}, {600, 90});
        auto& grid = lives.sceneObject().AddComponent<engine::GridLayout>();
        // Five cells of 80 with four gaps of 20 take 480 of the row's 600 width. The icons are
        // added with a nominal position and size, as the grid holds the real cell size.
        grid.SetCellSize({80, 80});
        grid.SetSpacing({20, 0});
        for (int i = 0; i < 5; ++i, ++images)
            AddImage(lives.transform(), {}, {1, 1}, {0.9f, 0.2f, 0.3f, 1});
        for (int i = 0; i < 4; ++i, ++images) {
            // The centres fall at x = -390, -130, 130 and 390, and the fills at 0.2, 0.4, 0.6 and
            // 0.8, so no timer is quite empty or full.
            engine::Image& timer = AddImage(canvas, {-390.0f + 260.0f * static_cast<float>(i), 400},
                                            {200, 200}, {0.2f, 0.8f, 0.4f, 1});
            timer.SetType(engine::ImageType::Filled);
            timer.SetFillAmount(0.2f + 0.2f * static_cast<float>(i));
        }
        // Panels behind the lower labels, two columns of five.
        for (int j = 0; images < ImageCount; ++j, ++images) {
            // One bar, five lives and four timers make ten images, so j runs from 0 to 9. For j =
            // 7 the panel is in the right column at y = -100 - 120 * 2 = -340.
            AddImage(canvas,
                     {j < 5 ? -270.0f : 270.0f, -100.0f - 120.0f * static_cast<float>(j % 5)},
                     {500, 100}, {1, 1, 1, 0.15f});
        }
        AddText(canvas, NewText<engine::Text>(), {-260, 880}, {500, 100}, "Score ", 64);
        // The round number is appended after the closing tags, so the markup stays whole whatever
        // the round.
        AddText(canvas, NewText<engine::RichText>(), {300, 880}, {400, 100},
                "Stage <color=#ffcc00><b>3</b></color> ", 56);
        for (int i = 0; i < 4; ++i) {
            // These share the timers' centres. Their base is empty, so after ChangeTexts they show
            // the bare round number.
            AddText(canvas, NewText<engine::Text>(),
                    {-390.0f + 260.0f * static_cast<float>(i), 400}, {180, 100}, "", 72);
        }
        AddText(canvas, NewText<engine::Text>(), {0, 150}, {900, 240},
                "Throw every knife into the log, and never hit a knife already in it. Round ", 44);
        AddText(canvas, NewText<engine::RichText>(), {-270, -300}, {480, 90},
                "<b>Best</b> <size=30>score</size> ", 48);
        AddText(canvas, NewText<engine::Text>(), {270, -300}, {480, 90}, "Apples ", 48);
        AddText(canvas, NewText<engine::Text>(), {0, -800}, {400, 120}, "PLAY ", 64);
    }

    std::filesystem::path folder_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<engine::Text*> texts_;
    std::vector<std::string> base_;
};

void BM_UiFrame_LaidOutAndDrawn(benchmark::State& state) {
    Screen screen(true);
    engine::SoftwareCanvas canvas;
    int round = 0;
    for (auto _ : state) {
        screen.ChangeTexts(++round);
        canvas.Render(Width, Height);
        // Reading a pixel and handing it to DoNotOptimize keeps the drawing from being discarded
        // as unused work.
        benchmark::DoNotOptimize(canvas.PixelAt(Width / 2, Height / 2));
    }
    state.counters["texts"] = static_cast<double>(screen.Texts().size());
    state.counters["images"] = ImageCount;
}

void BM_UiFrame_DrawnWithLayoutsKept(benchmark::State& state) {
    Screen screen(true);
    engine::SoftwareCanvas canvas;
    // The first render happens outside the timed loop, and no text changes afterwards, so the loop
    // measures drawing with the layouts already made.
    canvas.Render(Width, Height);
    for (auto _ : state) {
        canvas.Render(Width, Height);
        benchmark::DoNotOptimize(canvas.PixelAt(Width / 2, Height / 2));
    }
}

void BM_UiTexts_LaidOutOnly(benchmark::State& state) {
    Screen screen(true);
    int round = 0;
    for (auto _ : state) {
        // The strings have to change on every pass, or Layout would have nothing new to work out.
        // Setting them is therefore part of the measured time.
        screen.ChangeTexts(++round);
        for (const engine::Text* text : screen.Texts()) benchmark::DoNotOptimize(text->Layout());
    }
}

// The floor: the same frame with no canvas at all.
void BM_UiFrame_EmptyFloor(benchmark::State& state) {
    // Without Build the scene holds only the camera, so this figure can be subtracted from the
    // others to leave the cost of the UI.
    Screen screen(false);
    engine::SoftwareCanvas canvas;
    for (auto _ : state) {
        canvas.Render(Width, Height);
        benchmark::DoNotOptimize(canvas.PixelAt(Width / 2, Height / 2));
    }
}

BENCHMARK(BM_UiFrame_LaidOutAndDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame_DrawnWithLayoutsKept)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTexts_LaidOutOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiFrame_EmptyFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
