// Put before the node module's own code: the game reads its environment (CORVALEN_DATA_DIR, XDG_DATA_HOME, HOME,
// LANG, ...) as the desktop program does, so the process's environment replaces the browser-like one emscripten makes.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  for (var name in process.env) {
    ENV[name] = process.env[name];
  }
});
