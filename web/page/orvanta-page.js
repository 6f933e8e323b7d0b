// SPDX-License-Identifier: MIT
// The page around the game: the command line from the address, the player's settings from the
// browser's storage, whole-factor scaling, fullscreen, the buttons, and the end of a game.
'use strict';

// The stored settings as the game reads its files, without the page (node's tests load this part).
const OrvantaSettings = (function () {
  // The game reads no larger settings file: a bigger stored text counts as none.
  const maxBytes = { keys: 1 << 20, music: 8 << 20 };

  function byteLength(text) {
    return text.length * 3 <= Math.min(maxBytes.keys, maxBytes.music) ? text.length : new TextEncoder().encode(text).length;
  }

  function usable(name, text) {
    return text !== null && text !== undefined && byteLength(text) <= maxBytes[name];
  }

  const blanks = ' \t\r\v\f';
  function trim(s) {
    let b = 0, e = s.length;
    while (b < e && blanks.includes(s[b])) ++b;
    while (e > b && blanks.includes(s[e - 1])) --e;
    return s.substring(b, e);
  }
  // Names match without regard to the case of A-Z only, as in the game.
  function fold(s) { return s.replace(/[A-Z]+/g, (m) => m.toLowerCase()); }

  function musicText(on, volume) {
    return '[Music]\nOn=' + (on ? 'yes' : 'no') + '\nVolume=' + volume + '\n';
  }

  // On= and Volume= of the first [Music] section, the first of each, read line by line: the work
  // grows with the text (a pattern over the whole text took seconds for many blank lines).
  function parseMusic(text) {
    const settings = { on: true, volume: 100 };
    if (!usable('music', text)) return settings;
    let section = null, seenMusic = false;
    const seen = {};
    for (const raw of text.split('\n')) {
      const line = trim(raw);
      if (line === '' || line[0] === ';') continue;
      if (line[0] === '[') {
        if (section === 'music') break;  // only the section's first appearance counts
        const close = line.indexOf(']');
        section = fold(trim(close < 0 ? line.substring(1) : line.substring(1, close)));
        if (section === 'music' && seenMusic) section = null;
        seenMusic = seenMusic || section === 'music';
        continue;
      }
      const eq = line.indexOf('=');
      if (section !== 'music' || eq < 0) continue;
      const name = fold(trim(line.substring(0, eq)));
      let value = trim(line.substring(eq + 1));
      if (value.length >= 2 && (value[0] === '"' || value[0] === "'") && value[value.length - 1] === value[0])
        value = value.substring(1, value.length - 1);
      if (seen[name] || value === '') continue;
      seen[name] = true;
      if (name === 'on') {
        const v = fold(value);
        if (['yes', 'on', '1', 'true'].includes(v)) settings.on = true;
        if (['no', 'off', '0', 'false'].includes(v)) settings.on = false;
      } else if (name === 'volume' && /^\+?[0-9]+$/.test(value) && Number(value) <= 100) {
        settings.volume = Number(value);
      }
    }
    return settings;
  }

  return { maxBytes, usable, musicText, parseMusic };
})();

if (typeof module === 'object' && module.exports) module.exports = OrvantaSettings;

