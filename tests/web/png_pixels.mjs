// Reads the pixels of a PNG picture as the browser's screenshots write them (8 bits a channel, RGB
// or RGBA, not interlaced), so a test can check what was drawn on the page.
import assert from "node:assert/strict";
import { inflateSync } from "node:zlib";

// { width, height, rgba } with rgba the picture's pixels top row first, 4 bytes each.
export function decodePng(bytes) {
  assert.equal(bytes.subarray(1, 4).toString("latin1"), "PNG", "a PNG file");
  let at = 8;
  let header;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.subarray(at + 4, at + 8).toString("latin1");
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      header = { width: body.readUInt32BE(0), height: body.readUInt32BE(4), depth: body[8], colour: body[9],
                 interlace: body[12] };
    } else if (type === "IDAT") {
      data.push(body);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  assert.ok(header, "a PNG header");
  assert.ok(header.depth === 8 && (header.colour === 2 || header.colour === 6) && header.interlace === 0,
            `an 8-bit RGB or RGBA picture without interlacing: ${JSON.stringify(header)}`);
  const channels = header.colour === 6 ? 4 : 3;
  const stride = header.width * channels;
  const packed = inflateSync(Buffer.concat(data));
  assert.equal(packed.length, (stride + 1) * header.height, "the picture's data is whole");
  const rows = Buffer.alloc(stride * header.height);
  for (let y = 0; y < header.height; ++y) {
    const filter = packed[y * (stride + 1)];
    const line = packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const left = x >= channels ? rows[y * stride + x - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const upLeft = y > 0 && x >= channels ? rows[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - upLeft)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      } else assert.equal(filter, 0, `a known row filter in row ${y}`);
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(header.width * header.height * 4, 0xff);
  for (let pixel = 0; pixel < header.width * header.height; ++pixel) {
    rows.copy(rgba, pixel * 4, pixel * channels, pixel * channels + 3);
    if (channels === 4) rgba[pixel * 4 + 3] = rows[pixel * channels + 3];
  }
  return { width: header.width, height: header.height, rgba };
}

// The colour of the picture's pixel at (x, y), or null outside it.
function colourAt(picture, x, y) {
  if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) return null;
  const at = (y * picture.width + x) * 4;
  return [picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2]];
}

// The widest run of columns of `box` (as countPixels takes it, rows by rows) holding a pixel that
// `matches` (with `rim`, as countPixels), allowing gaps of up to `gap` columns: how far a line of
// text reaches across.
export function widestRun(picture, box, matches, rim, gap) {
  const left = Math.max(0, Math.floor(box.x));
  const right = Math.min(picture.width, Math.ceil(box.x + box.width));
  let widest = 0;
  let start = -1;
  let last = -Infinity;
  for (let x = left; x < right; ++x) {
    if (countPixels(picture, { x, y: box.y, width: 1, height: box.height }, matches, rim) === 0) continue;
    if (x - last > gap + 1) start = x;
    last = x;
    widest = Math.max(widest, last - start + 1);
  }
  return widest;
}

// How many pixels inside `box` ({ x, y, width, height } in the picture's pixels from the top left,
// clipped to the picture) `matches([r, g, b])`; with `rim` ({ matches, reach }), only those with a
// pixel that `rim.matches` within `rim.reach` pixels across or down (the outline round a text).
export function countPixels(picture, box, matches, rim = null) {
  const left = Math.max(0, Math.floor(box.x));
  const top = Math.max(0, Math.floor(box.y));
  const right = Math.min(picture.width, Math.ceil(box.x + box.width));
  const bottom = Math.min(picture.height, Math.ceil(box.y + box.height));
  const rimmed = (x, y) => {
    for (let step = 1; step <= rim.reach; ++step) {
      for (const [dx, dy] of [[step, 0], [-step, 0], [0, step], [0, -step]]) {
        const colour = colourAt(picture, x + dx, y + dy);
        if (colour && rim.matches(colour)) return true;
      }
    }
    return false;
  };
  let count = 0;
  for (let y = top; y < bottom; ++y) {
    for (let x = left; x < right; ++x) {
      if (matches(colourAt(picture, x, y)) && (!rim || rimmed(x, y))) ++count;
    }
  }
  return count;
}
