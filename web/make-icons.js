// Draws the web app's icons (192 and 512 pixels, and a 512-pixel one for masks) as PNG files, so the build needs no
// image tool and ships no image it did not make: a train on an oval track with two stations, on the game's green.
// Usage: node make-icons.js OUTPUT_FOLDER
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

// Colours as [r, g, b].
const grass = [47, 110, 74];
const sky = [159, 198, 216];
const rail = [236, 226, 196];
const sleeper = [92, 64, 44];
const engine = [200, 52, 44];
const wagon = [232, 168, 40];
const station = [250, 250, 246];
const roof = [60, 90, 140];

// Shapes in the unit square (0..1, y down); each returns a signed distance, negative inside.
function roundedBox(x, y, cx, cy, hw, hh, r) {
  const qx = Math.abs(x - cx) - hw + r;
  const qy = Math.abs(y - cy) - hh + r;
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}

function ellipseRing(x, y, cx, cy, rx, ry, half) {
  // Scaled distance to the ellipse, close enough for the thin ring of a track.
  const dx = (x - cx) / rx;
  const dy = (y - cy) / ry;
  const k = Math.hypot(dx, dy);
  return Math.abs((k - 1) * Math.min(rx, ry)) - half;
}

// What colour the point has; scale shrinks the picture towards the centre (maskable icons keep a safe margin).
function colourAt(x, y, maskable) {
  const scale = maskable ? 0.8 : 1.0;
  const u = 0.5 + (x - 0.5) / scale;
  const v = 0.5 + (y - 0.5) / scale;
  if (!maskable && roundedBox(x, y, 0.5, 0.5, 0.5, 0.5, 0.2) > 0) {
    return null;  // transparent corners
  }
  let colour = v < 0.26 ? sky : grass;
  const cx = 0.5;
  const cy = 0.58;
  const rx = 0.36;
  const ry = 0.25;
  // Sleepers across the track, then the two rails.
  const angle = Math.atan2((v - cy) / ry, (u - cx) / rx);
  if (ellipseRing(u, v, cx, cy, rx, ry, 0.045) < 0 && Math.abs(Math.sin(angle * 18)) < 0.35) {
    colour = sleeper;
  }
  if (ellipseRing(u, v, cx, cy, rx - 0.025, ry - 0.025, 0.008) < 0 ||
      ellipseRing(u, v, cx, cy, rx + 0.025, ry + 0.025, 0.008) < 0) {
    colour = rail;
  }
  // Two stations above the track.
  for (const sx of [0.3, 0.7]) {
    if (roundedBox(u, v, sx, 0.27, 0.07, 0.025, 0.01) < 0) {
      colour = roof;
    } else if (roundedBox(u, v, sx, 0.32, 0.06, 0.035, 0.005) < 0) {
      colour = station;
    }
  }
  // The train along the bottom of the oval: an engine and two wagons.
  const trainY = cy + ry;
  if (roundedBox(u, v, 0.62, trainY - 0.02, 0.065, 0.05, 0.02) < 0) {
    colour = engine;
  }
  for (const wx of [0.46, 0.32]) {
    if (roundedBox(u, v, wx, trainY - 0.01, 0.06, 0.04, 0.015) < 0) {
      colour = wagon;
    }
  }
  return colour;
}

function render(size, maskable) {
  const samples = 4;
  const pixels = Buffer.alloc(size * size * 4);
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      let r = 0;
      let g = 0;
      let b = 0;
      let a = 0;
      for (let sy = 0; sy < samples; ++sy) {
        for (let sx = 0; sx < samples; ++sx) {
          const c = colourAt((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size, maskable);
          if (c) {
            r += c[0];
            g += c[1];
            b += c[2];
            a += 1;
          }
        }
      }
      const i = (py * size + px) * 4;
      pixels[i] = a ? Math.round(r / a) : 0;
      pixels[i + 1] = a ? Math.round(g / a) : 0;
      pixels[i + 2] = a ? Math.round(b / a) : 0;
      pixels[i + 3] = Math.round((255 * a) / (samples * samples));
    }
  }
  return pixels;
}

const crcTable = new Int32Array(256).map((_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c;
});

function crc32(buffer) {
  let c = -1;
  for (const byte of buffer) {
    c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ -1) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) {
    rows[y * (size * 4 + 1)] = 0;  // no filter
    pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, { level: 9 })),
    chunk('IEND', Buffer.alloc(0))
  ]);
}

const out = process.argv[2];
if (!out) {
  console.error('make-icons: name the folder to write the icons to: node make-icons.js OUTPUT_FOLDER');
  process.exit(2);
}
fs.mkdirSync(out, { recursive: true });
for (const [name, size, maskable] of [['icon-192.png', 192, false], ['icon-512.png', 512, false],
  ['icon-maskable-512.png', 512, true]]) {
  fs.writeFileSync(path.join(out, name), png(size, render(size, maskable)));
}
