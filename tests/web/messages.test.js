// The page's own messages on every phone shape, upright and turned: a refusal in the settings window, the notice of
// storage the browser refuses and the notice of a damaged saved game replaced by its backup are each drawn at a
// readable size, over no control of the game, in the player's words (no path, no exception's name); the storage
// notice closes by touch or by keyboard, and both notices step aside while a window of the game is open.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, controlBoxes, overlaps, touch, stored, buyTicket } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

const shapes = [
  { name: 'a small phone upright', width: 360, height: 640 },
  { name: 'a tall phone upright', width: 412, height: 915 },
  { name: 'a small phone turned', width: 640, height: 360 },
  { name: 'a tall phone turned', width: 915, height: 412 }
];

const Readable = 14;  // CSS pixels

// What a message must say and how it must be drawn: readable, over no control, without paths or exception names.
function assertReadable(what, message, controls) {
  assert.ok(message.fontSize >= Readable, `${what} is drawn ${message.fontSize} CSS pixels tall`);
  assert.ok(message.box.width > 0 && message.box.height > 0, `${what} is drawn`);
  for (const [name, box] of Object.entries(controls)) {
    assert.equal(overlaps(message.box, box), false,
      `${what} at ${JSON.stringify(message.box)} covers ${name} at ${JSON.stringify(box)}`);
  }
  assert.doesNotMatch(message.text, /\//, `${what} names no path: ${message.text}`);
  assert.doesNotMatch(message.text, /[A-Za-z]*(Error|Exception)\b/, `${what} names no exception: ${message.text}`);
}

// A notice of the page as drawn: its text, the computed size of its letters and its box.
async function notice(page, id) {
  return page.evaluate((which) => {
    const shown = document.getElementById(which);
    const box = shown.getBoundingClientRect();
    return {
      text: shown.innerText,
      fontSize: parseFloat(getComputedStyle(shown).fontSize),
      box: { x: box.x, y: box.y, width: box.width, height: box.height },
      visible: !shown.hidden && getComputedStyle(shown).visibility === 'visible'
    };
  }, id);
}

// The game with its display standing still (the side columns and panels drawn where they stay).
async function settled(page) {
  let previous = null;
  return dumpWhen(page, (state) => {
    const now = JSON.stringify(state.controls);
    const still = Object.keys(state.controls).includes('TicketBuy') && now === previous;
    previous = now;
    return still;
  }, 'the display standing still');
}

// The controls over the settings window's backdrop: its own (the display's lie under the backdrop and the window,
// its SETTINGS button among them).
function windowControls(controls) {
  return Object.fromEntries(Object.entries(controls).filter(([name]) => /^Settings(?!Button$)/.test(name)));
}

async function openSettings(page) {
  await touch(page, 'SettingsButton');
  await dumpWhen(page, (state) => state.windows.includes('SettingsWindow'), 'the settings window open');
}

async function closeSettings(page) {
  await touch(page, 'SettingsClose');
  await dumpWhen(page, (state) => !state.windows.includes('SettingsWindow'), 'the settings window closed');
}

// Where the browser refuses IndexedDB as a private window can: the open fails with the browser's own error.
function refuseStorage() {
  IDBFactory.prototype.open = function () {
    const request = {};
    setTimeout(() => {
      Object.defineProperty(request, 'error',
        { value: new DOMException('Internal error opening backing store for indexedDB.open.', 'UnknownError') });
      if (request.onerror) {
        request.onerror({ target: request });
      }
    }, 0);
    return request;
  };
}

for (const shape of shapes) {
  test(`on ${shape.name} (${shape.width} x ${shape.height}) the storage notice is readable, covers no control and ` +
    'closes', async () => {
    const context = await run.phone({ width: shape.width, height: shape.height });
    await context.addInitScript(refuseStorage);
    const page = await context.newPage();
    await page.goto(run.url);
    await playing(page);
    const controls = await controlBoxes(page, await settled(page));
    const shown = await notice(page, 'storage-notice');
    assert.equal(shown.visible, true);
    assert.match(shown.text, /cannot keep your progress/);
    assertReadable('the storage notice', shown, controls);
    // The browser's reason is kept for whoever looks into it, not shown.
    assert.match((await page.evaluate(() => window.corvalen.stats().storage)).refusal, /UnknownError/);

    // A window of the game opens over the notices' part of the screen: they step aside, and come back after it.
    await openSettings(page);
    assert.equal((await notice(page, 'storage-notice')).visible, false);
    await closeSettings(page);
    assert.equal((await notice(page, 'storage-notice')).visible, true);

    await page.locator('#storage-notice-close').tap();
    assert.equal((await notice(page, 'storage-notice')).visible, false);
    assert.equal((await dump(page)).windows.length, 0, 'the touch closed the notice alone');
    await context.close();
  });

  test(`on ${shape.name} a refused import and a refused export are one readable line in the settings window`,
    async () => {
      const { context, page } = await run.playingPhone({ width: shape.width, height: shape.height });
      await openSettings(page);

      // The longest refusal there is: a save changed after its export, under a long name.
      const [download] = await Promise.all([page.waitForEvent('download'), touch(page, 'SettingsExport')]);
      const saved = fs.readFileSync(await download.path(), 'utf8');
      const changed = saved.replace('{"key": "curLvlTicket_1", "integer": 1}', '{"key": "curLvlTicket_1", "integer": 9}');
      assert.notEqual(changed, saved);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), touch(page, 'SettingsImport')]);
      await chooser.setFiles([{ name: 'the-saved-game-of-corvalen-from-the-phone-of-last-week.json',
        mimeType: 'application/json', buffer: Buffer.from(changed) }]);
      const refused = await dumpWhen(page, (state) => /^Nothing was imported/.test(state.labels.SettingsStatus || ''),
        'the import refused');
      const importLine = (await page.evaluate(() => window.corvalen.labels())).SettingsStatus;
      assert.equal(importLine.text, refused.labels.SettingsStatus);
      assert.match(importLine.text, /was changed after it was exported/);
      assert.doesNotMatch(importLine.text, /\n/, 'one line');
      assertReadable('the import refusal', importLine, windowControls(await controlBoxes(page, refused)));

      // The browser refuses the download.
      await page.evaluate(() => { URL.createObjectURL = () => { throw new TypeError('Failed to create a URL'); }; });
      await touch(page, 'SettingsExport');
      const exported = await dumpWhen(page, (state) => /^Nothing was exported/.test(state.labels.SettingsStatus || ''),
        'the export refused');
      const exportLine = (await page.evaluate(() => window.corvalen.labels())).SettingsStatus;
      assert.match(exportLine.text, /did not allow the download/);
      assert.doesNotMatch(exportLine.text, /\n/, 'one line');
      assertReadable('the export refusal', exportLine, windowControls(await controlBoxes(page, exported)));
      await context.close();
    });

  test(`on ${shape.name} the notice of a damaged saved game is readable, covers no control and names no file`,
    async () => {
      const { context, page } = await run.playingPhone({ width: shape.width, height: shape.height });
      // A game with progress (a ticket level bought), which the next start keeps as a backup.
      await buyTicket(page);
      await page.reload();
      await playing(page);
      await stored(page);
      // Away from the game, the store's record in IndexedDB is written over with garbage.
      await page.goto(new URL('manifest.webmanifest', run.url).href);
      await page.evaluate(() => new Promise((resolve, reject) => {
        const open = indexedDB.open('corvalen');
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const write = open.result.transaction('files', 'readwrite');
          write.objectStore('files').put(new Uint8Array(6000).fill(35), 'prefs.sqlite');
          write.oncomplete = () => {
            open.result.close();
            resolve();
          };
          write.onabort = () => reject(write.error);
        };
      }));
      await page.goto(run.url);
      await playing(page);
      const controls = await controlBoxes(page, await settled(page));
      const shown = await notice(page, 'notice');
      assert.equal(shown.visible, true);
      assert.match(shown.text, /could not be read, so the game started from its /);
      assertReadable('the recovery notice', shown, controls);
      await page.keyboard.press('Shift');
      assert.equal((await notice(page, 'notice')).visible, false, 'the first key takes it away');
      await context.close();
    });
}

test('the storage notice closes from the keyboard: Tab reaches its close control and Enter presses it', async () => {
  const context = await run.phone();
  await context.addInitScript(refuseStorage);
  const page = await context.newPage();
  await page.goto(run.url);
  await playing(page);
  assert.equal((await notice(page, 'storage-notice')).visible, true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id),
    'storage-notice-close');
  await page.keyboard.press('Enter');
  assert.equal((await notice(page, 'storage-notice')).visible, false);
  await context.close();
});

test('a game that stops says so in the player\'s words, readable, with what stopped it left to the console', async () => {
  const context = await run.phone({ width: 360, height: 640 });
  const page = await context.newPage();
  const logged = [];
  page.on('console', (line) => logged.push(line.text()));
  await page.goto(run.url);
  await playing(page);
  await page.evaluate(() => Module.onAbort('RuntimeError: unreachable executed at /src/app/web/WebGame.cpp'));
  const shown = await notice(page, 'message');
  assert.equal(shown.visible, true);
  assert.match(shown.text, /^The game stopped because of an error\. Reload the page/);
  assertReadable('the stop message', shown, {});
  assert.ok(logged.some((line) => /RuntimeError: unreachable/.test(line)), `the console says ${logged}`);
  await context.close();
});
