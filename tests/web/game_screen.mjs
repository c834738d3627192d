// A screenshot of the game's canvas, read in the game's own 1080 × 1920
// reference space (from the top-left corner), however big the canvas is.
import { PngImage } from './png_image.mjs';

export const Reference = { width: 1080, height: 1920 };

// Colours the checks look for, as the game draws them.
export const Colour = {
  // The pill buttons' orange (ui_button).
  orange: ([r, g, b]) => r >= 200 && g >= 90 && g <= 205 && b <= 120 && r - b >= 130,
  // Palette::Gold, text and numbers.
  gold: ([r, g, b]) => r >= 200 && g >= 170 && b <= 170 && r - b >= 70,
  // The secondary buttons' blue (ui_button_secondary).
  blue: ([r, g, b]) => b >= 180 && g >= 110 && b - r >= 90,
  // The night sky, the shade behind popups.
  dark: ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b < 70,
  // A lit target, text, a knife's blade.
  bright: ([r, g, b]) => 0.299 * r + 0.587 * g + 0.114 * b >= 90,
};

export class GameScreen {
  constructor(png) {
    this.png = png;
    this.image = PngImage.decode(png);
    // The game letterboxes its reference onto the canvas, centred.
    this.scale = Math.min(this.image.width / Reference.width, this.image.height / Reference.height);
    this.left = (this.image.width - Reference.width * this.scale) / 2;
    this.top = (this.image.height - Reference.height * this.scale) / 2;
  }

  // The pixels of a reference rectangle {x, y, w, h}, sampled about every
  // two reference units.
  *pixels(rect) {
    const step = Math.max(1, Math.round(2 * this.scale));
    const x0 = Math.max(0, Math.round(this.left + rect.x * this.scale));
    const y0 = Math.max(0, Math.round(this.top + rect.y * this.scale));
    const x1 = Math.min(this.image.width, Math.round(this.left + (rect.x + rect.w) * this.scale));
    const y1 = Math.min(this.image.height, Math.round(this.top + (rect.y + rect.h) * this.scale));
    for (let y = y0; y < y1; y += step) {
      for (let x = x0; x < x1; x += step) yield { x, y, rgb: this.image.pixel(x, y) };
    }
  }

  // How much of the rectangle is of the colour, 0 to 1.
  share(rect, colour) {
    let all = 0;
    let matching = 0;
    for (const { rgb } of this.pixels(rect)) {
      ++all;
      if (colour(rgb)) ++matching;
    }
    return all ? matching / all : 0;
  }

  // How wide, in reference units, the colour spreads across the rectangle:
  // the distance from its first column to its last.
  span(rect, colour) {
    let first = Infinity;
    let last = -Infinity;
    for (const { x, rgb } of this.pixels(rect)) {
      if (!colour(rgb)) continue;
      first = Math.min(first, x);
      last = Math.max(last, x);
    }
    return last < first ? 0 : (last - first) / this.scale;
  }

  // How different the pixels of the rectangle are from each other: the mean
  // distance of their colours from the rectangle's mean colour.
  spread(rect) {
    const all = [...this.pixels(rect)].map(({ rgb }) => rgb);
    if (!all.length) return 0;
    const mean = [0, 1, 2].map((c) => all.reduce((sum, rgb) => sum + rgb[c], 0) / all.length);
    return all.reduce((sum, rgb) => sum + Math.hypot(rgb[0] - mean[0], rgb[1] - mean[1], rgb[2] - mean[2]), 0) /
      all.length;
  }
}
