// SPDX-License-Identifier: MIT
// The browser version against the native headless runner, picture for picture. Each scenario is a
// headless script (scenarios/*.script; "# screen NAME" picks the first screen): the native runner
// plays it and saves its shots; headless Chromium plays the same keys, clicks, answers and waits
// on the page's test clock and reads the canvas at every shot. Every picture must be equal pixel
// for pixel, and the page must report no error. A scenario may also say, in comment lines of its
// own: "# storage KEY: TEXT" (the page's storage before it loads), "# press BROWSERKEY for KEY"
// (the browser plays KEY with another key), "# click BUTTON for KEY" (the browser clicks the
// page's button of that id in place of KEY's press), "# console TEXT" (the console must say TEXT),
// and the step "# reload" (the browser reloads the page there, keeping what the browser stores;
// the native run goes on as it was). A "state NAME" step compares the page's state dump with the
// native runner's; after a reload, the frame counters and the clock's readings aside. "# also by touch" plays the scenario
// again on an emulated touch screen, the keys pressed on the page's on-screen controls and clicks
// as taps on the picture; "# also by pad" again with the keys on an emulated game pad plugged in
// at the first of them; each must give the same pictures and states as the keys.
//
// node web/test/browser_test.mjs --site DIR --orvanta NATIVE_EXE --data WORLD --out DIR [SCENARIO...]
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { openGame, startChromium } from './chromium.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const options = { site: '', orvanta: '', data: '', out: 'browser-test-out', chromium: '/usr/bin/chromium' };
const chosen = [];
for (let i = 2; i < process.argv.length; ++i) {
  const arg = process.argv[i];
  if (arg.startsWith('--') && arg.slice(2) in options) options[arg.slice(2)] = process.argv[++i];
  else chosen.push(arg);
}
if (!options.site || !options.orvanta || !options.data) {
  console.error('usage: node browser_test.mjs --site DIR --orvanta NATIVE_EXE --data WORLD --out DIR [SCENARIO...]');
  process.exit(2);
}

// The headless script's key names as the browser's.
const keyNames = {
  Left: 'ArrowLeft', Up: 'ArrowUp', Right: 'ArrowRight', Down: 'ArrowDown', Z: 'KeyZ', X: 'KeyX', A: 'KeyA',
  Q: 'KeyQ', Escape: 'Escape', Shift: 'ShiftLeft', Return: 'Enter', Backspace: 'Backspace', Tab: 'Tab',
  120: 'F9',
};

// The keys of a scenario as the page's on-screen controls and as a standard game pad's buttons.
const touchControls = { Left: 37, Up: 38, Right: 39, Down: 40, Z: 90, X: 88, A: 65, Escape: 27, Shift: 16 };
const padButtons = { Left: 14, Up: 12, Right: 15, Down: 13, Z: 0, X: 1, A: 2, Q: 3, Escape: 9, Shift: 4 };

// The browser hands a moving finger to the page with its next frame: two frames and it has.
async function nextFrames(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Fingers on the page's controls. Chromium's emulated touch screen takes one finger well, but
// lifting one of several it turns into moving another, so several fingers at once are the page's
// own pointer events, one pointer a finger, as a touch screen sends them. One finger alone (a tap
// on the picture, a thumb sliding on the pad) goes through Chromium's touch input.
class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();  // name -> { x, y, id }
    this.nextId = 1;
  }
  async pointer(type, { x, y, id }) {
    await this.page.evaluate((type, x, y, id) => {
      const target = type === 'pointerdown' ? document.elementFromPoint(x, y) : window;
      target.dispatchEvent(new PointerEvent(type, {
        pointerId: id, pointerType: 'touch', isPrimary: false, clientX: x, clientY: y, bubbles: true, cancelable: true,
        button: type === 'pointermove' ? -1 : 0, buttons: type === 'pointerup' ? 0 : 1,
      }));
    }, type, x, y, id);
  }
  async press(name, x, y) {
    const finger = { x, y, id: 100 + this.nextId++ };
    this.down.set(name, finger);
    await this.pointer('pointerdown', finger);
  }
  async lift(name) {
    await this.pointer('pointerup', this.down.get(name));
    this.down.delete(name);
  }
  async tap(x, y) {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await nextFrames(this.page);
  }
}

