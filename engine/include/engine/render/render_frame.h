#pragma once

struct SDL_Renderer;

namespace engine {

// Draws the running engine's scene on the renderer, whose output is
// width × height pixels: black, the main camera's background over the 9:16
// view, every drawn sprite renderer and particle system clipped to the view by
// sorting order (ties in creation order), then the extra passes. Without a
// camera only the passes draw.
void RenderFrame(SDL_Renderer* renderer, int width, int height);

}  // namespace engine
