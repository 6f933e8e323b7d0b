// The page's reading of the player's stored settings (web/page/orvanta-page.js): as the game reads its
// music.ini, and in time that grows with the text: 60,000 blank lines froze the page for 12.6 s
// when Settings opened. Run by ctest with a time limit, so a return of that growth fails.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';

const settings = createRequire(import.meta.url)('../page/orvanta-page.js');

test('the music settings read as the game reads them', () => {
  const blankLines = '\n'.repeat(600000);
  const cases = [
    ['', { on: true, volume: 100 }],
    ['[Music]\nOn=no\nVolume=35\n', { on: false, volume: 35 }],
    ['[music]\r\n on = OFF \r\nVOLUME = "7"\r\n', { on: false, volume: 7 }],
    ['On=no\nVolume=5\n', { on: true, volume: 100 }],  // no section: the game reads nothing
    ['[Other]\nOn=no\n[Music]\nVolume=5\n', { on: true, volume: 5 }],
    ['[Music]\nVolume=35\nVolume=70\nOn=maybe\n', { on: true, volume: 35 }],  // the first of a key
    ['[Music]\nVolume=150\n', { on: true, volume: 100 }],
    ['[Music]\nVolume=-5\nOn=1\n', { on: true, volume: 100 }],
    ['[Music]\nOn=no\n[Music]\nOn=yes\n', { on: false, volume: 100 }],  // a section's second appearance
    [blankLines + '[Music]\nOn=no\n', { on: false, volume: 100 }],
    [' \t'.repeat(300000) + 'x\n[Music]\nVolume=9\n', { on: true, volume: 9 }],
    ['[Music]\n' + 'On\n'.repeat(300000) + 'Volume=3\n', { on: true, volume: 3 }],
  ];
  for (const [text, expected] of cases) assert.deepEqual(settings.parseMusic(text), expected, JSON.stringify(text.slice(0, 40)));
});

test('stored texts larger than the game reads count as none', () => {
  const { maxBytes, usable, parseMusic } = settings;
  assert.equal(maxBytes.keys, 1 << 20);
  assert.equal(maxBytes.music, 8 << 20);
  assert.ok(usable('keys', 'x'.repeat(1 << 20)));
  assert.ok(!usable('keys', 'x'.repeat((1 << 20) + 1)));
  assert.ok(!usable('keys', '\u00e9'.repeat((1 << 19) + 1)), 'counted in UTF-8 bytes, as the file holds them');
  assert.ok(!usable('music', null));
  assert.deepEqual(parseMusic('[Music]\nOn=no\n' + ' '.repeat(8 << 20)), { on: true, volume: 100 });
});