// Where a finger presses an on-screen control: a button's middle, or on the direction pad the
// middle of its arrow.
async function controlPoint(page, key) {
  return page.evaluate((code) => {
    const r = document.querySelector(`.touch [data-key="${code}"]`).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, shown: r.width > 0 };
  }, key);
}

// A thumb on the direction pad slides from Right to between Right and Down (both held, Down
// lit), then off the pad (nothing held); what the page holds is read back at each place.
async function slideOnPad(page, cdp) {
  const failures = [];
  const pad = await page.$eval('#dpad', (e) => {
    const r = e.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, size: r.width };
  });
  const reach = pad.size * 0.35, diagonal = reach / Math.SQRT2;
  const places = [
    ['on Right', pad.x + reach, pad.y, [39]],
    ['between Right and Down', pad.x + diagonal, pad.y + diagonal, [39, 40]],
    ['off the pad', pad.x + pad.size * 2, pad.y - pad.size, []],
  ];
  for (const [i, [where, x, y, want]] of places.entries()) {
    await cdp.send('Input.dispatchTouchEvent', { type: i === 0 ? 'touchStart' : 'touchMove', touchPoints: [{ x, y, id: 99 }] });
    await nextFrames(page);
    const held = await page.evaluate(() => ({
      keys: Module.orvantaPage.touchHeld().sort(),
      lit: [...document.querySelectorAll('.touch .lit')].map((e) => Number(e.dataset.key)).sort(),
    }));
    if (held.keys.join() !== want.join() || held.lit.join() !== want.join())
      failures.push(`a thumb slid ${where} holds [${held.keys}] and lights [${held.lit}], not [${want}]`);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  return failures;
}

const inputModes = {
  // The page's settings ask for nothing: a touch screen (the viewport's) shows the controls by
  // itself.
  touch: async (page) => {
    const cdp = await page.createCDPSession();
    return { cdp, fingers: new Fingers(page, cdp) };
  },
  // No pad until the first press: then one is plugged in, as a player would while playing.
  pad: async (page) => {
    await page.evaluateOnNewDocument(() => {
      window.orvantaTestPads = [];
      navigator.getGamepads = () => window.orvantaTestPads;
    });
    return {};
  },
};

