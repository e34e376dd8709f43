// Playing on the phone: the keyboard and a real touch on a control reach the game, sound starts with the first
// gesture, a reload keeps what was bought, and leaving the game (the page hidden) and coming back after a while
// pays the offline earnings.
'use strict';

const assert = require('node:assert/strict');
const { after, before, test } = require('node:test');
const { start, playing, dump, dumpWhen, touch, setHidden, stored, storedFiles } = require('./support.js');

let run;

before(async () => { run = await start(); });
after(async () => { await run.close(); });

test('a touch on the ticket panel\'s buy button buys a level, and a reload keeps it and the money left', async () => {
  const { context, page } = await run.playingPhone();
  const audio = () => page.evaluate(() => {
    const sound = Module.corvalenAudio;
    return { started: !!sound.context, state: sound.context && sound.context.state, clips: sound.buffers.size };
  });
  assert.deepEqual(await audio(), { started: false, state: null, clips: 0 }, 'no sound before the first gesture');
  // Space pays a large sum (the game's own shortcut), so the money kept stands out from a new game's 12.
  await page.keyboard.press(' ');
  const rich = await dumpWhen(page, (state) => state.curMoney > 10000, 'the money Space pays');
  assert.equal(rich.curLvlTicket, 1);
  await touch(page, 'TicketBuy');
  const bought = await dumpWhen(page, (state) => state.curLvlTicket === 2, 'a second ticket level');
  assert.ok(bought.curMoney < rich.curMoney, `money went from ${rich.curMoney} to ${bought.curMoney}`);
  // The first key started the sound, and the purchase's cue has played through it since.
  const sound = await audio();
  assert.equal(sound.state, 'running');
  assert.ok(sound.clips > 0, 'a cue was played');

  // No save point came since the purchase: leaving the page saves the game, as quitting does.
  const leaving = await dump(page);
  await page.reload();
  await playing(page);
  const reloaded = await dump(page);
  assert.equal(reloaded.curLvlTicket, 2);
  // What was kept is the money at the moment of leaving, plus at most a few fares earned since.
  assert.ok(reloaded.curMoney >= leaving.curMoney && reloaded.curMoney < leaving.curMoney + 100,
    `left with ${leaving.curMoney}, back with ${reloaded.curMoney}`);
  await context.close();
});

test('a hidden page that comes back two hours later offers the offline earnings, and collecting pays them',
  async () => {
    const context = await run.phone();
  const page = await context.newPage();
    await page.clock.install({ time: new Date('2026-03-01T09:00:00') });
    await page.goto(run.url);
    await playing(page);
    await dumpWhen(page, (state) => state.windows.length === 0, 'no window open');
    await setHidden(page, true);
    await stored(page);
    // Leaving saved the game and scheduled the return reminders, both kept in IndexedDB.
    const kept = await storedFiles(page);
    assert.ok(kept.includes('prefs.sqlite') && kept.includes('reminders.txt'), `IndexedDB keeps ${kept}`);
    await page.clock.setSystemTime(new Date('2026-03-01T11:00:00'));
    await setHidden(page, false);
    const offered = await dumpWhen(page, (state) => state.windows.includes('OfflineEarnWindow') &&
      state.controls.OfflineCollect !== undefined, 'the offline earnings window');
    await touch(page, 'OfflineCollect');
    const paid = await dumpWhen(page, (state) => !state.windows.includes('OfflineEarnWindow'), 'the window closed');
    assert.ok(paid.curMoney > offered.curMoney, `money went from ${offered.curMoney} to ${paid.curMoney}`);
    await context.close();
  });
