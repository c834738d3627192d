// Just enough PNG to read Chromium's screenshots back: 8-bit greyscale, RGB
// or RGBA (with or without alpha), not interlaced, every filter.
import zlib from 'node:zlib';

const Signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const ChannelsOfColourType = { 0: 1, 2: 3, 4: 2, 6: 4 };

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

export class PngImage {
  constructor(width, height, rgba) {
    this.width = width;
    this.height = height;
    this.rgba = rgba;
  }

  static decode(bytes) {
    if (bytes.length < 8 || !bytes.subarray(0, 8).equals(Signature)) throw new Error('not a PNG');
    let width = 0;
    let height = 0;
    let channels = 0;
    const data = [];
    for (let at = 8; at + 8 <= bytes.length;) {
      const length = bytes.readUInt32BE(at);
      const type = bytes.toString('latin1', at + 4, at + 8);
      const body = bytes.subarray(at + 8, at + 8 + length);
      if (body.length !== length) throw new Error(`PNG chunk ${type} is cut short`);
      at += 12 + length;
      if (type === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const depth = body[8];
        channels = ChannelsOfColourType[body[9]] ?? 0;
        if (depth !== 8 || !channels || body[12] !== 0) {
          throw new Error(`PNG of depth ${depth}, colour type ${body[9]}, interlace ${body[12]} is not read here`);
        }
      } else if (type === 'IDAT') {
        data.push(body);
      } else if (type === 'IEND') {
        break;
      }
    }
    if (!width || !height) throw new Error('PNG without a header');
    const raw = zlib.inflateSync(Buffer.concat(data));
    const stride = width * channels;
    if (raw.length < (stride + 1) * height) throw new Error('PNG data is cut short');

    const rgba = Buffer.alloc(width * height * 4);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
      for (let i = 0; i < stride; ++i) {
        const left = i >= channels ? line[i - channels] : 0;
        const up = previous[i];
        const upLeft = i >= channels ? previous[i - channels] : 0;
        switch (filter) {
          case 0: break;
          case 1: line[i] = (line[i] + left) & 0xff; break;
          case 2: line[i] = (line[i] + up) & 0xff; break;
          case 3: line[i] = (line[i] + ((left + up) >> 1)) & 0xff; break;
          case 4: line[i] = (line[i] + paeth(left, up, upLeft)) & 0xff; break;
          default: throw new Error(`PNG line ${y} has unknown filter ${filter}`);
        }
      }
      for (let x = 0; x < width; ++x) {
        const from = x * channels;
        const to = (y * width + x) * 4;
        if (channels <= 2) {
          rgba[to] = rgba[to + 1] = rgba[to + 2] = line[from];
          rgba[to + 3] = channels === 2 ? line[from + 1] : 255;
        } else {
          rgba[to] = line[from];
          rgba[to + 1] = line[from + 1];
          rgba[to + 2] = line[from + 2];
          rgba[to + 3] = channels === 4 ? line[from + 3] : 255;
        }
      }
      previous = line;
    }
    return new PngImage(width, height, rgba);
  }

  pixel(x, y) {
    const at = (y * this.width + x) * 4;
    return [this.rgba[at], this.rgba[at + 1], this.rgba[at + 2]];
  }
}