function parseScenario(file) {
  const text = readFileSync(file, 'utf8');
  const screen = /^#\s*screen\s+(\w+)/m.exec(text);
  const steps = [];
  const clicks = {};
  for (const [, id, key] of text.matchAll(/^#\s*click\s+([\w-]+)\s+for\s+(\w+)\s*$/gm)) clicks[key] = id;
  text.split('\n').forEach((line, index) => {
    if (/^#\s*reload\s*$/.test(line)) {
      steps.push({ line: index + 1, words: ['reload'] });
      return;
    }
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    if (!['wait', 'down', 'up', 'move', 'click', 'close', 'answer', 'shot', 'state', 'type'].includes(words[0]) ||
        ((words[0] === 'down' || words[0] === 'up') && !(words[1] in keyNames) && !(words[1] in clicks)))
      throw new Error(`${file}:${index + 1}: the browser test does not play "${line.trim()}"`);
    // "type" types the rest of the line, as the native runner does.
    steps.push({ line: index + 1, words, text: line.replace(/^\s*type /, '').replace(/\r$/, '') });
  });
  // "# storage KEY: TEXT" puts TEXT (with \n for new lines) in the page's storage before it
  // loads; "# press BROWSERKEY for KEY" plays KEY of the script with another key in the browser;
  // "# console TEXT": the page's console must have said TEXT by the end.
  const storage = {}, keys = { ...keyNames };
  const said = [...text.matchAll(/^#\s*console\s+(.*?)\s*$/gm)].map((m) => m[1]);
  for (const [, key, value] of text.matchAll(/^#\s*storage\s+(\S+):\s?(.*)$/gm)) storage[key] = value.replaceAll('\\n', '\n');
  for (const [, browserKey, key] of text.matchAll(/^#\s*press\s+(\w+)\s+for\s+(\w+)\s*$/gm)) keys[key] = browserKey;
  const also = (/^#\s*also\s+by\s+(.*)$/m.exec(text) || [, ''])[1].split(/[\s,]+/).filter(Boolean);
  for (const mode of also)
    if (!(mode in inputModes)) throw new Error(`${file}: no way to play "by ${mode}"`);
  return { name: basename(file, '.script'), file, screen: screen ? screen[1] : 'intro', steps, storage, keys, clicks, said, also };
}

// The canvas as RGBA, and as a PNG to look at.
async function canvasPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data), png: canvas.toDataURL('image/png') };
  });
}

// A PNG's pixels as the browser decodes them (no colour management: the runner's PNGs carry none).
async function pngPicture(page, file) {
  const b64 = readFileSync(file).toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + data;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height, rgba: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, b64);
}

function hex(rgba, i) {
  return '#' + [0, 1, 2].map((k) => rgba[i + k].toString(16).padStart(2, '0')).join('');
}

function compare(browser, native) {
  if (browser.width !== native.width || browser.height !== native.height)
    return `the canvas is ${browser.width}x${browser.height}, the native picture ${native.width}x${native.height}`;
  let differing = 0, first = -1;
  for (let i = 0; i < native.rgba.length; i += 4) {
    if (browser.rgba[i] !== native.rgba[i] || browser.rgba[i + 1] !== native.rgba[i + 1] || browser.rgba[i + 2] !== native.rgba[i + 2]) {
      if (first < 0) first = i;
      ++differing;
    }
  }
  if (differing === 0) return '';
  const x = (first / 4) % native.width, y = Math.floor(first / 4 / native.width);
  return `${differing} of ${native.width * native.height} pixels differ, the first at (${x}, ${y}): ` +
         `browser ${hex(browser.rgba, first)}, native ${hex(native.rgba, first)}`;
}

// The fields of a state dump that count frames or read the clock: a reloaded page's start again.
const frameCounters = new Set(['TickNow', 'LastFrameTick', 'AnimTick']);

function withoutFrameCounters(value) {
  if (Array.isArray(value)) return value.map(withoutFrameCounters);
  if (value === null || typeof value !== 'object') return value;
  return Object.fromEntries(Object.entries(value).filter(([k]) => !frameCounters.has(k)).map(([k, v]) => [k, withoutFrameCounters(v)]));
}

// Where two state dumps first differ, "" when they are equal.
function compareStates(browser, native, path = '') {
  if (typeof browser !== typeof native || Array.isArray(browser) !== Array.isArray(native) || (browser === null) !== (native === null))
    return `${path || 'the dump'}: browser ${JSON.stringify(browser)}, native ${JSON.stringify(native)}`;
  if (browser === null || typeof browser !== 'object')
    return browser === native ? '' : `${path}: browser ${JSON.stringify(browser)}, native ${JSON.stringify(native)}`;
  for (const key of new Set([...Object.keys(browser), ...Object.keys(native)])) {
    const why = compareStates(browser[key], native[key], path ? `${path}.${key}` : key);
    if (why) return why;
  }
  return '';
}

async function waitFor(test, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
    const value = await test();
    if (value) return value;
  }
  return null;
}

// Clicks the page's screenshot button; "" when a PNG equal to the canvas was downloaded.
async function checkDownload(browser, context, page, folder) {
  mkdirSync(folder, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder, browserContextId: context.id });
  const shown = await canvasPicture(page);
  await page.click('#screenshot');
  const file = await waitFor(async () => {
    await page.evaluate(() => Module._orvanta_wait(0));  // the button's key, on the test clock
    return readdirSync(folder).find((f) => /^Orvanta-.*\.png$/.test(f));
  }, 10000);
  await cdp.detach();
  if (!file) return 'no PNG was downloaded';
  return compare(shown, await pngPicture(page, join(folder, file)));
}

// On the real clock, as a player opens the page: the intro moves on its own, Return reaches the
// title, and the console stays free of errors.
async function playOnRealClock(browser, base, titleSize) {
  const failures = [];
  const page = await browser.newPage();
  page.on('console', (m) => {
    if (m.type() === 'error') failures.push(`console error: ${m.text()}`);
  });
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  await openGame(page, `${base}index.html`);
  const first = await canvasPicture(page);
  const moved = await waitFor(async () => compare(await canvasPicture(page), first) !== '', 5000);
  if (!moved) failures.push('the intro did not move in 5 s');
  await page.keyboard.press('Enter');
  const size = () => page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  if (!(await waitFor(async () => (await size()).join('x') === titleSize, 5000)))
    failures.push(`Return did not reach the title: the canvas is ${(await size()).join('x')}, the title ${titleSize}`);
  await page.close();
  return failures;
}

// Presses or lets go of a scenario's key on the page's on-screen controls or on the emulated pad.
async function playKey(page, mode, input, down, name, where) {
  if (mode === 'touch') {
    const point = await controlPoint(page, touchControls[name]);
    if (!point.shown) throw new Error(`${where}: the on-screen ${name} is not shown`);
    if (down) await input.fingers.press(name, point.x, point.y);
    else await input.fingers.lift(name);
    return;
  }
  await page.evaluate((button, pressed) => {
    if (!window.orvantaTestPads.length) {
      window.orvantaTestPads.push({
        index: 0, id: 'test pad', connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })),
      });
      window.dispatchEvent(new Event('gamepadconnected'));
    }
    window.orvantaTestPads[0].buttons[button] = { pressed, value: pressed ? 1 : 0 };
  }, padButtons[name], down);
  // The page looks at the pad once a frame of the browser's.
  await nextFrames(page);
}

