// The page on a phone: it draws a first frame of the game, at the device's pixel ratio up to two, follows a rotation,
// draws again in a drawing context the browser gave back, and brings a manifest that lets a phone's browser install
// it.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump, distinctColours, phone } = require('./support.js');

// The canvas's device pixels per CSS pixel: the phone's own ratio, 2.625, drawn at two (src/platform/web/portable/CanvasSize.h).
const ratio = Math.min(phone.deviceScaleFactor, 2);

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('the page draws a first frame of the game on a canvas the size of the phone\'s screen', async () => {
  const { context, page } = await run.playingPhone();
  const canvas = await page.evaluate(() => {
    const element = document.getElementById('canvas');
    // The game's own context: asked for again, the canvas gives back the one it has.
    return { width: element.width, height: element.height,
             antialias: element.getContext('webgl2').getContextAttributes().antialias };
  });
  // So dense a screen shows no stair on an edge, and multisampling would cost half the frame rate.
  assert.deepEqual(canvas, {
    width: Math.round(phone.viewport.width * ratio),
    height: Math.round(phone.viewport.height * ratio),
    antialias: false
  });
  // A frame of the game has the sky, the grass, the track, the panels and their text: far more than one colour.
  const colours = distinctColours(await page.locator('#canvas').screenshot());
  assert.ok(colours > 50, `the canvas shows ${colours} colours`);
  const state = await dump(page);
  assert.equal(state.curLvlTicket, 1);
  assert.ok(state.controls.TicketBuy, 'the ticket panel\'s buy button is shown');
  assert.deepEqual(run.errors, []);
  await context.close();
});

test('turning the phone sideways redraws the game at the new shape', async () => {
  const { context, page } = await run.playingPhone();
  const upright = await dump(page);
  await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
  await page.waitForFunction((width) => document.getElementById('canvas').width === width,
    Math.round(phone.viewport.height * ratio));
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  const sideways = await dump(page);
  assert.ok(sideways.screen[0] > sideways.screen[1], `sideways the tap area is ${sideways.screen}`);
  assert.ok(upright.screen[0] < upright.screen[1], `upright the tap area is ${upright.screen}`);
  assert.ok(distinctColours(await page.locator('#canvas').screenshot()) > 50);
  await context.close();
});

test('the phone\'s safe-area insets keep the controls off the notch and the gesture bar', async () => {
  const at = async (insets) => {
    const context = await run.phone();
    const page = await context.newPage();
    if (insets) {
      await page.addInitScript((padding) => {
        document.addEventListener('DOMContentLoaded', () => {
          const style = document.createElement('style');
          style.textContent = `#safe-area { padding: ${padding} !important; }`;
          document.head.appendChild(style);
        });
      }, insets);
    }
    await page.goto(run.url);
    await playing(page);
    const state = await dump(page);
    await context.close();
    return state.controls;
  };
  const plain = await at(null);
  const inset = await at('48px 0px 34px 0px');
  // The buy buttons along the bottom edge rise above the gesture bar; the side buttons move down from the notch.
  assert.ok(inset.TicketBuy[1] > plain.TicketBuy[1], `TicketBuy from ${plain.TicketBuy} to ${inset.TicketBuy}`);
  assert.ok(inset.CameraButton[1] < plain.CameraButton[1],
    `CameraButton from ${plain.CameraButton} to ${inset.CameraButton}`);
});

test('a drawing context the browser takes away and gives back is drawn in again', async () => {
  const { context, page } = await run.playingPhone();
  await page.evaluate(() => {
    window.lossTest = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lossTest.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('canvas').getContext('webgl2').isContextLost());
  const whileLost = (await page.evaluate(() => window.corvalen.stats())).frames;
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 300)));
  assert.equal((await page.evaluate(() => window.corvalen.stats())).frames, whileLost, 'nothing is drawn while lost');
  await page.evaluate(() => window.lossTest.restoreContext());
  await page.waitForFunction((lost) => window.corvalen.stats().frames > lost + 3, whileLost);
  assert.ok(distinctColours(await page.locator('#canvas').screenshot()) > 50);
  await context.close();
});

test('the manifest makes the game installable: name, standalone, portrait, icons of 192 and 512 pixels', async () => {
  const context = await run.phone();
  const page = await context.newPage();
  await page.goto(run.url);
  const href = await page.evaluate(() => document.querySelector('link[rel=manifest]').href);
  const manifest = await (await page.request.get(href)).json();
  assert.equal(manifest.name, 'Corvalen');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  const sizes = [];
  for (const icon of manifest.icons) {
    const png = await (await page.request.get(new URL(icon.src, href).href)).body();
    assert.equal(png.toString('ascii', 1, 4), 'PNG', `${icon.src} is a PNG`);
    const width = png.readUInt32BE(16);
    assert.equal(`${width}x${png.readUInt32BE(20)}`, icon.sizes);
    sizes.push(width);
  }
  assert.ok(sizes.includes(192) && sizes.includes(512), `the icons are ${sizes}`);
  await context.close();
});