if (typeof document !== 'undefined') (function () {
  const canvas = document.getElementById('canvas');
  const stage = document.getElementById('stage');
  const statusText = document.getElementById('status');
  const play = document.getElementById('play');
  const storageKeys = { keys: 'orvanta.keys.ini', music: 'orvanta.music.ini' };
  const touchSettingKey = 'orvanta.touch';
  const configFolder = '/home/web_user/.config/orvanta';
  // Where the game keeps its saves ($XDG_DATA_HOME/orvanta on the desktop, here under the
  // program's home).
  const saveFolder = '/home/web_user/.local/share/orvanta';
  const saveFiles = ['save.ini', 'autosave.ini'];

  // The address may choose the first screen, the music for this run, the reports on the console
  // (verbose) and, in the test build only (orvanta-build.js), the test clock; nothing else of the
  // command line is open to it.
  function commandLine() {
    const query = new URLSearchParams(window.location.search);
    const args = [];
    const screen = query.get('screen');
    if (screen && /^(intro|field|battle)$/.test(screen)) args.push('--screen', screen);
    const music = query.get('music');
    if (music && /^(on|off|[0-9]{1,3})$/.test(music)) args.push('--music', music);
    if (query.has('verbose')) args.push('--verbose');
    if (query.has('test') && window.orvantaBuild && window.orvantaBuild.testClock) args.push('--test-clock');
    return args;
  }

  function stored(name) {
    try {
      const text = window.localStorage.getItem(storageKeys[name]);
      return OrvantaSettings.usable(name, text) ? text : null;
    } catch (e) {
      return null;  // storage switched off: the defaults stand
    }
  }

  // The game's own options panel writes music.ini for good: kept in the browser's storage too, so
  // the next start reads it back.
  function keepGameSettings() {
    try {
      const text = FS.readFile(configFolder + '/music.ini', { encoding: 'utf8' });
      if (text !== stored('music')) window.localStorage.setItem(storageKeys.music, text);
    } catch (e) {
      // no file yet, the game not started, or storage switched off
    }
  }

  // The saves live in the browser's IndexedDB: the save folder is mounted from it and read back
  // before the game starts, and written back after every change the game makes there (a save is
  // written whole and renamed into place, so the rename is the moment it is complete).
  const saves = (function () {
    let mounted = false, syncing = false, again = false, settled = [];
    const inFolder = (path) => typeof path === 'string' && path.startsWith(saveFolder + '/');

    function persist() {
      if (!mounted) return;
      if (syncing) {
        again = true;
        return;
      }
      syncing = true;
      FS.syncfs(false, (error) => {
        syncing = false;
        if (error) console.warn('saves: the browser did not keep the save: ' + error);
        if (again) {
          again = false;
          persist();
        } else {
          for (const done of settled.splice(0)) done();
        }
      });
    }

    function mount() {
      FS.mkdirTree(saveFolder);
      try {
        FS.mount(IDBFS, {}, saveFolder);
      } catch (e) {
        console.warn('saves: kept only until the page closes: ' + e.message);
        return;
      }
      mounted = true;
      addRunDependency('orvanta-saves');
      FS.syncfs(true, (error) => {
        // Without the browser's storage (switched off, private windows of some browsers) the game
        // still saves, for as long as the page stays.
        if (error) console.warn('saves: the browser\'s storage cannot be read: ' + error);
        removeRunDependency('orvanta-saves');
      });
      for (const name of ['rename', 'unlink']) {
        const inner = FS[name];
        FS[name] = function (path, to) {
          const result = inner.apply(this, arguments);
          if (inFolder(name === 'rename' ? to : path)) persist();
          return result;
        };
      }
    }

    function exists() {
      return typeof FS !== 'undefined' && saveFiles.some((f) => FS.analyzePath(saveFolder + '/' + f).exists);
    }

    // Removes both saves, here and in the browser's storage.
    function remove() {
      for (const f of saveFiles) {
        try {
          FS.unlink(saveFolder + '/' + f);
        } catch (e) {
          // not there
        }
      }
    }

    // Resolves once everything written so far is in the browser's storage.
    function whenKept() {
      return new Promise((done) => (syncing ? settled.push(done) : done()));
    }

    return { mount, exists, remove, whenKept };
  })();

  let scale = 1;
  let pointer = null;  // the game's pointer picture: { rgba, width, height, hotX, hotY }

  // The game's pointer at the picture's scale, black see-through; the usual one without.
  function applyPointer() {
    if (!pointer) {
      canvas.style.cursor = '';
      return;
    }
    const source = document.createElement('canvas');
    source.width = pointer.width;
    source.height = pointer.height;
    source.getContext('2d').putImageData(new ImageData(pointer.rgba, pointer.width, pointer.height), 0, 0);
    const scaled = document.createElement('canvas');
    scaled.width = pointer.width * scale;
    scaled.height = pointer.height * scale;
    const context = scaled.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, scaled.width, scaled.height);
    canvas.style.cursor = `url(${scaled.toDataURL()}) ${pointer.hotX * scale} ${pointer.hotY * scale}, auto`;
  }

  // The largest whole factor of the screen's own pixels at which the picture fits, centred on
  // black: on a phone, whose page pixel is two or three of the screen's, that is far larger than
  // a whole factor of page pixels.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio, height = stage.clientHeight * ratio;
    const fitting = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    canvas.style.width = canvas.width * fitting / ratio + 'px';
    canvas.style.height = canvas.height * fitting / ratio + 'px';
    const pointerScale = Math.max(1, Math.round(fitting / ratio));
    if (pointerScale !== scale) {
      scale = pointerScale;
      applyPointer();
    }
  }

  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    print: (text) => console.log(text),
    // The game's messages on stderr are reports, not page errors.
    printErr: (text) => console.warn(text),
    preRun: [() => {
      // The player's settings become the files the game reads.
      FS.mkdirTree(configFolder);
      for (const name of ['keys', 'music']) {
        const text = stored(name);
        if (text !== null) FS.writeFile(configFolder + '/' + name + '.ini', text);
      }
      saves.mount();
    }],
    postRun: [() => {
      statusText.textContent = '';
      window.orvantaReady = true;
      pads.start();
    }],
    setStatus: (text) => { statusText.textContent = text; },
    orvantaFit: fit,
    orvantaPage: {
      fullscreen: (on) => {
        if (on && !document.fullscreenElement) play.requestFullscreen().catch((e) => console.warn('fullscreen: ' + e.message));
        if (!on && document.fullscreenElement) document.exitFullscreen();
      },
      cursor: (rgba, width, height, hotX, hotY) => {
        pointer = rgba ? { rgba, width, height, hotX, hotY } : null;
        applyPointer();
      },
      ended: () => {
        document.getElementById('ended').style.display = 'flex';
      },
      savesKept: saves.whenKept,
      touchHeld: () => touch.held(),
    },
  };

  // The on-screen controls, on touch screens or when the settings ask for them. Each finger holds
  // what lies under it: a button, or on the direction pad one direction or, between two, both; a
  // finger sliding onto another control moves there, and off every control lets go. A key is held
  // while any finger holds it, and the game gets its own keys, whatever the key settings say.
  const touch = (function () {
    const dpad = document.getElementById('dpad');
    const fingers = new Map();  // pointer id -> the keys it holds
    const held = new Map();     // key -> how many fingers hold it

    function setting() {
      try {
        return window.localStorage.getItem(touchSettingKey) || 'auto';
      } catch (e) {
        return 'auto';
      }
    }
    function show(on) {
      if (document.body.classList.contains('on-screen-controls') === on) return;
      document.body.classList.toggle('on-screen-controls', on);
      fit();
    }
    function touchScreen() {
      return navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;
    }
    function apply() {
      const chosen = setting();
      show(chosen === 'on' || (chosen === 'auto' && touchScreen()));
    }

    // The keys under a point: on the pad, by the angle from its middle (eight directions of 45
    // degrees, none near the middle); the arrows in the order a pad sends them.
    function keysAt(x, y) {
      const under = document.elementFromPoint(x, y);
      if (!under) return [];
      if (dpad.contains(under)) {
        const r = dpad.getBoundingClientRect();
        const dx = x - (r.left + r.width / 2), dy = y - (r.top + r.height / 2);
        if (Math.hypot(dx, dy) < r.width * 0.12) return [];
        const sector = ((Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) % 8) + 8) % 8;  // 0 right, 2 down
        return [[39], [40, 39], [40], [40, 37], [37], [37, 38], [38], [38, 39]][sector]
          .sort((a, b) => [40, 37, 38, 39].indexOf(a) - [40, 37, 38, 39].indexOf(b));
      }
      const button = under.closest('#buttons [data-key]');
      return button ? [Number(button.dataset.key)] : [];
    }

    function send(key, down) {
      const count = (held.get(key) || 0) + (down ? 1 : -1);
      if (count > 0) held.set(key, count);
      else held.delete(key);
      if ((count === 1 && down) || (count === 0 && !down)) {
        for (const lit of document.querySelectorAll(`.touch [data-key="${key}"]`)) lit.classList.toggle('lit', down);
        if (Module._orvanta_game_key) Module._orvanta_game_key(key, down ? 1 : 0, held.has(16) ? 1 : 0);
      }
    }

    function hold(id, keys) {
      const before = fingers.get(id) || [];
      for (const k of before) if (!keys.includes(k)) send(k, false);
      for (const k of keys) if (!before.includes(k)) send(k, true);
      fingers.set(id, keys);
    }
    function lift(id) {
      if (!fingers.has(id)) return;
      hold(id, []);
      fingers.delete(id);
    }

    for (const pane of document.querySelectorAll('.touch')) {
      pane.addEventListener('pointerdown', (e) => {
        // The canvas keeps the keyboard's focus; no mouse events are made up after a touch.
        e.preventDefault();
        hold(e.pointerId, keysAt(e.clientX, e.clientY));
      });
    }
    window.addEventListener('pointermove', (e) => {
      if (fingers.has(e.pointerId)) hold(e.pointerId, keysAt(e.clientX, e.clientY));
    });
    for (const name of ['pointerup', 'pointercancel']) window.addEventListener(name, (e) => lift(e.pointerId));
    // A page put away lets go of everything.
    function releaseAll() {
      for (const id of [...fingers.keys()]) lift(id);
    }
    window.addEventListener('blur', releaseAll);
    document.addEventListener('visibilitychange', () => document.hidden && releaseAll());
    // A touch screen first touched shows the controls, where the settings leave that open.
    window.addEventListener('pointerdown', (e) => {
      if (e.pointerType === 'touch' && setting() === 'auto') show(true);
    }, true);

    apply();
    return { setting, held: () => [...held.keys()] };
  })();

  // Game pads: the browser tells nothing of a pad until asked, so while one is plugged in the
  // page looks at them each frame the browser draws and passes on what changed, as the desktop's
  // pad events. The standard layout's buttons by the game's names for them (South, East, West,
  // North, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder, DPadUp,
  // DPadDown, DPadLeft, DPadRight); the left stick is axes 0 and 1.
  const pads = (function () {
    const layout = [0, 1, 2, 3, 8, 16, 9, 10, 11, 4, 5, 12, 13, 14, 15];
    const last = new Map();  // pad index -> { buttons, x, y } as last passed on
    let polling = false;

    const axis = (v) => Math.max(-32768, Math.min(32767, Math.round((Number(v) || 0) * 32767)));
    function poll() {
      if (!Module._orvanta_pad_button) return false;
      const seen = new Set();
      for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
        if (!pad || pad.connected === false) continue;
        seen.add(pad.index);
        const before = last.get(pad.index) || { buttons: [], x: 0, y: 0 };
        const now = {
          buttons: layout.map((i) => !!(pad.buttons[i] && pad.buttons[i].pressed)),
          x: axis(pad.axes[0]),
          y: axis(pad.axes[1]),
        };
        now.buttons.forEach((down, button) => {
          if (down !== !!before.buttons[button]) Module._orvanta_pad_button(pad.index, button, down ? 1 : 0);
        });
        if (now.x !== before.x || now.y !== before.y) Module._orvanta_pad_stick(pad.index, now.x, now.y);
        last.set(pad.index, now);
      }
      for (const index of [...last.keys()]) {
        if (seen.has(index)) continue;
        last.delete(index);
        Module._orvanta_pad_removed(index);
      }
      return seen.size > 0;
    }
    function frame() {
      polling = poll();
      if (polling) window.requestAnimationFrame(frame);
    }
    function start() {
      if (polling) return;
      polling = true;
      window.requestAnimationFrame(frame);
    }
    window.addEventListener('gamepadconnected', start);
    window.addEventListener('gamepaddisconnected', () => poll());
    return { start };
  })();

  // Browsers keep sound muted until the player first touches, clicks or types: the game's sound
  // starts then.
  function wakeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume().catch(() => {});
  }
  for (const name of ['pointerup', 'touchend', 'keydown', 'click']) window.addEventListener(name, wakeSound, true);

  // Offline play and installing: the service worker keeps this build's files. A newer build it
  // finds meanwhile is offered on the status line; taking it restarts the page on the new build.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    let restarting = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (restarting) window.location.reload();
    });
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('orvanta-sw.js').then((registration) => {
        const offer = () => {
          if (!registration.waiting || !navigator.serviceWorker.controller) return;
          const restart = document.createElement('button');
          restart.textContent = 'New version: restart';
          restart.addEventListener('click', () => {
            restarting = true;
            registration.waiting.postMessage('take-over');
          });
          statusText.replaceChildren(restart);
        };
        offer();
        registration.addEventListener('updatefound', () => {
          const worker = registration.installing;
          if (worker) worker.addEventListener('statechange', () => worker.state === 'installed' && offer());
        });
      }).catch((e) => console.warn('offline play: ' + e.message));
    });
  }

  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', () => { fit(); canvas.focus(); });
  canvas.addEventListener('mousedown', () => canvas.focus());
  window.addEventListener('load', () => { fit(); canvas.focus(); });

  function button(id, action) {
    document.getElementById(id).addEventListener('click', () => {
      action();
      canvas.focus();
    });
  }
  button('fullscreen', () => Module.orvantaPage.fullscreen(!document.fullscreenElement));
  button('screenshot', () => Module._orvanta_press_key && Module._orvanta_press_key(123));
  // F5 stays the browser's reload: the page's buttons save and load as F5 and F9 do on the desktop.
  button('save', () => Module._orvanta_press_key && Module._orvanta_press_key(116));
  button('load', () => Module._orvanta_press_key && Module._orvanta_press_key(120));
  button('close', () => Module._orvanta_close_window && Module._orvanta_close_window());
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  const box = document.getElementById('settings-box');
  const musicOn = document.getElementById('music-on');
  const volume = document.getElementById('music-volume');
  const volumeShown = document.getElementById('volume-shown');
  const keysText = document.getElementById('keys-text');
  const deleteSave = document.getElementById('delete-save');
  const touchSetting = document.getElementById('touch-setting');
  volume.addEventListener('input', () => { volumeShown.textContent = volume.value; });
  deleteSave.addEventListener('click', () => {
    if (!window.confirm('Delete the saved game? It cannot be brought back.')) return;
    saves.remove();
    deleteSave.disabled = !saves.exists();
  });
  window.addEventListener('pagehide', keepGameSettings);
  document.getElementById('settings').addEventListener('click', () => {
    keepGameSettings();
    const music = OrvantaSettings.parseMusic(stored('music'));
    musicOn.checked = music.on;
    volume.value = music.volume;
    volumeShown.textContent = music.volume;
    keysText.value = stored('keys') || '[keyboard]\n# Z = Return, Space\n';
    touchSetting.value = touch.setting();
    deleteSave.disabled = !saves.exists();
    box.showModal();
  });
  box.addEventListener('close', () => {
    if (box.returnValue !== 'save') {
      canvas.focus();
      return;
    }
    if (!OrvantaSettings.usable('keys', keysText.value)) {
      window.alert('The key settings are larger than the game reads (' + (OrvantaSettings.maxBytes.keys >> 20) + ' MB): not kept.');
      return;
    }
    try {
      window.localStorage.setItem(storageKeys.music, OrvantaSettings.musicText(musicOn.checked, volume.value));
      window.localStorage.setItem(storageKeys.keys, keysText.value);
      window.localStorage.setItem(touchSettingKey, touchSetting.value);
    } catch (e) {
      window.alert('The browser keeps no settings for this page: ' + e.message);
      return;
    }
    window.location.reload();
  });
})();