// A phone's screen in both orientations (the page opened on the field, on the real clock): the
// whole picture and every on-screen control on the screen, none covering another, the picture a
// whole number of the screen's pixels per game pixel, and nothing to scroll. The screenshots go
// to the output folder to be looked at.
async function playOnPhone(browser, base, folder) {
  const failures = [];
  for (const [name, width, height] of [['portrait', 390, 844], ['landscape', 844, 390]]) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36',
      viewport: { width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: width > height },
    });
    await openGame(page, `${base}index.html?screen=field`);
    await new Promise((r) => setTimeout(r, 1500));
    const file = join(folder, `phone-${name}.png`);
    await page.screenshot({ path: file });
    const layout = await page.evaluate(() => {
      const box = (e) => {
        const r = e.getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
      };
      const canvas = document.getElementById('canvas');
      return {
        canvas: box(canvas), pixels: canvas.width, ratio: window.devicePixelRatio,
        controls: [...document.querySelectorAll('#dpad, #buttons [data-key]')].map((e) => ({ name: e.id || e.textContent, ...box(e) })),
        scrolls: document.documentElement.scrollHeight > window.innerHeight || document.documentElement.scrollWidth > window.innerWidth,
        view: { width: window.innerWidth, height: window.innerHeight },
      };
    });
    const inside = (b) => b.width > 0 && b.left >= 0 && b.top >= 0 && b.right <= layout.view.width + 0.5 && b.bottom <= layout.view.height + 0.5;
    const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    const factor = (layout.canvas.width * layout.ratio) / layout.pixels;
    if (!inside(layout.canvas)) failures.push(`${name}: the picture is not all on the screen`);
    if (Math.abs(factor - Math.round(factor)) > 0.01) failures.push(`${name}: ${factor} screen pixels per game pixel`);
    for (const c of layout.controls) {
      if (!inside(c)) failures.push(`${name}: the control ${c.name} is not all on the screen`);
      if (overlap(c, layout.canvas)) failures.push(`${name}: the control ${c.name} covers the picture`);
    }
    if (layout.scrolls) failures.push(`${name}: the page scrolls`);
    if (!failures.length) console.log(`     ${name}: the picture at ${Math.round(factor)} screen pixels a game pixel; ${file}`);
    await context.close();
  }
  return failures;
}

// After one visit on the real clock, with a save made, the site stops answering: the page must
// start again from what its service worker keeps, with the save still there.
async function playOffline(browser, base, stopServing) {
  const failures = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  await openGame(page, `${base}index.html?screen=field`);
  const saveFile = '/home/web_user/.local/share/orvanta/save.ini';
  const saved = await waitFor(async () => {
    await page.click('#save');
    return page.evaluate((f) => FS.analyzePath(f).exists, saveFile);
  }, 10000);
  if (!saved) failures.push('the Save button wrote no save');
  await page.evaluate(() => Module.orvantaPage.savesKept());
  // The worker has kept every file once it is active.
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  stopServing();
  await page.reload();
  if (!(await waitFor(() => page.evaluate(() => window.orvantaReady === true), 30000))) {
    failures.push('the game did not start again without the network');
  } else {
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    if (canvas.join('x') !== '320x240') failures.push(`offline, the field's picture is ${canvas.join('x')}, not 320x240`);
    if (!(await page.evaluate((f) => FS.analyzePath(f).exists, saveFile))) failures.push('offline, the save is gone');
    if (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) failures.push('offline, no service worker served the page');
  }
  await context.close();
  return failures;
}

