// Browser glue that runs before the game's module starts: the page's query
// becomes the game's command line, the player's data folder is an IndexedDB
// file system that is loaded before main() and written back after each save,
// and the page keeps the browser from scrolling, zooming or opening menus.
// Once the game shows its first frame the page registers its service worker
// (offline play) and takes the browser's back as the game's Escape; the
// first touch lets sound start.

// Where the player's data lives in the module's file system; the game is
// started with this as its data folder.
var kTapcrawlPersistRoot = '/persist';

Module['arguments'] = Module['arguments'] || [];
Module['arguments'].push('--data-dir', kTapcrawlPersistRoot + '/tapcrawl');
// ?watch=<run id> (a shared run's link) opens the game watching that ranked
// run, fetched from the page's server; leaving the watch goes to the menu.
(function () {
  var watch = new URLSearchParams(window.location.search).get('watch');
  if (watch === null) return;
  if (/^[A-Za-z0-9_-]{1,64}$/.test(watch)) Module['arguments'].push('--watch-run', watch);
  else console.log('tapcrawl: ignoring a run id to watch that is not one: ' + watch);
})();
// The game talks to a tapcrawl-server named by ?server=URL, else to the
// page's own origin when that is a tapcrawl-server (it answers /healthz),
// else it plays offline. The question is asked at once, while the module
// downloads and compiles, and main() waits for the answer; a network that
// has not answered in a few seconds counts as none.
var kTapcrawlHealthWaitMs = 3000;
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
  var health = Promise.race([
    fetch(window.location.origin + '/healthz', { cache: 'no-store' })
      .then(function (response) { return response.ok ? response.json() : null; })
      .catch(function () { return null; }),
    new Promise(function (resolve) { setTimeout(function () { resolve(null); }, kTapcrawlHealthWaitMs); }),
  ]);
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    addRunDependency('tapcrawl-server');
    health.then(function (answer) {
      if (answer && answer.status === 'ok') Module['arguments'].push('--server', window.location.origin);
      removeRunDependency('tapcrawl-server');
    });
  });
})();

// The time of each screen's first drawn frame, in ms since the page started.
Module['tapcrawlFrames'] = {};
Module['tapcrawlFirstFrame'] = function (scene) {
  var first = Object.keys(Module['tapcrawlFrames']).length === 0;
  if (!(scene in Module['tapcrawlFrames'])) Module['tapcrawlFrames'][scene] = performance.now();
  if (first) {
    tapcrawlRegisterWorker();
    tapcrawlTrapBack();
  }
};

// The service worker (sw.js beside the page) keeps this build for offline
// play. It is registered after the first frame so that its downloads never
// compete with the game's start; a browser checks sw.js for a new build on
// every launch, past any HTTP cache.
function tapcrawlRegisterWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  Module['tapcrawlWorker'] = navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' })
    .catch(function (error) { console.log('tapcrawl: the page will not play offline: ' + error); });
}

// The browser's back (a phone's back gesture or button) is the game's
// Escape: the page keeps one history entry of its own on top, and going back
// from it becomes an Escape for the game and the entry comes back. When the
// game quits, the entry goes and the page leaves as back would.
var tapcrawlLeaving = false;
function tapcrawlTrapBack() {
  // A reload keeps the page on its own entry already.
  if (!(history.state && history.state.tapcrawl === 'back')) history.pushState({ tapcrawl: 'back' }, '');
  window.addEventListener('popstate', function () {
    if (tapcrawlLeaving) {
      history.back();
      return;
    }
    history.pushState({ tapcrawl: 'back' }, '');
    Module['ccall']('tapcrawl_back', null, [], []);
  });
}
Module['tapcrawlLeave'] = function () {
  if (tapcrawlLeaving) return;
  tapcrawlLeaving = true;
  history.back();
};

Module['print'] = function (text) { console.log(text); };
Module['printErr'] = function (text) { console.log(text); };
Module['setStatus'] = function (text) {
  var match = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
  var bar = document.getElementById('progress');
  if (bar && match) bar.style.width = (100 * match[1] / match[2]) + '%';
};

