// SPDX-License-Identifier: MIT
// What the browser test and the page measurements share: the site served on 127.0.0.1, Debian's
// Chromium headless, and the game's page opened until it runs with the keyboard on its canvas.
import puppeteer from 'puppeteer-core';
import { serve } from '../page/serve.mjs';

// { browser, base (the site's address, ending in "/"), stopServing() (the network gone: the site
// answers nothing more), close() }.
export async function startChromium(site, executablePath = '/usr/bin/chromium') {
  const server = await serve(site);
  const browser = await puppeteer.launch({
    executablePath,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--autoplay-policy=no-user-gesture-required'],
  });
  return {
    browser,
    base: `http://127.0.0.1:${server.address().port}/`,
    stopServing: () => {
      server.close();
      server.closeAllConnections();
    },
    close: async () => {
      await browser.close();
      server.close();
    },
  };
}

// Opens `url` in `page` and waits until the game's main has run; the canvas gets the keys.
export async function openGame(page, url) {
  await page.goto(url);
  await page.waitForFunction('window.orvantaReady === true', { timeout: 60000 });
  await page.focus('#canvas');
}
