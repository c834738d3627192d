#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class GridLayout;

// What the UI draws, in the order it draws it.
class UIDrawList {
public:
    // Enabled root canvases, by sorting order, ties in creation order.
    static std::vector<Canvas*> Canvases();
    // The same into `out`, which keeps its storage: nothing is allocated once it is large enough.
    static void Canvases(std::vector<Canvas*>& out);
    // The canvas's drawn graphics, depth first in sibling order, parents before children.
    static void Collect(const Canvas& canvas, std::vector<Graphic*>& out);
    // Every drawn graphic of every canvas, first drawn first.
    static std::vector<Graphic*> All();
    // Runs the grid layouts under the canvas, outer ones first.
    static void ApplyLayouts(const Canvas& canvas);

    // Canvases and grids list themselves here when attached and leave when
    // destroyed, so a frame does not search every component for them.
    static void Add(Canvas& canvas);
    static void Remove(const Canvas& canvas);
    static void Add(GridLayout& grid);
    static void Remove(const GridLayout& grid);
    // Moves on whenever a canvas or grid comes or goes.
    static std::uint64_t Revision();
};

}  // namespace engine
