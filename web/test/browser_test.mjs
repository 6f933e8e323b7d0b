// SPDX-License-Identifier: MIT
// The browser version against the native headless runner, picture for picture. Each scenario is a
// headless script (scenarios/*.script; "# screen NAME" picks the first screen): the native runner
// plays it and saves its shots; headless Chromium plays the same keys, clicks, answers and waits
// on the page's test clock and reads the canvas at every shot. Every picture must be equal pixel
// for pixel, and the page must report no error. A scenario may also say, in comment lines of its
// own: "# storage KEY: TEXT" (the page's storage before it loads), "# press BROWSERKEY for KEY"
// (the browser plays KEY with another key), "# console TEXT" (the console must say TEXT).
//
// node web/test/browser_test.mjs --site DIR --orvanta NATIVE_EXE --data WORLD --out DIR [SCENARIO...]
import { execFileSync } from 'node:child_process';
import { mkdirSync, readFileSync, readdirSync, writeFileSync } from 'node:fs';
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
};

function parseScenario(file) {
  const text = readFileSync(file, 'utf8');
  const screen = /^#\s*screen\s+(\w+)/m.exec(text);
  const steps = [];
  text.split('\n').forEach((line, index) => {
    const words = line.replace(/#.*/, '').trim().split(/\s+/).filter(Boolean);
    if (words.length === 0) return;
    if (!['wait', 'down', 'up', 'move', 'click', 'close', 'answer', 'shot', 'type'].includes(words[0]) ||
        ((words[0] === 'down' || words[0] === 'up') && !(words[1] in keyNames)))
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
  return { name: basename(file, '.script'), file, screen: screen ? screen[1] : 'intro', steps, storage, keys, said };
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

async function waitFor(test, ms) {
  for (const end = Date.now() + ms; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) {
    const value = await test();
    if (value) return value;
  }
  return null;
}

// Clicks the page's screenshot button; "" when a PNG equal to the canvas was downloaded.
async function checkDownload(browser, page, folder) {
  mkdirSync(folder, { recursive: true });
  const cdp = await browser.target().createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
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

async function playInBrowser(browser, base, scenario, nativeDir, browserDir) {
  const failures = [];
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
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
  let shots = 0;
  for (const { line, words, text } of scenario.steps) {
    const [command, a, b] = words;
    const where = `${scenario.name}:${line}`;
    if (command === 'wait') {
      await page.evaluate((n) => Module._orvanta_wait(n), Number(a));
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
  // The page's screenshot button downloads what the canvas shows.
  if (!(await page.evaluate(() => document.getElementById('ended').style.display === 'flex'))) {
    const why = await checkDownload(browser, page, join(browserDir, 'download'));
    if (why) failures.push(`${scenario.name}: screenshot button: ${why}`);
  }
  await page.close();
  return { failures, shots };
}

const scenarioDir = join(here, 'scenarios');
const files = chosen.length ? chosen : readdirSync(scenarioDir).filter((f) => f.endsWith('.script')).sort().map((f) => join(scenarioDir, f));
const scenarios = files.map(parseScenario);
const chromium = await startChromium(options.site, options.chromium);
const { browser, base } = chromium;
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
    execFileSync(options.orvanta, ['--headless', '--screen', scenario.screen, '--data', options.data, '--script',
      scenario.file, '--out', nativeDir], { stdio: ['ignore', 'inherit', 'inherit'] });
    const { failures, shots } = await playInBrowser(browser, base, scenario, nativeDir, browserDir);
    if (shots === 0) failures.push(`${scenario.name}: no shot to compare`);
    report(scenario.name, failures, `${shots} pictures equal the native runner's`);
  }
  // On the real clock when every scenario was played: the title's size is the front end's.
  if (!chosen.length) {
    const title = readFileSync(join(options.out, 'native', 'frontend', 'title.png'));
    report('real clock', await playOnRealClock(browser, base, title.readUInt32BE(16) + 'x' + title.readUInt32BE(20)),
      'the intro moves, Return reaches the title, no console error');
  }
} finally {
  await chromium.close();
}
console.log(failed ? `${failed} checks failed (pictures in ${options.out})` : `all ${scenarios.length} scenarios and the real clock passed`);
process.exit(failed ? 1 : 0);
