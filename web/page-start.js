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

  // The data folder /data lives in the module's memory; IndexedDB keeps a copy of each of its files, one record a
  // file. Copies are made at save points, all their writes asked for at once, so a page unloaded right after one
  // still keeps it; only the files that changed since the last copy are written.
  var storage = {
    persistent: false,
    refusal: '',
    lastError: '',
    db: null,
    copied: new Map(),  // file name -> the bytes IndexedDB was last asked to keep
    // Hands what changed to IndexedDB and returns true, or returns false when nothing did; done(ok) follows once
    // the copy has landed or failed.
    copy: function (done) {
      var changed = [];
      var present = new Set();
      FS.readdir('/data').forEach(function (name) {
        var file = '/data/' + name;
        if (name === '.' || name === '..' || !FS.isFile(FS.stat(file).mode)) {
          return;
        }
        present.add(name);
        var bytes = FS.readFile(file);
        if (!same(storage.copied.get(name), bytes)) {
          changed.push([name, bytes]);
        }
      });
      var removed = [];
      storage.copied.forEach(function (bytes, name) {
        if (!present.has(name)) {
          removed.push(name);
        }
      });
      if (changed.length === 0 && removed.length === 0) {
        return false;
      }
      var failed = function (error) {
        storage.copied.clear();  // the next copy writes every file again
        storage.lastError = describe(error);
        page.notice('Progress could not be saved in this browser (' + storage.lastError + '): free some storage ' +
                    'space, or play in an ordinary window.');
        done(false);
      };
      var transaction;
      try {
        transaction = storage.db.transaction('files', 'readwrite');
        var files = transaction.objectStore('files');
        changed.forEach(function (entry) {
          files.put(entry[1], entry[0]);
          storage.copied.set(entry[0], entry[1]);
        });
        removed.forEach(function (name) {
          files.delete(name);
          storage.copied.delete(name);
        });
        // Sent at once rather than at the end of this task: the page may be going away.
        if (typeof transaction.commit === 'function') {
          transaction.commit();
        }
      } catch (error) {
        failed(error);
        return true;
      }
      transaction.oncomplete = function () {
        storage.lastError = '';
        page.notice('');
        done(true);
      };
      transaction.onabort = function () { failed(transaction.error || 'the copy was abandoned'); };
      return true;
    }
  };

  function same(a, b) {
    if (!a || a.length !== b.length) {
      return false;
    }
    for (var i = 0; i < a.length; ++i) {
      if (a[i] !== b[i]) {
        return false;
      }
    }
    return true;
  }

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
      page.notice('Progress cannot be kept in this browser window (' + reason + '): the game plays, but nothing ' +
                  'is saved. Open the game in an ordinary window, or allow this site to store data.');
      then();
    };
    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        refused('this window offers no IndexedDB storage');
        return;
      }
      request = indexedDB.open('corvalen', 1);
    } catch (error) {
      refused(describe(error));
      return;
    }
    request.onupgradeneeded = function () { request.result.createObjectStore('files'); };
    request.onerror = function () { refused('the browser refused its storage: ' + describe(request.error)); };
    request.onsuccess = function () {
      var db = request.result;
      var files;
      var names;
      try {
        var store = db.transaction('files', 'readonly').objectStore('files');
        files = store.getAll();
        names = store.getAllKeys();
      } catch (error) {
        refused(describe(error));
        return;
      }
      names.onsuccess = function () {
        names.result.forEach(function (name, i) {
          var bytes = new Uint8Array(files.result[i]);
          FS.writeFile('/data/' + name, bytes);
          storage.copied.set(name, bytes);
        });
        storage.db = db;
        storage.persistent = true;
        if (navigator.storage && typeof navigator.storage.persist === 'function') {
          navigator.storage.persist().catch(function () {});  // asks not to be cleared under storage pressure
        }
        then();
      };
      names.onerror = function () { refused('the saved game could not be read: ' + describe(names.error)); };
    };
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
