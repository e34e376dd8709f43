// A game carried from the desktop to the phone by its save code: the code in the QR code of the desktop executable's
// TO PHONE window, opened on the phone as ADDRESS#save=CODE, asks in the game's window whether to replace the game there,
// with both games' level and balance; REPLACE plays the desktop's game, KEEP keeps the phone's, and the fragment
// leaves the address bar either way.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch } = require('./support.js');

const executable = process.env.CORVALEN_EXECUTABLE || path.join(__dirname, '../../build/ci/corvalen');

let run;
let desktop;

// A desktop game of a few purchases, shown by its TO PHONE window (drawn offscreen) and read back from the screenshot
// by a QR reader (Debian's zbarimg): the code in the scanned address, and the game's dump in the frame it was made.
function desktopGame() {
  if (!fs.existsSync(executable)) {
    throw new Error(`the desktop game ${executable} is not built: build the ci preset, or name it in CORVALEN_EXECUTABLE`);
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'corvalen-code-'));
  const data = path.join(folder, 'data');
  const script = path.join(folder, 'play.script');
  const picture = path.join(folder, 'to-phone.png');
  const env = { HOME: folder, SDL_VIDEODRIVER: 'offscreen' };
  const quiet = { env, stdio: ['ignore', 'pipe', 'ignore'] };
  fs.writeFileSync(script, 'wait 3\npress TicketBuy\npress SpeedBuy\nwait 20\npress StationBuy\nquit\n');
  execFileSync(executable, ['--headless', '--seed', '3', '--start-time', '2026-03-01 09:00:00', '--data-dir', data,
    '--script', script], quiet);
  execFileSync(executable, ['--web-address', 'http://192.168.1.20:8080/', '--data-dir', data], quiet);
  fs.writeFileSync(script, 'press SettingsButton\nwait 1\npress SettingsToPhone\ndump\nwait 1\n');
  const shown = execFileSync(executable, ['--seed', '3', '--start-time', '2026-03-01 09:00:30', '--data-dir', data,
    '--script', script, '--frames', '150', '--screenshot', picture], quiet);
  const state = JSON.parse(shown.toString().split('\n').find((line) => line.startsWith('{"')));
  const scanned = execFileSync('zbarimg', ['--quiet', '--raw', picture], quiet).toString().trim();
  fs.rmSync(folder, { recursive: true, force: true });
  const prefix = 'http://192.168.1.20:8080/#save=';
  assert.ok(scanned.startsWith(prefix), scanned);
  return { state, code: scanned.substring(prefix.length) };
}

before(async () => {
  desktop = desktopGame();
  run = await start();
});
after(async () => { await run.close(); });

test('a phone opened with the desktop game\'s code asks first, then plays that game, and the code leaves the address',
  async () => {
    assert.equal(desktop.state.curLvlTicket, 2);
    assert.equal(desktop.state.curLvlStation, 2);
    const phone = await run.phone();
    const page = await phone.newPage();
    await page.goto(`${run.url}#save=${desktop.code}`);
    await playing(page);
    // The fragment is gone as soon as the game has read it, before the player answers.
    assert.equal(new URL(page.url()).hash, '');
    const asked = await dumpWhen(page, (state) => state.windows.includes('ReplaceWindow'), 'the question asked');
    assert.match(asked.labels.ReplaceQuestion, /^THIS GAME\nLEVEL 1, \S+\n\nTHE CODE'S GAME\nLEVEL 1, \S+$/);
    assert.equal(asked.curLvlTicket, 1);
    await touch(page, 'ReplaceConfirm');
    // The desktop game was closed a while ago by its clock, so its offline earnings may be offered first.
    const replaced = await dumpWhen(page, (state) => state.curLvlTicket === 2 && !state.windows.includes('ReplaceWindow'),
      'the desktop game played');
    for (const field of ['CurrentIdWorld', 'curLvlPlayer', 'curLvlTicket', 'curLvlSpeed', 'curLvlVagon',
      'curLvlStation', 'curDiamond', 'stations', 'vagons']) {
      assert.deepEqual(replaced[field], desktop.state[field], field);
    }
    // The balance is the desktop's, and has grown only by the phone's own play since.
    assert.ok(replaced.curMoney >= desktop.state.curMoney, `${replaced.curMoney} >= ${desktop.state.curMoney}`);
    assert.equal(new URL(page.url()).hash, '');
    // A reload plays it again, and asks nothing.
    await page.reload();
    await playing(page);
    const reloaded = await dumpWhen(page, (state) => state.curLvlTicket === 2, 'the desktop game after a reload');
    assert.equal(reloaded.windows.includes('ReplaceWindow'), false);
    await phone.close();
  });

test('KEEP leaves the phone\'s game, and a damaged code is refused in the window', async () => {
  const phone = await run.phone();
  const page = await phone.newPage();
  await page.goto(`${run.url}#save=${desktop.code}`);
  await playing(page);
  await dumpWhen(page, (state) => state.windows.includes('ReplaceWindow'), 'the question asked');
  await touch(page, 'ReplaceKeep');
  const kept = await dumpWhen(page, (state) => state.windows.length === 0, 'the question answered');
  assert.equal(kept.curLvlTicket, 1);
  assert.equal(new URL(page.url()).hash, '');

  const damaged = desktop.code.slice(0, 10) + (desktop.code[10] === 'A' ? 'B' : 'A') + desktop.code.slice(11);
  await page.goto(`${run.url}#save=${damaged}`);
  await page.reload();
  await playing(page);
  const refused = await dumpWhen(page, (state) => state.windows.includes('SettingsWindow'), 'the refusal shown');
  assert.match(refused.labels.SettingsStatus, /^Nothing was imported: the save code does not match its checksum/);
  assert.equal(refused.curLvlTicket, 1);
  assert.equal(new URL(page.url()).hash, '');
  await phone.close();
});