async function playInBrowser(browser, base, scenario, nativeDir, browserDir, mode = 'keys') {
  const failures = [];
  // A context of its own: no save or setting of an earlier scenario is there.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const input = mode === 'keys' ? {} : await inputModes[mode](page);
  const byMode = mode === 'touch' ? touchControls : mode === 'pad' ? padButtons : {};
  await page.setViewport({ width: 1024, height: 768, hasTouch: mode === 'touch' });
  const answers = [];
  const consoleText = [];
  page.on('console', (m) => {
    if (m.type() === 'error') failures.push(`console error: ${m.text()}`);
    consoleText.push(m.text());
  });
  page.on('pageerror', (e) => failures.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => failures.push(`request failed: ${r.url()}`));
  page.on('dialog', async (dialog) => {
    const answer = answers.shift();
    if (answer === undefined) failures.push(`a dialog nobody answered: ${dialog.message()}`);
    if (answer === 'yes') await dialog.accept();
    else await dialog.dismiss();
  });
  await page.evaluateOnNewDocument((storage) => {
    for (const [key, value] of Object.entries(storage)) window.localStorage.setItem(key, value);
  }, scenario.storage);
  await openGame(page, `${base}index.html?test&screen=${scenario.screen}`);
  let shots = 0, reloaded = false;
  for (const { line, words, text } of scenario.steps) {
    const [command, a, b] = words;
    const where = `${scenario.name}:${line}`;
    if (command === 'wait') {
      await page.evaluate((n) => Module._orvanta_wait(n), Number(a));
    } else if (command === 'reload') {
      // Whatever the page still writes to the browser's storage is there before it goes.
      await page.evaluate(() => Module.orvantaPage.savesKept());
      await openGame(page, page.url());
      reloaded = true;
    } else if ((command === 'down' || command === 'up') && a in byMode) {
      await playKey(page, mode, input, command === 'down', a, where);
    } else if (command === 'click' && mode === 'touch') {
      const box = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, scale: r.width / c.width };
      });
      await input.fingers.tap(box.left + (Number(a) + 0.5) * box.scale, box.top + (Number(b) + 0.5) * box.scale);
    } else if (command === 'down' && scenario.clicks[a]) {
      await page.click('#' + scenario.clicks[a]);
    } else if (command === 'up' && scenario.clicks[a]) {
      // the page's button let go of its key already
    } else if (command === 'down') {
      await page.keyboard.down(scenario.keys[a]);
    } else if (command === 'up') {
      await page.keyboard.up(scenario.keys[a]);
    } else if (command === 'type') {
      // Each character's key, and the text it types.
      await page.keyboard.type(text);
    } else if (command === 'answer') {
      answers.push(a);
    } else if (command === 'close') {
      await page.evaluate(() => Module._orvanta_close_window());
    } else if (command === 'move' || command === 'click') {
      // The middle of the game pixel, through the page's scaling.
      const box = await page.$eval('#canvas', (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, scale: r.width / c.width };
      });
      const x = box.left + (Number(a) + 0.5) * box.scale, y = box.top + (Number(b) + 0.5) * box.scale;
      if (command === 'move') await page.mouse.move(x, y);
      else await page.mouse.click(x, y);
    } else if (command === 'state') {
      const shown = JSON.parse(await page.evaluate(() => {
        Module._orvanta_state();
        return Module.orvantaState;
      }));
      writeFileSync(join(browserDir, a + '.json'), JSON.stringify(shown, null, 2) + '\n');
      const native = JSON.parse(readFileSync(join(nativeDir, a + '.json'), 'utf8'));
      const why = reloaded ? compareStates(withoutFrameCounters(shown), withoutFrameCounters(native)) : compareStates(shown, native);
      if (why) failures.push(`${where}: state ${a}: ${why}`);
      ++shots;
    } else if (command === 'shot') {
      const shown = await canvasPicture(page);
      writeFileSync(join(browserDir, a + '.png'), Buffer.from(shown.png.split(',')[1], 'base64'));
      const why = compare(shown, await pngPicture(page, join(nativeDir, a + '.png')));
      if (why) failures.push(`${where}: shot ${a}: ${why}`);
      ++shots;
    }
  }
  // Whatever is still queued reaches the game before the page is judged.
  await page.evaluate(() => Module._orvanta_wait(0));
  if (answers.length) failures.push(`${scenario.name}: ${answers.length} answers were never asked for`);
  for (const wanted of scenario.said)
    if (!consoleText.some((t) => t.includes(wanted))) failures.push(`${scenario.name}: the console never said "${wanted}"`);
  if (mode === 'touch') {
    const lit = await page.evaluate(() => [...document.querySelectorAll('.touch .lit')].map((e) => e.dataset.key));
    if (lit.length) failures.push(`${scenario.name}: on-screen controls still lit with every finger lifted: ${lit.join(', ')}`);
    failures.push(...(await slideOnPad(page, input.cdp)).map((f) => `${scenario.name}: ${f}`));
  }
  // The page's screenshot button downloads what the canvas shows.
  if (mode === 'keys' && !(await page.evaluate(() => document.getElementById('ended').style.display === 'flex'))) {
    const why = await checkDownload(browser, context, page, join(browserDir, 'download'));
    if (why) failures.push(`${scenario.name}: screenshot button: ${why}`);
  }
  await context.close();
  return { failures, shots };
}

