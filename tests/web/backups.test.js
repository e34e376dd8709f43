// The saved game's backups in the browser, as on the desktop: each start that finds a saved game keeps it as the
// newest of three backups, and these reach IndexedDB; a damaged store is moved aside (and kept there too), the game
// starts from the newest backup with its progress, and the page says so in one line of the player's words.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch, stored, storedFiles, buyTicket } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

// A file's bytes as IndexedDB keeps them for the page's data folder; null when it keeps no such file.
async function storedBytes(page, name) {
  return page.evaluate((file) => new Promise((resolve, reject) => {
    const open = indexedDB.open('corvalen');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const read = open.result.transaction('files', 'readonly').objectStore('files').get(file);
      read.onsuccess = () => {
        open.result.close();
        resolve(read.result === undefined ? null : Array.from(new Uint8Array(read.result)));
      };
      read.onerror = () => reject(read.error);
    };
  }), name);
}

function isStore(bytes) {
  return bytes !== null && Buffer.from(bytes.slice(0, 16)).toString('latin1') === 'SQLite format 3\0';
}

// The names of the backups IndexedDB keeps, as it lists them.
async function storedBackups(page) {
  return (await storedFiles(page)).filter((name) => name.includes('.backup-'));
}

// A new phone's game, playing, with the first ticket level bought.
async function newGameWithATicket() {
  const { context, page } = await run.playingPhone();
  await buyTicket(page);
  return { context, page };
}

// Reloads the page, which saves the game as it goes, and waits until the new start's copy has reached IndexedDB.
async function restart(page) {
  await page.reload();
  await playing(page);
  await stored(page);
}

// "YYYY-MM-DD HH:MM:SS" in the page's local time, as milliseconds.
function localTime(text) {
  return new Date(text.replace(' ', 'T')).getTime();
}

test('each start after the first keeps the saved game as the newest backup in IndexedDB, three at most',
  async () => {
    const { context, page } = await newGameWithATicket();
    await stored(page);
    // The first start found no saved game, so it kept nothing.
    assert.deepEqual(await storedBackups(page), []);

    await restart(page);
    assert.deepEqual(await storedBackups(page),
      ['prefs.sqlite.backup-1']);
    const second = await storedBytes(page, 'prefs.sqlite.backup-1');
    assert.ok(isStore(second), 'backup-1 is an SQLite store');

    await buyTicket(page);
    await restart(page);
    assert.deepEqual(await storedBackups(page),
      ['prefs.sqlite.backup-1', 'prefs.sqlite.backup-2']);
    // The older copy moved down a place as it was; the newest holds the game since.
    assert.deepEqual(await storedBytes(page, 'prefs.sqlite.backup-2'), second);
    const third = await storedBytes(page, 'prefs.sqlite.backup-1');
    assert.ok(isStore(third), 'backup-1 is an SQLite store');
    assert.notDeepEqual(third, second);

    // A start keeps no second copy of the game backup-1 already holds, so each of these starts has a new level.
    await buyTicket(page);
    await restart(page);
    await buyTicket(page);
    await restart(page);
    assert.deepEqual(await storedBackups(page),
      ['prefs.sqlite.backup-1', 'prefs.sqlite.backup-2', 'prefs.sqlite.backup-3']);
    assert.deepEqual(await storedBytes(page, 'prefs.sqlite.backup-3'), third);
    assert.equal(await page.locator('#notice').isVisible(), false, 'a good store has nothing to say');
    await context.close();
  });

test('a damaged store is moved aside, the game plays on from the newest backup, and the page says so in the ' +
  'player\'s words',
  async () => {
    const { context, page } = await newGameWithATicket();
    await restart(page);  // keeps the second ticket level
    await buyTicket(page);
    const before = Date.now();
    await restart(page);  // keeps the third, the newest
    const after = Date.now();
    assert.equal((await dump(page)).curLvlTicket, 3);

    // Away from the game (which saves as it goes), the store's record in IndexedDB is written over with garbage.
    await page.goto(new URL('manifest.webmanifest', run.url).href);
    const damage = Array(6000).fill('#'.charCodeAt(0));
    await page.evaluate((bytes) => new Promise((resolve, reject) => {
      const open = indexedDB.open('corvalen');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const write = open.result.transaction('files', 'readwrite');
        write.objectStore('files').put(new Uint8Array(bytes), 'prefs.sqlite');
        write.oncomplete = () => {
          open.result.close();
          resolve();
        };
        write.onabort = () => reject(write.error);
      };
    }), damage);

    // A day later, so a time the page gave its files as it filled the folder could not pass for the backup's own.
    await page.clock.install({ time: new Date(after + 24 * 3600 * 1000) });
    await page.goto(run.url);
    await playing(page);
    assert.equal((await dump(page)).curLvlTicket, 3, 'the game plays from the newest backup');

    // A day away opens the offline earnings' window, which the notice waits behind: a touch there does not take
    // it away unread.
    const notice = page.locator('#notice');
    await dumpWhen(page, (state) => state.windows.includes('OfflineEarnWindow'), 'the offline earnings window');
    assert.equal(await notice.isVisible(), false);
    await touch(page, 'OfflineCollect');
    await dumpWhen(page, (state) => state.windows.length === 0, 'the window closed');
    await page.waitForFunction(() => getComputedStyle(document.getElementById('notices')).visibility === 'visible');

    // The page names the files by what they are to the player, never by their paths.
    assert.equal(await notice.isVisible(), true);
    const lines = (await notice.innerText()).split('\n');
    assert.equal(lines.length, 1, `the notice says ${lines}`);
    const restored = lines[0].match(new RegExp('^Your saved game could not be read, so the game started from its ' +
      'backup of (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d); the damaged file is kept\\.$'));
    assert.ok(restored, lines[0]);
    assert.ok(!lines[0].includes('/') && !lines[0].includes('sqlite'), 'the notice names no file');
    const saved = localTime(restored[1]);
    assert.ok(saved >= before - 1000 && saved <= after, `the backup was kept between ${new Date(before)} and ` +
      `${new Date(after)}; the page says ${restored[1]}`);

    // The damaged file is kept in IndexedDB byte for byte, beside the store that replaced it.
    await stored(page);
    const moved = (await storedFiles(page)).filter((name) => /^prefs\.sqlite\.corrupt-\d{8}-\d{6}$/.test(name));
    assert.equal(moved.length, 1, `IndexedDB keeps ${await storedFiles(page)}`);
    assert.deepEqual(await storedBytes(page, moved[0]), damage);
    assert.ok(isStore(await storedBytes(page, 'prefs.sqlite')), 'the store in IndexedDB is a store again');

    // The notice goes with the player's first key; a reload keeps the game and the damaged file, and says nothing.
    await page.keyboard.press('Shift');
    assert.equal(await notice.isVisible(), false);
    await page.reload();
    await playing(page);
    assert.equal((await dump(page)).curLvlTicket, 3);
    assert.ok((await storedFiles(page)).includes(moved[0]));
    assert.equal(await notice.isVisible(), false);
    await context.close();
  });
