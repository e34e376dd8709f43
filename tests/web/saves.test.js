// The settings window's export and import in the browser: an export is a download of the save file, which imports
// in another browser as the same game, kept over a reload with the old game backed up; a changed file or a picker
// closed without a file changes nothing and says so in the window.
'use strict';

const assert = require('node:assert/strict');
const fs = require('fs');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch, stored, storedFiles, buyTicket } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

// A game with money to spare (Space pays a large sum) and two ticket levels bought.
async function gameWithProgress(context) {
  const page = await context.newPage();
  await page.goto(run.url);
  await playing(page);
  await buyTicket(page);
  await buyTicket(page);
  return page;
}

async function openSettings(page) {
  await touch(page, 'SettingsButton');
  await dumpWhen(page, (state) => state.windows.includes('SettingsWindow'), 'the settings window open');
}

// Exports from the open settings window; the download's name and text, and the window's line.
async function exportSave(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), touch(page, 'SettingsExport')]);
  const text = fs.readFileSync(await download.path(), 'utf8');
  const state = await dumpWhen(page, (now) => /^Exported/.test(now.labels.SettingsStatus || ''), 'the export said');
  return { name: download.suggestedFilename(), text, line: state.labels.SettingsStatus };
}

// Imports from the open settings window, answering its file picker with the file (or with none).
async function importSave(page, file) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), touch(page, 'SettingsImport')]);
  assert.equal(chooser.isMultiple(), false);
  await chooser.setFiles(file ? [file] : []);
}

function key(save, name) {
  const entry = save.keys.find((item) => item.key === name);
  assert.ok(entry, `the save holds ${name}`);
  return entry.integer !== undefined ? entry.integer : entry.float !== undefined ? entry.float : entry.text;
}

test('an exported save downloads as corvalen-save.json and imports in a new game, which a reload keeps',
  async () => {
    const from = await run.phone();
    const played = await gameWithProgress(from);
    await openSettings(played);
    const exported = await exportSave(played);
    const source = await dump(played);
    assert.equal(exported.name, 'corvalen-save.json');
    assert.match(exported.line, /^Exported \d+ saved keys to\ncorvalen-save\.json in your browser's downloads$/);
    const save = JSON.parse(exported.text);
    assert.equal(save.game, 'Corvalen');
    // The purchase came after the last save point: the export saved the game first.
    assert.equal(key(save, 'curLvlTicket_1'), 3);
    await from.close();

    const { context: to, page } = await run.playingPhone();
    assert.equal((await dump(page)).curLvlTicket, 1);
    await openSettings(page);
    await importSave(page, { name: 'corvalen-save.json', mimeType: 'application/json',
      buffer: Buffer.from(exported.text) });
    const imported = await dumpWhen(page, (state) => state.curLvlTicket === 3, 'the imported ticket level');
    for (const level of ['curLvlPlayer', 'curLvlSpeed', 'curLvlVagon', 'curLvlStation']) {
      assert.equal(imported[level], source[level], level);
    }
    // The world restarted from the file's money, which fares have only added to since.
    const money = Number(key(save, 'curMoney'));
    assert.ok(imported.curMoney >= money && imported.curMoney < money + 100,
      `the file holds ${money}, the game plays ${imported.curMoney}`);
    assert.equal(imported.windows.includes('SettingsWindow'), false, 'the world restarted');

    // The import's commit was copied to IndexedDB, with the game it replaced kept beside it.
    await stored(page);
    const files = await storedFiles(page);
    assert.ok(files.includes('prefs.sqlite'), `IndexedDB keeps ${files}`);
    assert.equal(files.filter((name) => name.startsWith('prefs.sqlite.before-import-')).length, 1,
      `IndexedDB keeps ${files}`);
    await page.reload();
    await playing(page);
    const reloaded = await dump(page);
    assert.equal(reloaded.curLvlTicket, 3);
    assert.ok(reloaded.curMoney >= money, `the file holds ${money}, the reloaded game ${reloaded.curMoney}`);
    await to.close();
  });

test('a changed save is refused with the reason in the window, and a picker closed without a file does nothing',
  async () => {
    const context = await run.phone();
    const page = await gameWithProgress(context);
    await openSettings(page);
    const exported = await exportSave(page);
    // A level edited by hand: still JSON, still every key of the game, but not what was exported.
    const edited = exported.text.replace('{"key": "curLvlTicket_1", "integer": 3}',
      '{"key": "curLvlTicket_1", "integer": 9}');
    assert.notEqual(edited, exported.text);
    const before = await dump(page);

    await importSave(page, { name: 'edited.json', mimeType: 'application/json', buffer: Buffer.from(edited) });
    const refused = await dumpWhen(page, (state) => /^Nothing was imported/.test(state.labels.SettingsStatus || ''),
      'the refusal said');
    assert.match(refused.labels.SettingsStatus,
      /^Nothing was imported: the file "edited\.json" was changed after it was exported/);
    assert.equal(refused.curLvlTicket, 3);
    assert.ok(refused.curMoney >= before.curMoney, `money went from ${before.curMoney} to ${refused.curMoney}`);
    assert.ok(refused.windows.includes('SettingsWindow'), 'the world did not restart');

    await importSave(page, null);
    const closed = await dumpWhen(page, (state) => /^No file was chosen/.test(state.labels.SettingsStatus || ''),
      'the closed picker said');
    assert.equal(closed.curLvlTicket, 3);
    assert.ok(closed.windows.includes('SettingsWindow'));

    // Neither kept a backup, since neither replaced anything.
    await stored(page);
    const files = await storedFiles(page);
    assert.equal(files.some((name) => name.includes('before-import')), false, `IndexedDB keeps ${files}`);
    await context.close();
  });
