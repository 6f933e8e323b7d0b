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
  const storageKeys = { keys: 'orvanta.keys.ini', music: 'orvanta.music.ini' };
  const configFolder = '/home/web_user/.config/orvanta';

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

  // The largest whole factor at which the picture fits, centred on black.
  function fit() {
    const width = stage.clientWidth, height = stage.clientHeight;
    const fitting = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    canvas.style.width = canvas.width * fitting + 'px';
    canvas.style.height = canvas.height * fitting + 'px';
    if (fitting !== scale) {
      scale = fitting;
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
    }],
    postRun: [() => {
      statusText.textContent = '';
      window.orvantaReady = true;
    }],
    setStatus: (text) => { statusText.textContent = text; },
    orvantaFit: fit,
    orvantaPage: {
      fullscreen: (on) => {
        if (on && !document.fullscreenElement) stage.requestFullscreen().catch((e) => console.warn('fullscreen: ' + e.message));
        if (!on && document.fullscreenElement) document.exitFullscreen();
      },
      cursor: (rgba, width, height, hotX, hotY) => {
        pointer = rgba ? { rgba, width, height, hotX, hotY } : null;
        applyPointer();
      },
      ended: () => {
        document.getElementById('ended').style.display = 'flex';
      },
    },
  };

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
  button('close', () => Module._orvanta_close_window && Module._orvanta_close_window());
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  const box = document.getElementById('settings-box');
  const musicOn = document.getElementById('music-on');
  const volume = document.getElementById('music-volume');
  const volumeShown = document.getElementById('volume-shown');
  const keysText = document.getElementById('keys-text');
  volume.addEventListener('input', () => { volumeShown.textContent = volume.value; });
  window.addEventListener('pagehide', keepGameSettings);
  document.getElementById('settings').addEventListener('click', () => {
    keepGameSettings();
    const music = OrvantaSettings.parseMusic(stored('music'));
    musicOn.checked = music.on;
    volume.value = music.volume;
    volumeShown.textContent = music.volume;
    keysText.value = stored('keys') || '[keyboard]\n# Z = Return, Space\n';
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
    } catch (e) {
      window.alert('The browser keeps no settings for this page: ' + e.message);
      return;
    }
    window.location.reload();
  });
})();
