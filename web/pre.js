// Browser glue that runs before the game's module starts: the page's query
// becomes the game's command line, the player's data folder is an IndexedDB
// file system that is loaded before main() and written back after each save,
// and the page keeps the browser from scrolling, zooming or opening menus.

// Where the player's data lives in the module's file system; the game is
// started with this as its data folder.
var kTapcrawlPersistRoot = '/persist';

Module['arguments'] = Module['arguments'] || [];
Module['arguments'].push('--data-dir', kTapcrawlPersistRoot + '/tapcrawl');
// The game talks to a tapcrawl-server named by ?server=URL, else to the
// page's own origin when that is a tapcrawl-server (it answers /healthz),
// else it plays offline.
(function () {
  var params = new URLSearchParams(window.location.search);
  var server = params.get('server');
  if (server) {
    var url;
    try { url = new URL(server, window.location.href); } catch (e) { url = null; }
    if (url && (url.protocol === 'http:' || url.protocol === 'https:')) {
      Module['arguments'].push('--server', url.origin + url.pathname.replace(/\/+$/, ''));
    } else {
      console.log('tapcrawl: ignoring server address that is not http(s): ' + server);
    }
    return;
  }
  if (window.location.protocol !== 'http:' && window.location.protocol !== 'https:') return;
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('tapcrawl-server');
    fetch(window.location.origin + '/healthz', { cache: 'no-store' })
      .then(function (response) { return response.ok ? response.json() : null; })
      .catch(function () { return null; })
      .then(function (health) {
        if (health && health.status === 'ok') Module['arguments'].push('--server', window.location.origin);
        removeRunDependency('tapcrawl-server');
      });
  });
})();

// The time of each screen's first drawn frame, in ms since the page started.
Module['tapcrawlFrames'] = {};
Module['tapcrawlFirstFrame'] = function (scene) {
  if (!(scene in Module['tapcrawlFrames'])) Module['tapcrawlFrames'][scene] = performance.now();
};

Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.log(text); };
Module['setStatus'] = function (text) {
  var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  var bar = document.getElementById('progress');
  if (bar && match) bar.style.width = (100 * match[1] / match[2]) + '%';
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir(kTapcrawlPersistRoot);
  FS.mount(IDBFS, {}, kTapcrawlPersistRoot);
  addRunDependency('tapcrawl-persist');
  FS.syncfs(true, function (error) {
    if (error) console.log('tapcrawl: could not load saved data: ' + error);
    removeRunDependency('tapcrawl-persist');
  });
});

// Writes the data folder back to IndexedDB. Calls that arrive while a write
// runs are folded into one more write after it, so the last save always lands.
Module['tapcrawlPersist'] = (function () {
  var running = false;
  var pending = false;
  function run() {
    running = true;
    pending = false;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.log('tapcrawl: could not save data: ' + error);
      else Module['tapcrawlPersisted'] = (Module['tapcrawlPersisted'] || 0) + 1;
      if (pending) run();
    });
  }
  return function () {
    if (running) pending = true;
    else run();
  };
})();

Module['onRuntimeInitialized'] = function () {
  var loading = document.getElementById('loading');
  if (loading) loading.remove();
};

// Leaving or hiding the page writes the data folder once more.
window.addEventListener('pagehide', function () { Module['tapcrawlPersist'](); });
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module['tapcrawlPersist']();
});

// No page scrolling, pinch zoom, double-tap zoom or long-press menu.
document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
document.addEventListener('contextmenu', function (event) { event.preventDefault(); });
