// The page's own TO PHONE: a QR code of the page's address with the game's code in its fragment, drawn crisp in the
// window by the same picture the desktop draws (black modules of whole device pixels on white, with the quiet
// zone), read from a screenshot by Debian's zbarimg, and opened on a second phone, which then plays the same game.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch, pngPixels, phone: handset } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

// The QR code on the screenshot: its white paper (the rows with a run of white across a third of the screen), and
// in it the symbol, whose top-left finder pattern is seven black modules across. Every pixel of the paper is pure
// black or pure white, and the paper is the symbol with four white modules around it.
function qrOnScreen(png) {
  const { width, height, rgb } = pngPixels(png);
  let paper = null;
  for (let y = 0; y < height; ++y) {
    let run = 0;
    for (let x = 0; x < width; ++x) {
      run = rgb(x, y) === 0xffffff ? run + 1 : 0;
      if (run >= width / 3) {
        const right = x + 1 + [...Array(width - x - 1).keys()].findIndex((d) => rgb(x + 1 + d, y) !== 0xffffff);
        paper = paper || { top: y, left: x + 1 - run, right: right - 1 };
        paper.bottom = y;
        break;
      }
    }
  }
  assert.ok(paper, 'no white paper on the screenshot');
  let top = -1;
  let left = width;
  let right = -1;
  let bottom = -1;
  for (let y = paper.top; y <= paper.bottom; ++y) {
    for (let x = paper.left; x <= paper.right; ++x) {
      const colour = rgb(x, y);
      assert.ok(colour === 0x000000 || colour === 0xffffff,
        `the pixel at ${x},${y} is #${colour.toString(16).padStart(6, '0')}: the QR code is not crisp`);
      if (colour === 0x000000) {
        top = top < 0 ? y : top;
        bottom = y;
        left = Math.min(left, x);
        right = Math.max(right, x);
      }
    }
  }
  assert.ok(top >= 0, 'no black module on the paper');
  let finder = 0;
  while (rgb(left + finder, top) === 0x000000) {
    ++finder;
  }
  assert.equal(finder % 7, 0, `the finder pattern is ${finder} pixels across, not seven whole modules`);
  const module = finder / 7;
  const side = (right - left + 1) / module;
  assert.equal(bottom - top, right - left, 'the symbol is square');
  for (const [edge, quiet] of [[left - paper.left, 'left'], [paper.right - right, 'right'],
    [top - paper.top, 'top'], [paper.bottom - bottom, 'bottom']]) {
    assert.equal(edge, 4 * module, `the quiet zone on the ${quiet}`);
  }
  return { module, side };
}

// Opens SETTINGS, then TO PHONE, and waits until the window stands still (it grows open); returns the dump then.
async function openToPhone(page) {
  await touch(page, 'SettingsButton');
  await dumpWhen(page, (state) => state.windows.includes('SettingsWindow'), 'the settings window open');
  await touch(page, 'SettingsToPhone');
  let previous = null;
  return dumpWhen(page, (state) => {
    const box = JSON.stringify(state.controls.ToPhoneClose);
    const still = box !== undefined && box === previous;
    previous = box;
    return still;
  }, 'the TO PHONE window open and standing still');
}

// What zbarimg reads from a screenshot.
function scan(picture) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'corvalen-qr-'));
  const file = path.join(folder, 'to-phone.png');
  fs.writeFileSync(file, picture);
  try {
    return execFileSync('zbarimg', ['--quiet', '--raw', file], { stdio: ['ignore', 'pipe', 'ignore'] })
      .toString().trim();
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// The page's address without its fragment, and #save=.
function savePrefix(page) {
  const address = new URL(page.url());
  address.hash = '';
  return `${address.href}#save=`;
}

test('TO PHONE on the page shows its own address with the game\'s code as a QR code a second phone opens',
  async () => {
    // A phone of two device pixels to a CSS pixel, as many are: the page draws at the device's own resolution up to
    // two (src/platform/web/portable/CanvasSize.cpp), so the screenshot holds the game's own pixels.
    const phone = await run.browser.newContext({ ...handset, deviceScaleFactor: 2 });
    const page = await phone.newPage();
    await page.goto(run.url);
    await playing(page);
    await dumpWhen(page, (state) => state.windows.length === 0, 'no window open');
    // Space pays a large sum (the game's own shortcut), so a purchase makes this game another one than a new game.
    await page.keyboard.press(' ');
    await dumpWhen(page, (state) => state.curMoney > 10000, 'the money Space pays');
    await touch(page, 'TicketBuy');
    await dumpWhen(page, (state) => state.curLvlTicket === 2, 'a second ticket level');
    const before = await dump(page);
    const shown = await openToPhone(page);
    assert.equal(shown.labels.ToPhoneLine, 'Scan it with the phone\'s camera, then answer REPLACE on the phone');
    const picture = await page.screenshot();
    // CORVALEN_SHOTS names a folder to keep the screenshot in, to look at.
    if (process.env.CORVALEN_SHOTS) {
      fs.writeFileSync(path.join(process.env.CORVALEN_SHOTS, 'to-phone-web.png'), picture);
    }
    assert.equal(pngPixels(picture).width, 412 * 2);
    const { module, side } = qrOnScreen(picture);
    assert.ok(module >= 3, `${module} device pixels a module`);
    assert.ok(Number.isInteger(side) && (side - 17) % 4 === 0, `${side} modules a side`);

    const scanned = scan(picture);
    const prefix = savePrefix(page);
    assert.ok(scanned.startsWith(prefix), `scanned ${scanned}, not ${prefix}CODE`);
    const code = scanned.substring(prefix.length);
    assert.match(code, /^[A-Za-z0-9_-]+$/);

    // A second phone (the browser tests' usual one) with a new game of its own opens the scanned address and answers
    // REPLACE.
    const other = await run.phone();
    const second = await other.newPage();
    await second.goto(scanned);
    await playing(second);
    await dumpWhen(second, (state) => state.windows.includes('ReplaceWindow'), 'the question asked');
    await touch(second, 'ReplaceConfirm');
    const replaced = await dumpWhen(second,
      (state) => state.curLvlTicket === 2 && !state.windows.includes('ReplaceWindow'), 'the scanned game played');
    for (const field of ['CurrentIdWorld', 'curLvlPlayer', 'curLvlTicket', 'curLvlSpeed', 'curLvlVagon',
      'curLvlStation', 'curDiamond', 'stations', 'vagons']) {
      assert.deepEqual(replaced[field], shown[field], field);
    }
    // TO PHONE saved the game when it was pressed; the second phone has only earned fares since.
    assert.ok(replaced.curMoney >= before.curMoney, `${replaced.curMoney} >= ${before.curMoney}`);
    assert.equal(new URL(second.url()).hash, '');
    // On this phone of 2.625 device pixels a CSS pixel the browser scales the page's drawing the rest of the way from
    // two, blending the module edges; the code still scans.
    await openToPhone(second);
    const again = scan(await second.screenshot());
    assert.ok(again.startsWith(savePrefix(second)), `scanned ${again}`);
    await other.close();

    // The first phone closes the window, and the code goes with it.
    await touch(page, 'ToPhoneClose');
    await dumpWhen(page, (state) => !state.windows.includes('ToPhoneWindow'), 'the TO PHONE window closed');
    await phone.close();
  });