// The saved data is read from IndexedDB while the module still downloads and
// compiles (preInit runs as soon as the script has set up its file system),
// not after it.
Module['preInit'] = Module['preInit'] || [];
Module['preInit'].push(function () {
  FS.mkdir(kTapcrawlPersistRoot);
  FS.mount(IDBFS, {}, kTapcrawlPersistRoot);
  addRunDependency('tapcrawl-persist');
  FS.syncfs(true, function (error) {
    if (error) console.log('tapcrawl: could not load saved data: ' + error);
    removeRunDependency('tapcrawl-persist');
  });
});

// With a status handler the module starts main() two timer turns after the
// last thing it waits for. Once the files are unpacked (the last step before
// main() that runs on its own) the handler goes when the wait ends, so
// main() starts at once.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  Module['monitorRunDependencies'] = function (left) {
    if (left === 0) delete Module['setStatus'];
  };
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

// Leaving the page writes the data folder once more (hiding it pauses the
// game, which saves by itself).
window.addEventListener('pagehide', function () { Module['tapcrawlPersist'](); });

// Sound may start only after the player has touched the page. SDL resumes
// its audio on touchstart, which browsers do not count as a gesture that
// may start sound; the end of a tap, a click or a key does. A page hidden
// with its sound running stops it, and showing the page starts it again.
['touchend', 'pointerup', 'mouseup', 'keydown', 'click'].forEach(function (type) {
  document.addEventListener(type, function () {
    var context = Module['SDL2'] && Module['SDL2']['audioContext'];
    if (context && context.state === 'suspended' && document.visibilityState === 'visible') context.resume();
  }, true);
});

// SDL sizes its drawing to the canvas when the window is resized. The canvas
// also changes size without that (the safe-area insets change as a phone
// turns or a browser bar shows), so every change of the canvas's box is
// announced as a resize.
if (typeof ResizeObserver === 'function') {
  var tapcrawlCanvasSize = '';
  new ResizeObserver(function (entries) {
    var box = entries[entries.length - 1].contentRect;
    var size = box.width + 'x' + box.height;
    if (size === tapcrawlCanvasSize) return;
    var first = tapcrawlCanvasSize === '';
    tapcrawlCanvasSize = size;
    if (!first) window.dispatchEvent(new Event('resize'));
  }).observe(Module['canvas']);
}

// No page scrolling, pinch zoom, double-tap zoom or long-press menu.
document.addEventListener('touchmove', function (event) { event.preventDefault(); }, { passive: false });
document.addEventListener('gesturestart', function (event) { event.preventDefault(); });
document.addEventListener('contextmenu', function (event) { event.preventDefault(); });

