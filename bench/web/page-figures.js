// Figures of the web version, not a test: the transfer size of build/web/dist/ gzipped, the time from navigation to
// the first frame from the local server, and the frame time in headless chromium emulating a phone (the Android
// shape: 412 x 915 CSS pixels at 2.625 device pixels each, in chromium's software renderer).
// Usage: node bench/web/page-figures.js   (after scripts/web.sh build and npm ci in tests/web; CORVALEN_WEB_DIST=DIR
// measures another build's dist/ folder, for a before-and-after in one sitting)
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { start, playing } = require('../../tests/web/support.js');

const dist = process.env.CORVALEN_WEB_DIST || path.resolve(__dirname, '../../build/web/dist');

function files(folder) {
  return fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? files(path.join(folder, entry.name)) : [path.join(folder, entry.name)]);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

(async () => {
  let raw = 0;
  let gzipped = 0;
  for (const file of files(dist)) {
    const body = fs.readFileSync(file);
    const packed = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    gzipped += packed;
    console.log(`${path.relative(dist, file).padEnd(28)} ${String(body.length).padStart(9)} B, gzipped ${packed} B`);
  }
  console.log(`dist/ in all: ${(raw / 1024).toFixed(0)} KiB, gzipped ${(gzipped / 1024).toFixed(0)} KiB`);

  const run = await start();
  try {
    const firstFrames = [];
    for (let i = 0; i < 5; ++i) {
      const context = await run.phone();  // a new profile: nothing cached, no service worker yet
      const page = await context.newPage();
      await page.goto(run.url);
      await playing(page);
      firstFrames.push(await page.evaluate(() => window.corvalen.firstFrameAt));
      if (i < 4) {
        await context.close();
        continue;
      }
      // Frame time: the work of each frame (stepping and drawing) and the browser's pace, over five seconds.
      const before = await page.evaluate(() => ({ frames: window.corvalen.stats().frames, at: performance.now() }));
      await page.waitForTimeout(5000);
      const after = await page.evaluate(() => ({ stats: window.corvalen.stats(), at: performance.now() }));
      const frames = after.stats.frames - before.frames;
      console.log(`frame work: ${after.stats.averageFrameMs.toFixed(2)} ms on average, ` +
                  `${after.stats.longestFrameMs.toFixed(2)} ms at most (last 120 frames); ` +
                  `${(((after.at - before.at) / frames)).toFixed(1)} ms between frames (${frames} frames in ` +
                  `${((after.at - before.at) / 1000).toFixed(1)} s, ${(frames * 1000 / (after.at - before.at)).toFixed(0)} ` +
                  'frames a second)');
      await context.close();
    }
    console.log(`navigation to first frame: ${median(firstFrames).toFixed(0)} ms (median of 5 cold loads: ` +
                `${firstFrames.map((t) => t.toFixed(0)).join(', ')})`);
  } finally {
    await run.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
