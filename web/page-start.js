// Put before the page's module code: what happens before the game's main runs and around it. One tab plays at a
// time (the browser's Web Locks tell), the data folder /data is filled from IndexedDB, storage the browser refuses
// is said on the page, and window.corvalen is the page's test hook.
(function () {
  'use strict';

  var firstFrame;
  var ready = new Promise(function (resolve) { firstFrame = resolve; });

  function element(id) { return document.getElementById(id); }

  var page = {
    // A line over the game that does not stop play (storage refused or failing).
    notice: function (text) {
      var notice = element('notice');
      if (notice) {
        notice.textContent = text;
        notice.hidden = !text;
      }
    },
    // The game cannot start or must not start here: the text takes the page's place.
    fail: function (text) {
      var message = element('message');
      if (message) {
        message.textContent = text;
        message.hidden = false;
      }
      var canvas = element('canvas');
      if (canvas) {
        canvas.hidden = true;
      }
      window.corvalen.state = 'stopped';
      window.corvalen.reason = text;
    },
    firstFrame: function () {
      window.corvalen.firstFrameAt = performance.now();
      window.corvalen.state = 'playing';
      var loading = element('loading');
      if (loading) {
        loading.hidden = true;
      }
      firstFrame();
    }
  };

  var storage = {
    persistent: false,
    refusal: '',
    lastError: '',
    // Copies /data to IndexedDB; done(ok) once it has landed or failed.
    copy: function (done) {
      FS.syncfs(false, function (error) {
        if (error) {
          storage.lastError = describe(error);
          page.notice('Progress could not be saved in this browser (' + storage.lastError +
                      '): free some storage space, or play in an ordinary window.');
          done(false);
          return;
        }
        storage.lastError = '';
        page.notice('');
        done(true);
      });
    }
  };

  function describe(error) {
    if (error && error.name && error.message) {
      return error.name + ': ' + error.message;
    }
    if (error && typeof error.errno === 'number') {
      return 'file system error ' + error.errno;
    }
    return String(error);
  }

  Module.corvalenPage = page;
  Module.corvalenStorage = storage;

  window.corvalen = {
    state: 'starting',
    reason: '',
    firstFrameAt: null,
    ready: ready,
    // The same JSON text as a script's dump line.
    dump: function () { return Module.ccall('corvalen_web_dump', 'string', [], []); },
    stats: function () { return JSON.parse(Module.ccall('corvalen_web_stats', 'string', [], [])); }
  };

  // Held for as long as the page lives: a second tab of the game finds it taken.
  function claimTab(then) {
    if (!navigator.locks || typeof navigator.locks.request !== 'function') {
      then(true);  // the browser cannot tell; one tab is the likely case
      return;
    }
    navigator.locks.request('corvalen-game', { ifAvailable: true }, function (lock) {
      if (!lock) {
        then(false);
        return undefined;
      }
      then(true);
      return new Promise(function () {});
    }).catch(function () { then(true); });
  }

  // Fills /data from IndexedDB; where the browser refuses storage, /data stays in memory and the page says so.
  function openStorage(then) {
    var refused = function (reason) {
      storage.persistent = false;
      storage.refusal = reason;
      try {
        FS.unmount('/data');
      } catch (ignored) {
        // never mounted
      }
      page.notice('Progress cannot be kept in this browser window (' + reason + '): the game plays, but nothing ' +
                  'is saved. Open the game in an ordinary window, or allow this site to store data.');
      then();
    };
    if (typeof indexedDB === 'undefined' || !indexedDB) {
      refused('this window offers no IndexedDB storage');
      return;
    }
    try {
      FS.mount(IDBFS, {}, '/data');
    } catch (error) {
      refused(describe(error));
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        refused('the browser refused its storage: ' + describe(error));
        return;
      }
      storage.persistent = true;
      if (navigator.storage && typeof navigator.storage.persist === 'function') {
        navigator.storage.persist().catch(function () {});  // asks not to be cleared under storage pressure
      }
      then();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('corvalen-start');
    FS.mkdir('/data');
    claimTab(function (held) {
      if (!held) {
        page.fail('Corvalen is already open in another tab of this browser. Play it there, or close that tab and ' +
                  'reload this one.');
        window.corvalen.state = 'refused';
        return;
      }
      openStorage(function () { removeRunDependency('corvalen-start'); });
    });
  });

  Module.onAbort = function (what) {
    page.fail('The game stopped because of an error (' + what + '). Reload the page; the game is kept up to ' +
              'its last save.');
  };

  window.addEventListener('pagehide', function () {
    if (window.corvalen.state === 'playing' && Module._corvalen_web_page_hide) {
      Module._corvalen_web_page_hide();
    }
  });
})();