const scenarioDir = join(here, 'scenarios');
const files = chosen.length ? chosen : readdirSync(scenarioDir).filter((f) => f.endsWith('.script')).sort().map((f) => join(scenarioDir, f));
const scenarios = files.map(parseScenario);
const chromium = await startChromium(options.site, options.chromium);
const { browser, base, stopServing } = chromium;
let failed = 0;
function report(name, failures, passed) {
  if (failures.length) ++failed;
  console.log(failures.length ? `FAIL ${name}` : `ok   ${name}: ${passed}`);
  for (const f of failures) console.log(`  ${f}`);
}
try {
  for (const scenario of scenarios) {
    const nativeDir = join(options.out, 'native', scenario.name), browserDir = join(options.out, 'browser', scenario.name);
    mkdirSync(nativeDir, { recursive: true });
    mkdirSync(browserDir, { recursive: true });
    // The native run saves in a folder of its own, never in the player's.
    const dataHome = join(options.out, 'native-data', scenario.name);
    rmSync(dataHome, { recursive: true, force: true });
    execFileSync(options.orvanta, ['--headless', '--screen', scenario.screen, '--data', options.data, '--script',
      scenario.file, '--out', nativeDir], { stdio: ['ignore', 'inherit', 'inherit'], env: { ...process.env, XDG_DATA_HOME: dataHome } });
    const { failures, shots } = await playInBrowser(browser, base, scenario, nativeDir, browserDir);
    if (shots === 0) failures.push(`${scenario.name}: no shot to compare`);
    report(scenario.name, failures, `${shots} pictures and states equal the native runner's`);
    for (const mode of scenario.also) {
      const modeDir = join(options.out, 'browser', `${scenario.name}-by-${mode}`);
      mkdirSync(modeDir, { recursive: true });
      const played = await playInBrowser(browser, base, scenario, nativeDir, modeDir, mode);
      report(`${scenario.name} by ${mode}`, played.failures, `${played.shots} pictures and states equal those of the keys`);
    }
  }
  // On the real clock when every scenario was played: the title's size is the front end's.
  if (!chosen.length) {
    const title = readFileSync(join(options.out, 'native', 'frontend', 'title.png'));
    report('real clock', await playOnRealClock(browser, base, title.readUInt32BE(16) + 'x' + title.readUInt32BE(20)),
      'the intro moves, Return reaches the title, no console error');
    report('phone', await playOnPhone(browser, base, options.out), 'the picture and the controls fit a phone in both orientations');
    // Last: the site stops answering for good.
    report('offline', await playOffline(browser, base, stopServing),
      'with the network gone after a first visit, the page starts again from its service worker with its save');
  }
} finally {
  await chromium.close();
}
console.log(failed ? `${failed} checks failed (pictures in ${options.out})`
  : `all ${scenarios.length} scenarios${chosen.length ? '' : ', the real clock, the phone and offline'} passed`);
process.exit(failed ? 1 : 0);
