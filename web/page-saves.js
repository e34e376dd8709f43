// Put before the page's module code, after page-start.js: the page's half of the settings window's export and import.
// The game hands over the save file's bytes to offer as a download, and asks for a file picker, whose chosen file
// is read here and handed back (src/app/web/WebSaveTransfer.cpp reads it, checks it and imports it).
(function () {
  'use strict';

  function describe(error) {
    if (error && error.name && error.message) {
      return error.name + ': ' + error.message;
    }
    return String(error);
  }

  var abandon = null;

  var saves = {
    // The file the picker gave, while the game reads it: its name, its bytes, or why it could not be read.
    chosen: null,

    // Offers the bytes as a download of that name; returns '' once the browser has it, or why it refused.
    offer: function (name, bytes) {
      try {
        var url = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
        var link = document.createElement('a');
        link.href = url;
        link.download = name;
        link.hidden = true;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // Some browsers fetch the address only after this task: it is let go well after, not at once.
        setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
        return '';
      } catch (error) {
        return describe(error);
      }
    },

    // Opens a picker of JSON files; returns '' once it is open, or why it could not be. Its answer comes later: the
    // first limit + 1 bytes of the file (a longer one is no save, which the game tells from its size), or none.
    pick: function (limit) {
      if (abandon) {
        abandon();
      }
      var input = document.createElement('input');
      var answered = false;
      // The game has answered a picker still waiting (closed without a word) as one that chose nothing.
      abandon = function () {
        answered = true;
        input.remove();
      };
      var answer = function (chosen) {
        if (answered) {
          return;
        }
        answered = true;
        abandon = null;
        input.remove();
        if (!chosen) {
          Module._corvalen_web_save_not_chosen();
          return;
        }
        saves.chosen = chosen;
        try {
          Module._corvalen_web_save_chosen(chosen.bytes ? chosen.bytes.length : -1);
        } finally {
          saves.chosen = null;
        }
      };
      try {
        input.type = 'file';
        input.accept = '.json,application/json';
        input.hidden = true;
        input.addEventListener('change', function () {
          var file = input.files && input.files[0];
          if (!file) {
            answer(null);
            return;
          }
          file.slice(0, limit + 1).arrayBuffer().then(function (buffer) {
            answer({ name: file.name, bytes: new Uint8Array(buffer), reason: '' });
          }, function (error) {
            answer({ name: file.name, bytes: null, reason: describe(error) });
          });
        });
        // Browsers that report a closed picker say so here; the game answers the others at its next import.
        input.addEventListener('cancel', function () { answer(null); });
        document.body.appendChild(input);
        input.click();
        return '';
      } catch (error) {
        abandon = null;
        input.remove();
        return describe(error);
      }
    }
  };

  Module.corvalenSaves = saves;
})();
