// The page's part in the settings for access: reduced motion starts from the browser's prefers-reduced-motion
// until the player sets it, and a purchase and a level-up buzz the phone (navigator.vibrate) until the VIBRATION
// switch is turned off.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch, buyTicket } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

// Records every vibration the page asks for, on a phone that has a motor.
async function withMotor(context) {
  await context.addInitScript(() => {
    window.corvalenVibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => {
        window.corvalenVibrations.push(pattern);
        return true;
      }
    });
  });
}

async function openSettings(page) {
  await touch(page, 'SettingsButton');
  await dumpWhen(page, (state) => state.windows.includes('SettingsWindow') && state.controls.SettingsReducedMotion,
    'the settings window open');
}

test('reduced motion follows prefers-reduced-motion until the player sets it, and then keeps the choice',
  async () => {
    const context = await run.phone();
    const page = await context.newPage();
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(run.url);
    await playing(page);
    await dumpWhen(page, (state) => state.windows.length === 0, 'no window open');
    await openSettings(page);
    assert.equal((await dump(page)).labels.SettingsReducedMotionCaption, 'REDUCED MOTION: ON');
    await touch(page, 'SettingsReducedMotion');
    await dumpWhen(page, (state) => state.labels.SettingsReducedMotionCaption === 'REDUCED MOTION: OFF',
      'the switch turned off');
    // The browser still asks for reduced motion; the player's choice stands after a reload.
    await page.reload();
    await playing(page);
    await dumpWhen(page, (state) => state.windows.length === 0, 'no window open');
    await openSettings(page);
    assert.equal((await dump(page)).labels.SettingsReducedMotionCaption, 'REDUCED MOTION: OFF');
    await context.close();
  });

test('a purchase buzzes the phone for a moment, and nothing buzzes once VIBRATION is off', async () => {
  const context = await run.phone();
  await withMotor(context);
  const page = await context.newPage();
  await page.goto(run.url);
  await playing(page);
  await buyTicket(page);
  const buzzes = await page.evaluate(() => window.corvalenVibrations);
  assert.equal(buzzes.length, 1);
  assert.ok(buzzes[0] >= 10 && buzzes[0] <= 20, `a buzz of ${buzzes[0]} ms`);

  await openSettings(page);
  assert.equal((await dump(page)).labels.SettingsVibrationCaption, 'VIBRATION: ON');
  await touch(page, 'SettingsVibration');
  await dumpWhen(page, (state) => state.labels.SettingsVibrationCaption === 'VIBRATION: OFF', 'the switch off');
  await touch(page, 'SettingsClose');
  await dumpWhen(page, (state) => state.windows.length === 0, 'the window closed');
  await touch(page, 'TicketBuy');
  await dumpWhen(page, (state) => state.curLvlTicket === 3, 'a third ticket level');
  assert.equal((await page.evaluate(() => window.corvalenVibrations)).length, 1);
  await context.close();
});
