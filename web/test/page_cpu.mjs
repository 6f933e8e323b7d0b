// SPDX-License-Identifier: MIT
// The browser version's own figures, beside bench/idle_cpu.sh's for the desktop: the share of the
// page's main thread the game takes (Chromium's task time over the wall time), on the idle field
// screen and with the lead walking (each arrow held for a second in turn), three runs each, as
// min / median / max, in headless Chromium on the real clock.
//
// node web/test/page_cpu.mjs --site DIR [--seconds N]   (bash scripts/web --bench builds and runs it)
import { openGame, startChromium } from './chromium.mjs';

const options = { site: '', seconds: '10', chromium: '/usr/bin/chromium' };
for (let i = 2; i < process.argv.length; ++i) options[process.argv[i].replace(/^--/, '')] = process.argv[++i];
if (!options.site) {
  console.error('usage: node page_cpu.mjs --site DIR [--seconds N]');
  process.exit(2);
}
const seconds = Number(options.seconds);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function measure(browser, base, walking) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1024, height: 768 });
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  await openGame(page, `${base}index.html?screen=field`);
  await sleep(2000);  // the start sequence and the first level
  const t0 = await taskSeconds(cdp), start = Date.now();
  if (walking) {
    while (Date.now() - start < seconds * 1000) {
      for (const key of ['ArrowRight', 'ArrowDown', 'ArrowLeft', 'ArrowUp']) {
        await page.keyboard.down(key);
        await sleep(1000);
        await page.keyboard.up(key);
        if (Date.now() - start >= seconds * 1000) break;
      }
    }
  } else {
    await sleep(seconds * 1000);
  }
  const share = (100 * (await taskSeconds(cdp) - t0)) / ((Date.now() - start) / 1000);
  await page.close();
  return share;
}

const spread = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return `${s[0].toFixed(2)} / ${s[Math.floor(s.length / 2)].toFixed(2)} / ${s[s.length - 1].toFixed(2)} %`;
};

const chromium = await startChromium(options.site, options.chromium);
const { browser, base } = chromium;
try {
  const idle = [], walking = [];
  for (let run = 0; run < 3; ++run) {
    idle.push(await measure(browser, base, false));
    walking.push(await measure(browser, base, true));
  }
  console.log(`page thread, idle field over ${seconds} s (min / median / max): ${spread(idle)}`);
  console.log(`page thread, walking over ${seconds} s (min / median / max):    ${spread(walking)}`);
} finally {
  await chromium.close();
}
