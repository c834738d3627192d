/*
 * Draws the replay controls over a replayed match and tells which control a pointer is on. A
 * render pass registered by the constructor calls Draw each time it runs, and Draw reads the state
 * in shown_: while the match runs it paints a bar with pause, clock, track and speed, plus a badge
 * when paused; once ended is set it paints the closing panel instead. Drawing and hit-testing both
 * take their rectangles from LayOut, so a tap lands on what is seen. For the end, the game's
 * picture can be copied off the renderer by Keep and laid back under the panel until ForgetFrame
 * drops it.
 */
#include "app/replay_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_context.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/screen_painter.h"
#include "engine/ui/ui_palette.h"

namespace tessaro::app {
namespace {

using engine::Rect;

// Over every canvas of the replayed frame.
constexpr int PassOrder = 1000;

// The overlay's measures, in reference pixels of the game's view.
constexpr float Margin = 20.0f;
// The bar is a button and its padding: 116 + 2 × 16 = 148, so the round buttons have the same
// space above, below and at the outer side. Changing one of the three unbalances this.
constexpr float BarHeight = 148.0f;
constexpr float BarPadding = 16.0f;
constexpr float RoundSide = 116.0f;
constexpr float TrackHeight = 44.0f;
constexpr float ClockSize = 50.0f;
constexpr float SpeedSize = 46.0f;
// Centred on BadgeMiddle, the badge covers 548 to 652 above the view's foot.
constexpr float BadgeWidth = 420.0f;
constexpr float BadgeHeight = 104.0f;
// Between the target's lowest knives and the waiting knife's point.
constexpr float BadgeMiddle = 600.0f;
// Two choices and their gap take 2 × 450 + 40 = 940 of the end panel's 1000, which leaves 30 at
// each side.
constexpr float ChoiceWidth = 450.0f;
constexpr float ChoiceHeight = 150.0f;
constexpr float ChoiceGap = 40.0f;
// A panel over the summary's submit button, which the last recorded frame pressed.
constexpr float EndPanelWidth = 1000.0f;
// With its height of 400 the panel reaches from 110 to 510 above the view's foot, before a note
// makes it taller.
constexpr float EndPanelBottom = 110.0f;
constexpr float EndPanelHeight = 400.0f;
constexpr float NoteHeight = 100.0f;
constexpr float CaptionSize = 52.0f;
constexpr float NoteSize = 46.0f;
constexpr float TitleSize = 40.0f;
// The panel's corners at this share of their texels keep a bar's height.
constexpr float PanelCorners = 0.42f;
// The track's rim, in texels of its 640 × 64 picture, inside which the fill lies.
constexpr float TrackRim = 10.0f;

// Dim is half transparent, so the match's last picture stays visible behind the end panel; Bar
// lets a little of the game through.
struct Palette : engine::UiPalette {
    static constexpr engine::Color Dim{0.06f, 0.07f, 0.16f, 0.5f};
    static constexpr engine::Color Bar{1.0f, 1.0f, 1.0f, 0.94f};
};

// The generated picture of that name, sliced as the pictures' manifest says.
std::shared_ptr<engine::Sprite> Picture(const std::filesystem::path& folder,
                                        const nlohmann::json& manifest, const std::string& name) {
    // Without a usable manifest entry the border keeps its default and the picture is not sliced.
    // The four sides are taken together or not at all: a missing, negative or fractional number
    // rejects the whole border.
    engine::SpriteBorder border;
    const auto entry = manifest.find(name);
    if (entry != manifest.end() && entry->is_object()) {
        const auto sides = entry->find("border");
        if (sides != entry->end() && sides->is_array() && sides->size() == 4 &&
            std::all_of(sides->begin(), sides->end(),
                        [](const nlohmann::json& s) { return s.is_number_unsigned(); })) {
            border = {(*sides)[0].get<int>(), (*sides)[1].get<int>(), (*sides)[2].get<int>(),
                      (*sides)[3].get<int>()};
        }
    }
    return engine::Sprite::Create(engine::Texture::FromFile(folder / (name + ".png")), {},
                                  {0.5f, 0.5f}, engine::Sprite::DefaultPixelsPerUnit, border);
}

// Never throws on bad input: parsing runs with exceptions off, so a missing or malformed file
// gives a discarded value, which is not an object. The empty object returned then makes each
// lookup in Picture miss, and the overlay still works.
nlohmann::json ReadManifest(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (!manifest.is_object()) {
        engine::Log::Warning("replay", file.string() + " cannot be read: pictures drawn unsliced");
        return nlohmann::json::object();
    }
    return manifest;
}

// Rects start at their lower left corner, y growing upwards, hence half a side off both
// coordinates.
Rect Square(engine::Vector2 centre, float side) {
    return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}

// Turns a reference size into whole screen pixels for text, with a floor of 8 so that words in a
// tiny window keep a usable size: 46 at a unit of 0.1 rounds to 5 and becomes 8.
int Pixels(float referencePixels, float unit) {
    return std::max(8, static_cast<int>(std::lround(referencePixels * unit)));
}

// Rounds down, so a second shows once it has fully passed: 65.9 gives "1:05". Negative times show
// as "0:00", and minutes run on past 59 since there is no hours field.
std::string MinutesAndSeconds(double seconds) {
    const auto whole = static_cast<long long>(std::floor(std::max(0.0, seconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", whole / 60, whole % 60);
    return text;
}

}  // namespace

ReplayOverlay::ReplayOverlay(const std::filesystem::path& resources)
    : painter_(std::make_unique<engine::ScreenPainter>(resources / "Fonts")) {
    const std::filesystem::path sprites = resources / "Sprites";
    const nlohmann::json manifest = ReadManifest(sprites / "manifest.json");
    panel_ = Picture(sprites, manifest, "ui_panel");
    round_ = Picture(sprites, manifest, "ui_round");
    pause_ = Picture(sprites, manifest, "ui_pause");
    track_ = Picture(sprites, manifest, "ui_bar_frame");
    fill_ = Picture(sprites, manifest, "ui_bar_fill");
    button_ = Picture(sprites, manifest, "ui_button");
    secondary_ = Picture(sprites, manifest, "ui_button_secondary");
    // Registered last, when the painter and pictures that Draw dereferences are in place. The
    // callback holds this, so the overlay must stay at one address until the destructor removes
    // the pass.
    pass_ = engine::RenderPasses::Add(
        PassOrder, [this](const engine::RenderContext& context) { Draw(context); });
}

ReplayOverlay::~ReplayOverlay() { engine::RenderPasses::Remove(pass_); }

// The clock is held at the length so that it never reads past the end: 65.9 of 60 gives "1:00 /
// 1:00". A length of zero or less counts as unknown and leaves the clock unclamped.
std::string ReplayOverlay::ClockText(double clock, double length) {
    if (length > 0.0) clock = std::min(clock, length);
    return MinutesAndSeconds(clock) + " / " + MinutesAndSeconds(length);
}

// The height a band needs to hold the bar with a margin below and above it: 148 + 2 × 20 = 188
// reference pixels.
float ReplayOverlay::BandHeight() { return BarHeight + 2.0f * Margin; }

std::string ReplayOverlay::SpeedText(int speed) { return std::to_string(speed) + "\u00d7"; }

// Pure arithmetic on the view's rectangle, with no state of the overlay, so Draw and At get equal
// results for equal views. Each measure is multiplied by unit, the screen pixels per reference
// pixel. The bar's y starts from the screen's bottom edge, whereas the badge and the end panel
// start from the view's foot.
ReplayOverlay::Layout ReplayOverlay::LayOut(const engine::RectInt& view) {
    Layout l;
    l.unit = static_cast<float>(view.height) / ReferenceHeight;
    const float u = l.unit;
    const auto left = static_cast<float>(view.x);
    const auto across = static_cast<float>(view.width);
    // At the screen's foot: in the band below the view when the screen is
    // taller than the game, over the view's foot when it is not.
    l.bar = {left + Margin * u, Margin * u, across - 2.0f * Margin * u, BarHeight * u};
    const float middle = l.bar.Center().y;
    l.button = Square({l.bar.x + (BarPadding + RoundSide * 0.5f) * u, middle}, RoundSide * u);
    l.speed = Square({l.bar.XMax() - (BarPadding + RoundSide * 0.5f) * u, middle}, RoundSide * u);
    // The clock's width follows its words; the track takes what is left.
    l.clock = {l.button.XMax() + BarPadding * u, l.bar.y, 0.0f, l.bar.height};
    // The clock has no width yet, so this track begins at the clock's left edge; DrawBar moves it
    // right once it has measured the words.
    l.track = {l.clock.XMax(), middle - TrackHeight * 0.5f * u,
               l.speed.x - 1.5f * BarPadding * u - l.clock.XMax(), TrackHeight * u};
    const float centre = left + across * 0.5f;
    const auto foot = static_cast<float>(view.y);
    l.pausedBadge = {centre - BadgeWidth * 0.5f * u, foot + (BadgeMiddle - BadgeHeight * 0.5f) * u,
                     BadgeWidth * u, BadgeHeight * u};
    l.endPanel = {centre - EndPanelWidth * 0.5f * u, foot + EndPanelBottom * u, EndPanelWidth * u,
                  EndPanelHeight * u};
    // The choices are centred in the panel without its note: the middle is 310 above the foot, so
    // they span 235 to 385. A note added later leaves them where they are, and At needs no
    // knowledge of it.
    const float choiceBottom = l.endPanel.Center().y - ChoiceHeight * 0.5f * u;
    l.watchAgain = {centre - (ChoiceWidth + ChoiceGap * 0.5f) * u, choiceBottom, ChoiceWidth * u,
                    ChoiceHeight * u};
    l.close = {centre + ChoiceGap * 0.5f * u, choiceBottom, ChoiceWidth * u, ChoiceHeight * u};
    // A note, when there is one, takes a row the panel grows by, above the choice.
    l.note = {l.endPanel.x, l.endPanel.YMax() - 0.25f * NoteHeight * u, l.endPanel.width,
              NoteHeight * u};
    // The view stands in the middle: the band above is as high as the one below.
    l.title = {left, foot + static_cast<float>(view.height), across, foot};
    return l;
}

// The pointer must be in the layout's coordinates, with y growing upwards. The end panel replaces
// the bar, so once the replay has ended the bar's places answer None, just as the panel's do
// before.
ReplayOverlay::Control ReplayOverlay::At(engine::Vector2 pointer, int width, int height) const {
    const Layout l = LayOut(engine::Camera::ViewRect(width, height));
    if (shown_.ended) {
        if (l.watchAgain.Contains(pointer)) return Control::WatchAgain;
        if (l.close.Contains(pointer)) return Control::Close;
        return Control::None;
    }
    if (l.button.Contains(pointer)) return Control::PauseOrPlay;
    if (l.speed.Contains(pointer)) return Control::Speed;
    return Control::None;
}

// Cancels a pending request as well as the picture, or the next Draw would still keep a frame.
void ReplayOverlay::ForgetFrame() {
    kept_.reset();
    keepNext_ = false;
}

void ReplayOverlay::Keep(const engine::RenderContext& context) {
    // Cleared before anything can fail, so a request is tried once and a failing renderer does not
    // log a warning on every frame.
    keepNext_ = false;
    // SDL counts rows from the top, unlike the rectangle Draw lays out with.
    const engine::RectInt view = context.ViewRectTopDown();
    if (view.IsEmpty()) return;
    // Widened before multiplying, so the pixel count is not computed in int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(view.width) *
                                      static_cast<std::size_t>(view.height));
    const SDL_Rect area{view.x, view.y, view.width, view.height};
    // 0xRRGGBBAA words, as a texture holds them.
    if (SDL_RenderReadPixels(context.Renderer(), &area, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                             view.width * 4) != 0) {
        engine::Log::Warning("replay",
                             std::string("cannot keep the match's last frame: ") + SDL_GetError());
        return;
    }
    // A frame is opaque, whatever the surface kept in its alpha.
    for (std::uint32_t& pixel : pixels) pixel |= 0xffU;
    std::shared_ptr<engine::Texture> picture =
        engine::Texture::FromPixels(view.width, view.height, std::move(pixels));
    // Null when the texture could not be made; DrawEnd then dims whatever the frame itself shows.
    kept_ = picture ? engine::Sprite::Create(std::move(picture)) : nullptr;
}

void ReplayOverlay::Draw(const engine::RenderContext& context) {
    // Must come before any painting here, or the kept picture would contain the overlay's own bar
    // and title.
    if (keepNext_) Keep(context);
    const engine::RectInt view = context.ViewRect();
    if (view.IsEmpty()) return;
    const Layout layout = LayOut(view);
    const int titleSize = Pixels(TitleSize, layout.unit);
    // The title needs a band half as high again as its letters: at size 40, at least 60 pixels. A
    // view that fills the screen's height has no band, and the title is left out.
    if (!shown_.title.empty() && layout.title.height >= 1.5f * static_cast<float>(titleSize)) {
        painter_->Words(context, shown_.title, layout.title, titleSize, true, Palette::Soft);
    }
    if (shown_.ended) {
        DrawEnd(context, layout);
        return;
    }
    DrawBar(context, layout);
    if (shown_.paused) DrawPausedBadge(context, layout);
}

void ReplayOverlay::DrawBar(const engine::RenderContext& context, const Layout& l) {
    const float u = l.unit;
    engine::ScreenPainter& p = *painter_;
    p.Picture(context, *panel_, l.bar, Palette::Bar, PanelCorners * u);
    if (shown_.paused) {
        p.Picture(context, *round_, l.button);
        // A play sign: the tap goes on.
        const engine::Vector2 c = l.button.Center();
        // On a button 116 wide, s is 23.2, which makes a triangle about 42 wide and 46 high,
        // pointing right.
        const float s = l.button.width * 0.2f;
        const engine::Vector2 play[3] = {
            {c.x - s * 0.7f, c.y + s}, {c.x + s * 1.1f, c.y}, {c.x - s * 0.7f, c.y - s}};
        p.Polygon(context, play, Palette::Text);
    } else {
        p.Picture(context, *pause_, l.button);
    }
    const std::string clock = ClockText(shown_.clock, shown_.length);
    const int clockSize = Pixels(ClockSize, u);
    // Measured afresh on each draw because the words' width changes with the time shown; the track
    // is then shortened by the same amount it is moved, which keeps its right end clear of the
    // speed button.
    Rect words = l.clock;
    words.width = p.WordsWidth(clock, clockSize, true);
    p.Words(context, clock, words, clockSize, true, Palette::Text, engine::TextAnchor::MiddleLeft);
    Rect track = l.track;
    track.x += words.width + BarPadding * u;
    track.width -= words.width + BarPadding * u;
    // In a narrow view the words may leave little or even negative width; the track is then
    // dropped and the clock alone tells the time.
    if (track.width > track.height) {
        p.Picture(context, *track_, track);
        // The rim is scaled apart in each direction because the picture is stretched unevenly: a
        // track 44 high has a rim of 44 × 10 / 64, about 6.9, above and below the fill.
        const float rimX = track.width * TrackRim / 640.0f;
        const float rimY = track.height * TrackRim / 64.0f;
        const Rect inside{track.x + rimX, track.y + rimY, track.width - 2.0f * rimX,
                          track.height - 2.0f * rimY};
        // An unknown length leaves the track empty instead of dividing by zero. The clamp below
        // covers a clock that runs past the length; 30 of 120 seconds fills a quarter.
        const double share = shown_.length > 0.0 ? shown_.clock / shown_.length : 0.0;
        p.PictureLeft(context, *fill_, inside, static_cast<float>(std::clamp(share, 0.0, 1.0)));
    }
    p.Picture(context, *round_, l.speed);
    p.Words(context, SpeedText(shown_.speed), l.speed, Pixels(SpeedSize, u), true,
            shown_.speed > 1 ? Palette::Gold : Palette::Text);
}

void ReplayOverlay::DrawPausedBadge(const engine::RenderContext& context, const Layout& l) {
    const float u = l.unit;
    engine::ScreenPainter& p = *painter_;
    const Rect& badge = l.pausedBadge;
    p.Picture(context, *panel_, badge, Palette::Bar, PanelCorners * u);
    const std::string word = "Paused";
    const int size = Pixels(ClockSize, u);
    const float wordWidth = p.WordsWidth(word, size, true);
    const float barWidth = 14.0f * u;
    // Bar, equal gap, bar: the sign is three bar widths, 42 reference pixels. Sign, gap and word
    // are centred as one group, so the word's measured width decides where the sign starts.
    const float signWidth = 3.0f * barWidth;
    const float gap = 20.0f * u;
    const float start = badge.Center().x - (signWidth + gap + wordWidth) * 0.5f;
    const float barHeight = 46.0f * u;
    const float bottom = badge.Center().y - barHeight * 0.5f;
    p.Fill(context, {start, bottom, barWidth, barHeight}, Palette::Gold);
    p.Fill(context, {start + 2.0f * barWidth, bottom, barWidth, barHeight}, Palette::Gold);
    p.Words(context, word, {start + signWidth + gap, badge.y, wordWidth, badge.height}, size, true,
            Palette::Gold, engine::TextAnchor::MiddleLeft);
}

void ReplayOverlay::DrawEnd(const engine::RenderContext& context, const Layout& l) {
    const float u = l.unit;
    engine::ScreenPainter& p = *painter_;
    const engine::RectInt v = context.ViewRect();
    const Rect view{static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.width),
                    static_cast<float>(v.height)};
    // Painted from back to front: the match's last picture, the dimming over the view, the panel,
    // then its words and buttons.
    if (kept_) p.Picture(context, *kept_, view);
    p.Fill(context, view, Palette::Dim);
    Rect panel = l.endPanel;
    // Grows upwards from a fixed bottom edge. The note starts 25 below the old top and ends 75
    // above it, leaving 25 free under the new top.
    if (!shown_.endNote.empty()) panel.height += NoteHeight * u;
    p.Picture(context, *panel_, panel, engine::Color::White(), PanelCorners * 1.5f * u);
    if (!shown_.endNote.empty()) {
        p.Words(context, shown_.endNote, l.note, Pixels(NoteSize, u), true, Palette::Soft);
    }
    const int caption = Pixels(CaptionSize, u);
    p.Picture(context, *button_, l.watchAgain, engine::Color::White(), u);
    p.Words(context, "Watch again", l.watchAgain, caption, true, Palette::Text);
    p.Picture(context, *secondary_, l.close, engine::Color::White(), u);
    p.Words(context, "Close", l.close, caption, true, Palette::Text);
}

}  // namespace tessaro::app
