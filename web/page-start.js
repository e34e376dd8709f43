// Put before the page's module code: what happens before the game's main runs and around it. One tab plays at a
// time (the browser's Web Locks tell), the data folder /data is filled from IndexedDB, storage the browser refuses
// is said on the page in the player's words, and window.corvalen is the page's test hook.
(function () {
  'use strict';

  var firstFrame;
  var ready = new Promise(function (resolve) { firstFrame = resolve; });

  function element(id) { return document.getElementById(id); }

  // Two notices over the game come and go apart: what the start said about the saved game (kept until the player's
  // first touch, click or key), and the state of the browser's storage (until a copy lands, or the player closes
  // it). Both step out of the way while a window of the game is open.
  var notices = { start: '', storage: '', closed: '', windowOpen: false };
  function showNotices() {
    var start = element('notice');
    if (start) {
      start.textContent = notices.start;
      start.hidden = !notices.start;
    }
    var storageNotice = element('storage-notice');
    if (storageNotice) {
      var shown = notices.storage !== '' && notices.storage !== notices.closed;
      element('storage-notice-text').textContent = shown ? notices.storage : '';
      storageNotice.hidden = !shown;
    }
    var all = element('notices');
    if (all) {
      all.classList.toggle('behind-window', notices.windowOpen);
    }
  }

  // A line for the player: a file of the page's data folder is named by what it is to the player, never by its
  // path, however the line came to hold one.
  function playerWords(line) {
    var words = line.replace(/(^|[\s("'])(\/[^\s"'()]+?)(?=[.,;:]?(?:[\s"')]|$))/g, function (all, before, path) {
      var name = path.slice(path.lastIndexOf('/') + 1);
      var backup = /\.backup-(\d+)$/.exec(name);
      if (backup) {
        return before + 'backup ' + backup[1];
      }
      if (/\.corrupt-/.test(name)) {
        return before + 'a safe place';
      }
      if (/before-import/.test(name)) {
        return before + 'the copy kept before the import';
      }
      if (/^prefs\.sqlite$/.test(name)) {
        return before + 'the saved game';
      }
      return before + 'a file of the game';
    });
    return words.charAt(0).toUpperCase() + words.slice(1);
  }

  var page = {
    // A notice over the game that does not stop play (storage refused or failing), in the player's words; '' when
    // the storage works again. The player may close it, and then sees it again only if a different one follows.
    notice: function (text) {
      notices.storage = text;
      if (!text) {
        notices.closed = '';
      }
      showNotices();
    },
    // What the start has to tell the player (a damaged saved game moved aside, the backup it starts from), where a
    // desktop player reads it in the terminal, one line each: kept over the game until the player's first touch,
    // click or key while it shows (a window the start opens, the offline earnings', hides it until it closes).
    startNotice: function (text) {
      notices.start = text.split('\n').filter(Boolean).map(playerWords).join('\n');
      showNotices();
      var events = ['pointerdown', 'touchstart', 'keydown'];
      var seen = function () {
        if (notices.windowOpen) {
          return;
        }
        notices.start = '';
        showNotices();
        events.forEach(function (name) { window.removeEventListener(name, seen, true); });
      };
      events.forEach(function (name) { window.addEventListener(name, seen, true); });
    },
    // The game has opened a window over the part of the screen the notices keep to, or closed the last one.
    windowOpen: function (open) {
      notices.windowOpen = open;
      showNotices();
    },
    // The game cannot start or must not start here: the text takes the page's place.
    fail: function (text) {
      text = text.split('\n').filter(Boolean).map(playerWords).join('\n');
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
      window.dispatchEvent(new Event('corvalen-first-frame'));
    }
  };

  // The data folder /data lives in the module's memory; IndexedDB keeps a copy of each of its files, one record a
  // file, and the time each was written (a start names the time of the backup it plays from). Copies are made at
  // save points, all their writes asked for at once, so a page unloaded right after one still keeps it; only the
  // files that changed since the last copy are written.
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
        var info = name === '.' || name === '..' ? null : FS.stat(file);
        if (!info || !FS.isFile(info.mode)) {
          return;
        }
        present.add(name);
        var bytes = FS.readFile(file);
        if (!same(storage.copied.get(name), bytes)) {
          changed.push([name, bytes, info.mtime.getTime()]);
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
        console.warn('corvalen: the saved game could not be copied to IndexedDB: ' + storage.lastError);
        page.notice(error && error.name === 'QuotaExceededError'
          ? 'Your progress could not be saved: this browser\'s storage is full. Free some space on this ' +
            'device; the game saves again as you play.'
          : 'Your progress could not be saved in this browser just now; the game tries again as you play. If ' +
            'this stays, free some storage space, or play in an ordinary window.');
        done(false);
      };
      var transaction;
      try {
        transaction = storage.db.transaction(['files', 'times'], 'readwrite');
        var files = transaction.objectStore('files');
        var times = transaction.objectStore('times');
        changed.forEach(function (entry) {
          files.put(entry[1], entry[0]);
          times.put(entry[2], entry[0]);
          storage.copied.set(entry[0], entry[1]);
        });
        removed.forEach(function (name) {
          files.delete(name);
          times.delete(name);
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

  var close = element('storage-notice-close');
  if (close) {
    close.addEventListener('click', function () {
      notices.closed = notices.storage;
      showNotices();
    });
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
    stats: function () { return JSON.parse(Module.ccall('corvalen_web_stats', 'string', [], [])); },
    // Each label the game draws now, by its object's name: its text, the size of its smallest letters and the box
    // its text takes, in CSS pixels from the page's top-left corner: {name: {text, fontSize, box: {x, y, width,
    // height}}}.
    labels: function () {
      var drawn = JSON.parse(Module.ccall('corvalen_web_labels', 'string', [], []));
      var canvas = element('canvas');
      var perPixel = canvas.getBoundingClientRect().width / canvas.width;
      var labels = {};
      Object.keys(drawn || {}).forEach(function (name) {
        var box = drawn[name].box;
        labels[name] = {
          text: drawn[name].text,
          fontSize: drawn[name].pixels * perPixel,
          box: { x: box[0] * perPixel, y: (canvas.height - box[1] - box[3]) * perPixel, width: box[2] * perPixel,
                 height: box[3] * perPixel }
        };
      });
      return labels;
    }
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

  // Reads the saved game's files from IndexedDB and hands them to then ([] when there are none); where the browser
  // refuses storage, there are none, /data stays in memory and the page says so.
  function openStorage(then) {
    // The reason, in the browser's words, is for the console and the test hook; the player reads what it means.
    var refused = function (reason, unreadable) {
      storage.persistent = false;
      storage.refusal = reason;
      console.warn('corvalen: ' + reason);
      page.notice(unreadable
        ? 'Your saved game could not be read from this browser\'s storage: you can play, but nothing will be ' +
          'saved. Reload the page to try again.'
        : 'This browser window cannot keep your progress, so nothing will be saved as you play. Open the game ' +
          'in an ordinary (not private) window, or let this site store data.');
      then([]);
    };
    var request;
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        refused('this window offers no IndexedDB storage');
        return;
      }
      request = indexedDB.open('corvalen', 2);
    } catch (error) {
      refused(describe(error));
      return;
    }
    // Version 1 kept the files alone; their times come with the next copy of each.
    request.onupgradeneeded = function () {
      var db = request.result;
      ['files', 'times'].forEach(function (name) {
        if (!db.objectStoreNames.contains(name)) {
          db.createObjectStore(name);
        }
      });
    };
    request.onerror = function () { refused('the browser refused its storage: ' + describe(request.error)); };
    request.onsuccess = function () {
      var db = request.result;
      var files;
      var names;
      var times;
      var timeNames;
      try {
        var transaction = db.transaction(['files', 'times'], 'readonly');
        var store = transaction.objectStore('files');
        files = store.getAll();
        names = store.getAllKeys();
        times = transaction.objectStore('times').getAll();
        timeNames = transaction.objectStore('times').getAllKeys();
      } catch (error) {
        refused(describe(error));
        return;
      }
      // The last request of the transaction answers last.
      timeNames.onsuccess = function () {
        var written = new Map();
        timeNames.result.forEach(function (name, i) { written.set(name, times.result[i]); });
        var read = names.result.map(function (name, i) {
          return { name: name, bytes: new Uint8Array(files.result[i]), time: written.get(name) };
        });
        storage.db = db;
        storage.persistent = true;
        if (navigator.storage && typeof navigator.storage.persist === 'function') {
          navigator.storage.persist().catch(function () {});  // asks not to be cleared under storage pressure
        }
        then(read);
      };
      // Each request's error reaches the transaction; the first one says why.
      var unread = false;
      transaction.onerror = function (event) {
        if (!unread) {
          unread = true;
          refused('the saved game could not be read: ' + describe(event.target.error), true);
        }
      };
    };
  }

  // The tab is claimed and the saved game read at once, while the module downloads and compiles; its files land in
  // /data just before main runs. A second tab never gets them, and its game never starts.
  var saved = new Promise(function (resolve) {
    claimTab(function (held) {
      if (!held) {
        page.fail('Corvalen is already open in another tab of this browser. Play it there, or close that tab and ' +
                  'reload this one.');
        window.corvalen.state = 'refused';
        return;
      }
      openStorage(resolve);
    });
  });
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('corvalen-start');
    FS.mkdir('/data');
    saved.then(function (read) {
      read.forEach(function (entry) {
        var file = '/data/' + entry.name;
        FS.writeFile(file, entry.bytes);
        if (typeof entry.time === 'number') {
          FS.utime(file, entry.time, entry.time);
        }
        storage.copied.set(entry.name, entry.bytes);
      });
      removeRunDependency('corvalen-start');
    });
  });

  // What stopped it is for the console; the player learns what to do.
  Module.onAbort = function (what) {
    console.error('corvalen: the game stopped: ' + what);
    page.fail('The game stopped because of an error. Reload the page; the game is kept up to its last save.');
  };

  window.addEventListener('pagehide', function () {
    if (window.corvalen.state === 'playing' && Module._corvalen_web_page_hide) {
      Module._corvalen_web_page_hide();
    }
  });
})();