// Typing on a phone. The game is drawn on one canvas, and a phone opens its
// on-screen keyboard only for a focused text element, and only when the
// focus happens inside the handler of the tap itself. So the page keeps one
// hidden <input> (transparent, not display:none, so it can take focus) and
// the game tells it after every frame where its input fields are, which has
// focus, its kind and its text (tapcrawlTextFields).
// - A tap that ends inside a field's rectangle focuses the hidden input right
//   in the touchend (or mouseup) handler: the game focuses its own field when
//   it handles that same tap in the next frame, but by then the gesture is
//   over and the keyboard would stay closed. The input is placed over the
//   field, so the browser has nothing to scroll into view.
// - When the game focuses a field by itself (the dialog opens, Enter moves on
//   to the password) the input follows it; when the game's field loses focus
//   the input is blurred, which closes the keyboard.
// - What is typed into the input goes to the game as edits: how many
//   characters were erased at the end and what was typed (the input holds the
//   field's text, so a phone's Backspace on it erases, and a keyboard that
//   composes a syllable replaces its last character as it goes). Enter is the
//   game's Return. The input's key events never reach the game's own keyboard
//   handling, so nothing is typed twice; Escape still does.
// - The input losing focus by itself (the keyboard's own close key) ends
//   editing in the game.
(function () {
  var fields = [];
  var input = null;
  var sent = '';          // the input's text as the game has been told it
  var blurring = false;   // our own blur, not the player's
  var pendingTap = 0;     // frames to wait for the game to take a tapped field
  var current = '';       // which field the input stands for: its rectangle
  var composing = false;  // a keyboard is composing a character (a Korean syllable)

  function make() {
    input = document.createElement('input');
    input.id = 'tapcrawl-text';
    input.setAttribute('autocomplete', 'off');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('spellcheck', 'false');
    input.setAttribute('aria-hidden', 'true');
    input.tabIndex = -1;
    // 16px text keeps phones from zooming in on focus; pointer-events none
    // leaves every touch to the canvas under it.
    input.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;margin:0;padding:0;border:0;' +
      'opacity:0;background:transparent;color:transparent;caret-color:transparent;outline:none;' +
      'font-size:16px;pointer-events:none;z-index:1;';
    input.addEventListener('input', onInput);
    input.addEventListener('compositionstart', function () { composing = true; });
    input.addEventListener('compositionend', function () { composing = false; });
    input.addEventListener('keydown', onKey);
    input.addEventListener('keyup', onKey);
    input.addEventListener('keypress', onKey);
    input.addEventListener('blur', function () {
      if (!blurring) Module['ccall']('tapcrawl_text_end', null, [], []);
    });
    document.body.appendChild(input);
  }

  function focusedField() {
    for (var i = 0; i < fields.length; ++i) if (fields[i].focused) return fields[i];
    return null;
  }

  function isFocused() { return input !== null && document.activeElement === input; }

  function setText(text) {
    input.value = text;
    sent = text;
  }

  // Over the field's rectangle, with the field's kind and text.
  function place(field) {
    if (!input) make();
    var box = Module['canvas'].getBoundingClientRect();
    input.style.left = (box.left + field.rect[0] * box.width) + 'px';
    input.style.top = (box.top + field.rect[1] * box.height) + 'px';
    input.style.width = Math.max(1, field.rect[2] * box.width) + 'px';
    input.style.height = Math.max(1, field.rect[3] * box.height) + 'px';
    var type = field.password ? 'password' : 'text';
    if (input.type !== type) input.type = type;
    input.setAttribute('enterkeyhint', field.password ? 'go' : 'next');
  }

  // The input takes the field's text when it starts standing for it.
  function focusOn(field) {
    place(field);
    var key = JSON.stringify(field.rect);
    if (!isFocused() || key !== current) setText(field.text);
    current = key;
    if (!isFocused()) {
      composing = false;
      input.focus({ preventScroll: true });
    }
  }

  function onInput() {
    var before = Array.from(sent);
    var after = Array.from(input.value);
    var same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) ++same;
    var typed = after.slice(same).join('');
    sent = input.value;
    Module['ccall']('tapcrawl_text_edit', null, ['number', 'string'], [before.length - same, typed]);
  }

  function onKey(event) {
    if (event.key === 'Escape') return;
    event.stopPropagation();
    if (event.type === 'keydown' && event.key === 'Enter' && !event.isComposing) {
      event.preventDefault();
      Module['ccall']('tapcrawl_text_submit', null, [], []);
    }
  }

  function fieldAt(clientX, clientY) {
    var box = Module['canvas'].getBoundingClientRect();
    var x = (clientX - box.left) / box.width;
    var y = (clientY - box.top) / box.height;
    for (var i = 0; i < fields.length; ++i) {
      var r = fields[i].rect;
      if (x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3]) return fields[i];
    }
    return null;
  }

  function onTapEnd(x, y) {
    var field = fieldAt(x, y);
    if (!field) return;
    focusOn(field);
    pendingTap = 3;
  }

  Module['tapcrawlTextFields'] = function (state) {
    Module['tapcrawlTextState'] = state;
    fields = state.fields;
    var field = focusedField();
    if (field) {
      pendingTap = 0;
      focusOn(field);
      // Once the game has every edit its field is the truth: it may have cut
      // what was typed to its limit. A composition in progress is left alone.
      if (state.settled && !composing && input.value !== field.text) setText(field.text);
    } else if (isFocused()) {
      // A tapped field gets a few frames to take the focus before the input gives up.
      if (pendingTap > 0) { --pendingTap; return; }
      blurring = true;
      input.blur();
      blurring = false;
    }
  };

  Module['canvas'].addEventListener('touchend', function (event) {
    for (var i = 0; i < event.changedTouches.length; ++i) {
      onTapEnd(event.changedTouches[i].clientX, event.changedTouches[i].clientY);
    }
  });
  Module['canvas'].addEventListener('mouseup', function (event) { onTapEnd(event.clientX, event.clientY); });
  // A phone may still scroll the page to show the focused input; the game
  // owns the whole screen, so the page goes back at once.
  window.addEventListener('scroll', function () { if (window.scrollX || window.scrollY) window.scrollTo(0, 0); });
})();
