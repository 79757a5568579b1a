// Draws the page's home-screen icons: a cocktail glass with a cherry and two sparkles on the game's
// night purple, filling the square (its drawing keeps to the middle 70 %, so launchers that cut the
// icon to a circle or a rounded square keep all of it). Anti-aliased by 4 x 4 samples a pixel.
//
//   node draw_icons.mjs OUT_DIR SIZE...     writes OUT_DIR/icon-SIZE.png for each SIZE
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

const kNight = [0x2b, 0x15, 0x40];
const kNightDeep = [0x1a, 0x0f, 0x24];
const kGlass = [0xe8, 0xf6, 0xff];
const kDrink = [0x06, 0xd6, 0xa0];
const kCherry = [0xef, 0x47, 0x6f];
const kGold = [0xff, 0xd1, 0x66];
const kSamples = 4;

// Which colour the point (x, y) of the unit square (y down) has, or null for the background.
function inkAt(x, y) {
  // A sparkle: four thin points around a centre.
  const sparkle = (cx, cy, r) => {
    const dx = Math.abs(x - cx), dy = Math.abs(y - cy);
    return (dx * dx) ** 0.25 + (dy * dy) ** 0.25 <= Math.sqrt(r);
  };
  if (sparkle(0.26, 0.26, 0.09) || sparkle(0.77, 0.66, 0.07)) return kGold;
  // The cherry on its stick, over the rim.
  if (Math.hypot(x - 0.61, y - 0.29) <= 0.055) return kCherry;
  const stick = Math.abs((y - 0.29) - (x - 0.61) * -1.6) / Math.hypot(1, 1.6);
  if (stick <= 0.008 && x >= 0.61 && x <= 0.68) return kCherry;
  // The bowl: a triangle from the rim (y 0.34) to its point (y 0.6); the drink fills its lower part.
  const rim = 0.34, point = 0.6, halfWidth = 0.25;
  if (y >= rim && y <= point) {
    const reach = halfWidth * (point - y) / (point - rim);
    if (Math.abs(x - 0.5) <= reach) return y >= 0.4 ? kDrink : kGlass;
  }
  // Stem and foot.
  if (y > point && y <= 0.78 && Math.abs(x - 0.5) <= 0.018) return kGlass;
  if (((x - 0.5) / 0.15) ** 2 + ((y - 0.79) / 0.035) ** 2 <= 1) return kGlass;
  return null;
}

function background(y) {
  return kNight.map((channel, i) => channel + (kNightDeep[i] - channel) * y);
}

function draw(size) {
  const rgba = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < kSamples; ++sy) {
        for (let sx = 0; sx < kSamples; ++sx) {
          const x = (px + (sx + 0.5) / kSamples) / size;
          const y = (py + (sy + 0.5) / kSamples) / size;
          const colour = inkAt(x, y) ?? background(y);
          for (let i = 0; i < 3; ++i) sum[i] += colour[i];
        }
      }
      const at = (py * size + px) * 4;
      for (let i = 0; i < 3; ++i) rgba[at + i] = Math.round(sum[i] / (kSamples * kSamples));
      rgba[at + 3] = 255;
    }
  }
  return rgba;
}

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size, rgba) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits a channel, RGBA, no interlace
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rgba.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const [outDir, ...sizes] = process.argv.slice(2);
if (!outDir || sizes.length === 0) {
  console.error("usage: node draw_icons.mjs OUT_DIR SIZE...");
  process.exit(2);
}
for (const text of sizes) {
  const size = Number(text);
  if (!Number.isInteger(size) || size < 16 || size > 1024) {
    console.error(`draw_icons: a size must be a whole number of pixels from 16 to 1024 (got ${text})`);
    process.exit(2);
  }
  writeFileSync(join(outDir, `icon-${size}.png`), png(size, draw(size)));
}
