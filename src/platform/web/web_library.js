// The page's side of the web host: what the game asks of the browser, and the browser's events
// handed to the game. Names are quoted where the closure compiler must leave them alone.
mergeInto(LibraryManager.library, {
  $hiveWeb: {
    canvas: null,
    field: null,
    fieldSpot: null,
    pointerId: null,
    syncing: false,
    syncAgain: false,
    wakeLock: null,
    wantAwake: false,
    // Sound contexts that the page suspended when it was hidden, to resume when it is shown.
    silenced: [],
  },

  // Pointer events on the canvas: the first finger down (or the mouse) is the pointer until it is
  // lifted; other fingers meanwhile are ignored.
  hive_web_install__deps: ['$hiveWeb', '$AL', '$hiveShowTextBox'],
  hive_web_install: function() {
    var canvas = document.getElementById('canvas');
    hiveWeb.canvas = canvas;
    function at(kind, e) {
      var box = canvas.getBoundingClientRect();
      _hive_web_pointer(kind, e.clientX - box.left, e.clientY - box.top);
    }
    canvas.addEventListener('pointerdown', function(e) {
      if (hiveWeb.pointerId !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      hiveWeb.pointerId = e.pointerId;
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      at(0, e);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', function(e) {
      if (hiveWeb.pointerId === null || e.pointerId === hiveWeb.pointerId || e.pointerType === 'mouse') at(1, e);
    });
    function lift(e) {
      if (e.pointerId !== hiveWeb.pointerId) return;
      hiveWeb.pointerId = null;
      at(2, e);
      var spot = hiveWeb.fieldSpot, box = canvas.getBoundingClientRect();
      var x = e.clientX - box.left, y = e.clientY - box.top;
      if (e.type === 'pointerup' && spot && x >= spot[0] && x <= spot[0] + spot[2] && y >= spot[1] &&
          y <= spot[1] + spot[3]) {
        hiveShowTextBox();
      }
    }
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    // Browsers start sound only from a gesture: the first lift of a finger or a button starts it.
    function resume() {
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
      }
    }
    ['pointerup', 'touchend', 'keydown'].forEach(function(name) { document.addEventListener(name, resume, true); });
    canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // A hidden page pauses the game and silences it; shown again, it plays on the sound it had.
    document.addEventListener('visibilitychange', function() {
      var hidden = document.visibilityState === 'hidden';
      _hive_web_presence(hidden ? 1 : 0);
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (!ctx) continue;
        if (hidden && ctx.state === 'running') {
          ctx.suspend();
          hiveWeb.silenced.push(ctx);
        }
      }
      if (!hidden) {
        hiveWeb.silenced.forEach(function(ctx) { ctx.resume(); });
        hiveWeb.silenced = [];
        if (hiveWeb.wantAwake) _hive_web_keep_awake(1);
      }
    });
    // While the page asks for the phone to be turned upright (its CSS shows the note), the game waits.
    var turn = document.getElementById('turn');
    function upright() { _hive_web_wait(turn && getComputedStyle(turn).display !== 'none' ? 1 : 0); }
    window.addEventListener('resize', upright);
    upright();
    window.addEventListener('keydown', function(e) {
      if (e.target === hiveWeb.field) return;
      if (e.key === 'Backspace' || e.key === 'Enter' || e.key === 'Escape') e.preventDefault();
      _hive_web_key(e.key === 'Backspace' ? 1 : e.key === 'Enter' ? 2 : e.key === 'Escape' ? 3 : 0, 1);
    });
    window.addEventListener('keyup', function(e) {
      if (e.target === hiveWeb.field) return;
      _hive_web_key(e.key === 'Backspace' ? 1 : e.key === 'Enter' ? 2 : e.key === 'Escape' ? 3 : 0, 0);
    });
  },

  // Sets the canvas's backing store to its shown size times the pixel ratio (at most `cap`) and
  // tells the size in pixels and the ratio used.
  hive_web_fit_canvas__deps: ['$hiveWeb'],
  hive_web_fit_canvas: function(cap, width, height, ratio) {
    var canvas = hiveWeb.canvas;
    var r = Math.min(window.devicePixelRatio || 1, cap);
    var box = canvas.getBoundingClientRect();
    var w = Math.max(1, Math.round(box.width * r)), h = Math.max(1, Math.round(box.height * r));
    if (canvas.width !== w) canvas.width = w;
    if (canvas.height !== h) canvas.height = h;
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    HEAPF64[ratio >> 3] = w / Math.max(1, box.width);
  },

  // Whether WebGL draws in software here (SwiftShader, llvmpipe), as the page found when it checked
  // for WebGL 2, or else asked of a context of its own before the game's is made, since multisampling
  // is chosen once, with the context.
  hive_web_software_renderer: function() {
    if (typeof Module['hiveSoftware'] === 'boolean') return Module['hiveSoftware'] ? 1 : 0;
    var gl = document.createElement('canvas').getContext('webgl2');
    if (!gl) return 0;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    var name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
    var lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return /swiftshader|llvmpipe|software|softpipe/i.test(name) ? 1 : 0;
  },

  hive_web_vibrate: function(ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
  },

  hive_web_open_link: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },

  // One history entry for each screen the game has open, so that the browser's back gesture closes the
  // top one: a back the player takes goes to the game as Escape, which closes it; screens the game
  // closes itself take their entries back, and that step back is not a player's.
  $hiveBack: {depth: 0, ignored: 0, listening: false},
  hive_web_back_steps__deps: ['$hiveBack'],
  hive_web_back_steps: function(screens) {
    if (typeof history === 'undefined') return;
    if (!hiveBack.listening) {
      hiveBack.listening = true;
      window.addEventListener('popstate', function() {
        if (hiveBack.ignored > 0) {
          hiveBack.ignored--;
          return;
        }
        hiveBack.depth = Math.max(0, hiveBack.depth - 1);
        _hive_web_key(3, 1);
        _hive_web_key(3, 0);
      });
    }
    while (hiveBack.depth < screens) {
      history.pushState({'stackhiveScreen': ++hiveBack.depth}, '');
    }
    if (hiveBack.depth > screens) {
      var back = hiveBack.depth - screens;
      hiveBack.depth = screens;
      hiveBack.ignored++;
      history.go(-back);
    }
  },

  // The screen stays on while the game asks for it, where the browser has a wake lock; the lock is
  // lost whenever the page is hidden and taken again when it is shown.
  hive_web_keep_awake__deps: ['$hiveWeb'],
  hive_web_keep_awake: function(on) {
    hiveWeb.wantAwake = !!on;
    if (!on) {
      if (hiveWeb.wakeLock) hiveWeb.wakeLock.release();
      hiveWeb.wakeLock = null;
      return;
    }
    if (!navigator['wakeLock'] || hiveWeb.wakeLock || document.visibilityState !== 'visible') return;
    navigator['wakeLock']['request']('screen').then(function(lock) {
      hiveWeb.wakeLock = lock;
      lock.addEventListener('release', function() { if (hiveWeb.wakeLock === lock) hiveWeb.wakeLock = null; });
    }, function() {});
  },

  // Writes the data folder back to IndexedDB; a change made while a write is on its way is written
  // by another one after it.
  hive_web_persist__deps: ['$hiveWeb', '$FS'],
  hive_web_persist: function() {
    if (hiveWeb.syncing) {
      hiveWeb.syncAgain = true;
      return;
    }
    hiveWeb.syncing = true;
    FS.syncfs(false, function(error) {
      hiveWeb.syncing = false;
      if (error) err('stackhive: the saved data could not be written to the browser: ' + error);
      if (hiveWeb.syncAgain) {
        hiveWeb.syncAgain = false;
        _hive_web_persist();
      }
    });
  },

  // A real text box over the game's focused field, so that a phone shows its keyboard; what is
  // typed in it goes to the field as text and Backspace, and Return ends the edit. `state` is 0 for
  // no field, 1 for a field that is not focused (a tap lifted inside it opens the box at once, while
  // the browser still counts the tap as the player's) and 2 for the focused one. Coordinates are CSS
  // pixels from the canvas's top left.
  $hiveTextBox__deps: ['$hiveWeb', 'malloc', 'free'],
  $hiveTextBox: function() {
    if (hiveWeb.field) return hiveWeb.field;
    var field = hiveWeb.field = document.createElement('input');
    field.type = 'text';
    field.setAttribute('autocomplete', 'off');
    field.setAttribute('autocapitalize', 'words');
    field.setAttribute('enterkeyhint', 'done');
    field.setAttribute('aria-label', 'Name');
    field.className = 'hive-text';
    field.style.display = 'none';
    // The box holds one invisible character, so that an erase with nothing typed still arrives.
    var sentinel = '\u200b';
    field.value = sentinel;
    field.addEventListener('input', function() {
      var v = field.value;
      if (v.indexOf(sentinel) !== 0) {
        _hive_web_key(1, 1);
        _hive_web_key(1, 0);
        v = v.replace(sentinel, '');
      } else {
        v = v.substring(sentinel.length);
      }
      if (v.length) {
        var bytes = lengthBytesUTF8(v) + 1, ptr = _malloc(bytes);
        stringToUTF8(v, ptr, bytes);
        _hive_web_text(ptr);
        _free(ptr);
      }
      field.value = sentinel;
    });
    field.addEventListener('keydown', function(e) {
      if (e.key !== 'Enter') return;
      e.preventDefault();
      _hive_web_key(2, 1);
      _hive_web_key(2, 0);
    });
    document.body.appendChild(field);
    return field;
  },

  $hiveShowTextBox__deps: ['$hiveWeb', '$hiveTextBox'],
  $hiveShowTextBox: function() {
    var field = hiveTextBox(), spot = hiveWeb.fieldSpot, box = hiveWeb.canvas.getBoundingClientRect();
    field.style.left = (box.left + spot[0]) + 'px';
    field.style.top = (box.top + spot[1]) + 'px';
    field.style.width = spot[2] + 'px';
    field.style.height = spot[3] + 'px';
    if (field.style.display === 'block') return;
    field.style.display = 'block';
    field.value = '\u200b';
    field.focus();
    field.setSelectionRange(1, 1);
  },

  hive_web_text_box__deps: ['$hiveWeb', '$hiveShowTextBox'],
  hive_web_text_box: function(state, x, y, width, height) {
    hiveWeb.fieldSpot = state ? [x, y, width, height] : null;
    if (state === 2) {
      hiveShowTextBox();
    } else if (hiveWeb.field && hiveWeb.field.style.display !== 'none') {
      hiveWeb.field.style.display = 'none';
      hiveWeb.field.blur();
    }
  },

  // SHA-256 in the browser through the vendored npm package, and under node through its crypto module;
  // both answer at once, as the save file needs.
  hive_web_sha256_hex: function(data, length, out) {
    var bytes = HEAPU8.subarray(data, data + length);
#if ENVIRONMENT_MAY_BE_NODE
    var hex = require('crypto')['createHash']('sha256')['update'](bytes)['digest']('hex');
#else
    var hex = globalThis['sha256'](bytes);
#endif
    stringToUTF8(hex, out, 65);
  },

  // What the page reads of the frames: when the first picture was drawn, what a frame costs the
  // processor (milliseconds, smoothed) and how long the game has played (seconds of its real time).
  // The page's "Loading…" goes once the first picture is on the canvas.
  hive_web_frame_report: function(drawn, milliseconds, gameSeconds) {
    if (drawn && !Module['firstFrameAt']) {
      Module['firstFrameAt'] = performance.now();
      Module['hiveRunning'] = true;
      var status = document.getElementById('status');
      if (status) status.remove();
    }
    Module['frameMilliseconds'] = milliseconds;
    Module['gameSeconds'] = gameSeconds;
  },

  // The game could not start: the page says why, and what to try, in place of the game.
  hive_web_fail: function(reason) {
    var text = UTF8ToString(reason);
    if (Module['hiveFail']) Module['hiveFail'](text.charAt(0).toUpperCase() + text.slice(1) + '.');
  },

  // A script's frames as the page timed them (milliseconds: the processor's median and 90th
  // percentile, and the median with the wait for WebGL to finish), and how the script ended.
  hive_web_script_report: function(frames, cpuMedian, cpuNinetieth, finishedMedian, status) {
    Module['scriptFrames'] = {'frames': frames, 'cpuMedian': cpuMedian, 'cpuNinetieth': cpuNinetieth,
                              'finishedMedian': finishedMedian, 'status': status};
  },

  // The folder this script was loaded from (node), or the root of the page's file system.
  hive_web_script_folder: function(out, size) {
    var folder = (typeof __dirname === 'string') ? __dirname : '/';
    stringToUTF8(folder, out, size);
  },
});
