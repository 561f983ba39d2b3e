// The web page in a real browser: Chromium, driven by Playwright, loads the
// page from a local server, presses keys and taps, and checks the screen,
// the trace, the keys' codes, the sound clip and the speaker's timing
// against the same program run on the simulation host (lullopy-sim).
//
//   node browser_test.mjs --site DIR --stage DIR [--out DIR]
//
// --site: the built page; --stage: a native stage with lullopy-sim; --out:
// where screenshots and the timing report go. Chromium is the one on PATH
// (or $CHROMIUM).
import { spawnSync } from 'node:child_process';
import { accessSync, constants, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { delimiter, join, resolve } from 'node:path';
import { chromium } from 'playwright-core';
import { serve } from '../serve.mjs';

const options = {};
for (let i = 2; i < process.argv.length; i += 2) options[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
if (!options.site || !options.stage) {
  console.error('usage: node browser_test.mjs --site DIR --stage DIR [--out DIR]');
  process.exit(2);
}
const site = resolve(options.site);
const stage = resolve(options.stage);
const out = resolve(options.out || join(site, '..', 'test-output'));
mkdirSync(out, { recursive: true });

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {
        // not here
      }
    }
  }
  return null;
}

let passed = 0;
let failed = 0;
function check(ok, what, detail = '') {
  if (ok) {
    passed += 1;
    console.log(`ok - ${what}`);
  } else {
    failed += 1;
    console.log(`FAIL - ${what}${detail ? ': ' + detail : ''}`);
  }
  return ok;
}

// ---- The simulation host: the expected trace and screens ------------------

function simulate(keys, screenshot) {
  const traceFile = join(out, 'sim.trace');
  const args = ['--keys', keys, '--trace', traceFile];
  if (screenshot) args.push('--screenshot', screenshot);
  const run = spawnSync(join(stage, 'lullopy-sim'), args, { cwd: stage, encoding: 'latin1' });
  return { status: run.status, stdout: run.stdout, trace: readFileSync(traceFile, 'latin1').split('\n').filter(Boolean) };
}

// Trace lines without their times: what the program did, in order.
function untimed(lines) {
  return lines.filter((l) => !l.startsWith('#')).map((l) => l.replace(/^\d+ /, ''));
}

// The trace of each run of the program in the page (each starts with the header).
function runs(lines) {
  const all = [];
  for (const line of lines) {
    if (line.startsWith('# lullopy trace')) all.push([]);
    else if (all.length) all[all.length - 1].push(line);
  }
  return all;
}

// ---- The page -------------------------------------------------------------

const waitForKeyRead = (page) => page.waitForFunction(() => window.LullopyHost && LullopyHost.keyWaiter !== null, null, { timeout: 60000 });
const waitForEnd = (page) => page.waitForFunction(() => window.LullopyHost && LullopyHost.endWaiter !== null, null, { timeout: 60000 });
const pageTrace = (page) => page.evaluate(() => window.lullopyTrace.slice());

// Pixels of the canvas that differ from a PNG of lullopy-sim's screen.
async function differingPixels(page, png) {
  const data = readFileSync(png).toString('base64');
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const scratch = document.createElement('canvas');
    scratch.width = 640;
    scratch.height = 480;
    const context = scratch.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, 640, 480).data;
    const have = document.getElementById('screen').getContext('2d').getImageData(0, 0, 640, 480).data;
    let differ = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2]) differ += 1;
    }
    return differ;
  }, data);
}

async function checkScreen(page, keys, name) {
  const png = join(out, `sim-${name}.png`);
  simulate(keys, png);
  const differ = await differingPixels(page, png);
  check(differ === 0, `the ${name} on the canvas is lullopy-sim's ${name}`, `${differ} pixels differ`);
  await page.screenshot({ path: join(out, `${name}.png`) });
}

// ---- Scenario: the keyboard, a song, its sound ------------------------------

async function keyboardAndSong(browser, base) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 1000 } });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(base + '?trace=1');
  await waitForKeyRead(page);

  const layout = await page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return { width: box.width, height: box.height, rendering: getComputedStyle(document.getElementById('screen')).imageRendering };
  });
  check(layout.width === 1280 && layout.height === 960, 'the canvas is shown at scale 2 in a 1400 x 1000 window', JSON.stringify(layout));
  check(layout.rendering === 'pixelated', 'the canvas is scaled without smoothing', layout.rendering);
  await checkScreen(page, '', 'title');
  const before = await page.evaluate(() => LullopyHost.speaker.context && LullopyHost.speaker.context.state);
  check(before !== 'running', 'sound waits for the first key', String(before));

  await page.keyboard.press('a');
  await waitForKeyRead(page);
  await checkScreen(page, 'a', 'menu');
  await page.waitForFunction(() => LullopyHost.speaker.context.state === 'running', null, { timeout: 5000 }).catch(() => {});
  const after = await page.evaluate(() => ({ state: LullopyHost.speaker.context.state, ready: LullopyHost.speaker.ready }));
  check(after.state === 'running' && after.ready, 'sound runs after the first key', JSON.stringify(after));

  // Jack and Jill, to its end.
  await page.keyboard.press('5');
  await page.waitForFunction(() => window.lullopyTrace.some((l) => / putimage /.test(l)) &&
    window.lullopyTrace.filter((l) => / tone_on /.test(l)).length >= 12, null, { timeout: 60000 });
  await page.screenshot({ path: join(out, 'song.png') });
  await waitForKeyRead(page);
  await checkScreen(page, 'a 5', 'song-end');
  await page.keyboard.press('a');
  await waitForKeyRead(page);
  await page.keyboard.press('q');
  await waitForEnd(page);

  const trace = await pageTrace(page);
  const expected = simulate('a 5 a q');
  check(JSON.stringify(untimed(trace)) === JSON.stringify(untimed(expected.trace)),
        'the page\'s trace is lullopy-sim\'s, call for call', firstDifference(untimed(trace), untimed(expected.trace)));
  const exitStatus = await page.evaluate(() => document.body.dataset.exitStatus);
  check(exitStatus === '1', 'Q ends the program with status 1', exitStatus);

  // The last changes sound a latency after the program made them.
  await page.waitForFunction(() => LullopyHost.speaker.log.every((e) => e.applied !== null), null, { timeout: 10000 })
    .catch(() => {});
  const timing = await speakerTiming(page, trace, expected.trace);
  check(errors.length === 0, 'no script errors', errors.join('; '));
  await page.close();
  return timing;
}

function firstDifference(a, b) {
  for (let i = 0; i < Math.max(a.length, b.length); i++) {
    if (a[i] !== b[i]) return `line ${i + 1}: page "${a[i]}", sim "${b[i]}"`;
  }
  return '';
}

// Every tone change of the trace against the speaker's log: the divisor sent
// to the audio worklet, the frame it was asked for and the frame it sounded.
async function speakerTiming(page, trace, simTrace) {
  const { log, rate, anchors } = await page.evaluate(() => ({
    log: LullopyHost.speaker.log,
    rate: LullopyHost.speaker.context.sampleRate,
    anchors: LullopyHost.speaker.anchors,
  }));
  const tones = trace.filter((l) => / tone_(on|off)/.test(l)).map((l) => l.split(' '));
  const simTones = simTrace.filter((l) => / tone_(on|off)/.test(l)).map((l) => l.split(' '));
  // tone_on F of 18 Hz or less leaves the speaker alone and sends nothing.
  const sounding = tones.filter((t) => t[1] === 'tone_off' || Number(t[2]) > 18);
  const simSounding = simTones.filter((t) => t[1] === 'tone_off' || Number(t[2]) > 18);
  // run_program silences the speaker itself when the program ends; that
  // change is sent but not traced.
  check(log.length === sounding.length + 1 && log[log.length - 1].divisor === 0, 'every tone change reached the speaker',
        `${sounding.length} in the trace, ${log.length} sent`);
  const divisorsMatch = sounding.every((t, i) => log[i] && log[i].divisor === (t[1] === 'tone_off' ? 0 : Math.floor(1193181 / Number(t[2]))));
  check(divisorsMatch, 'each change carries the timer divisor of its tone');

  // Changes that sounded: the program's time against the audio clock.
  const heard = log.slice(0, sounding.length).map((e, i) => ({ ...e, trace: Number(sounding[i][0]), sim: Number(simSounding[i][0]) }))
    .filter((e) => e.applied !== null);
  const late = heard.filter((e) => e.applied !== e.frame).length;
  // Audio time of each change minus program time: one constant offset when
  // every interval the program timed is the interval heard.
  const offsets = heard.map((e) => (e.applied / rate) * 1000 - e.programMs);
  const spread = Math.max(...offsets) - Math.min(...offsets);
  // The trace's whole milliseconds against the audio clock, from the first change.
  const first = heard[0];
  const traceErrors = heard.map((e) => ((e.applied - first.applied) / rate) * 1000 - (e.trace - first.trace));
  // The song's own timing, up to its "PRESS ANY KEY.": the page's waits
  // against the simulation's exact ones.
  const songStart = trace.findIndex((l) => / tone_on /.test(l));
  const songEnd = trace.findIndex((l, i) => i > songStart && / read_key /.test(l));
  const inSong = trace.slice(songStart, songEnd).filter((l) => / tone_(on|off)/.test(l) && (/off/.test(l) || Number(l.split(' ')[2]) > 18)).length;
  const drift = heard.slice(0, inSong).map((e) => (e.trace - first.trace) - (e.sim - first.sim));
  const span = heard[inSong - 1].sim - first.sim;
  const report = {
    sample_rate: rate,
    changes: log.length,
    sounded: heard.length,
    late_changes: late,
    anchors,
    audio_minus_program_ms: { min: Math.min(...offsets), max: Math.max(...offsets), spread },
    audio_vs_trace_ms: { min: Math.min(...traceErrors), max: Math.max(...traceErrors) },
    song_ms_nominal: span,
    waits_overshoot_total_ms: drift[drift.length - 1],
    waits_overshoot_per_change_ms: drift[drift.length - 1] / (drift.length - 1),
  };
  writeFileSync(join(out, 'timing.json'), JSON.stringify({ report, changes: heard }, null, 1));
  console.log('# speaker timing: ' + JSON.stringify(report));
  check(heard.length === sounding.length, 'every change was played by the audio worklet', `${heard.length} of ${sounding.length}`);
  return report;
}

// ---- Scenario: keys and their PC codes ---------------------------------------

// At the menu a key that is no song starts the end sequence: one more key is
// read (for a key without a character, its scan code) and the first key's
// code is printed. Each key is one run; the page starts the next run on a key.
const keyTable = [
  ['x', [120]], ['Shift+X', [88]], ['%', [37]], ['Space', [32]], ['Tab', [9]], ['Backspace', [8]],
  ['Enter', [13]], ['Control+b', [2]], ['Control+Z', [26]], ['F1', [0, 59]], ['F10', [0, 68]],
  ['F11', [0, 133]], ['F12', [0, 134]], ['ArrowUp', [0, 72]], ['ArrowLeft', [0, 75]], ['ArrowRight', [0, 77]],
  ['ArrowDown', [0, 80]], ['Home', [0, 71]], ['End', [0, 79]], ['PageUp', [0, 73]], ['PageDown', [0, 81]],
  ['Insert', [0, 82]], ['Delete', [0, 83]],
];

async function keyCodes(browser, base) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  await page.goto(base + '?trace=1');
  for (let i = 0; i < keyTable.length; i++) {
    const [key, codes] = keyTable[i];
    if (i > 0) await page.keyboard.press('Enter');  // starts the program again
    await waitForKeyRead(page);
    await page.keyboard.press('a');
    await waitForKeyRead(page);
    await page.keyboard.press(key);
    if (codes.length === 1) {
      await waitForKeyRead(page);
      await page.keyboard.press('z');
    }
    await waitForEnd(page);
  }
  // Alt+Enter is the page's (full screen), Esc at the menu quits.
  await page.keyboard.press('Enter');
  await waitForKeyRead(page);
  await page.keyboard.press('a');
  await waitForKeyRead(page);
  await page.keyboard.press('Alt+Enter');
  await page.keyboard.press('Escape');
  await waitForEnd(page);

  const all = runs(await pageTrace(page));
  const read = (run) => run.filter((l) => / read_key /.test(l)).map((l) => Number(l.split(' ')[2]));
  for (let i = 0; i < keyTable.length; i++) {
    const [key, codes] = keyTable[i];
    const got = all[i] ? read(all[i]).slice(1, 1 + codes.length) : [];
    check(JSON.stringify(got) === JSON.stringify(codes), `${key} reads as ${codes.join(' then ')}`, got.join(' '));
  }
  const last = all[keyTable.length] || [];
  check(JSON.stringify(read(last)) === JSON.stringify([97, 27]) && last.some((l) => / exit 1$/.test(l)),
        'Alt+Enter never reaches the program, Esc at the menu quits', read(last).join(' '));
  const stdout = await page.evaluate(() => LullopyHost.stdout);
  check(stdout.startsWith('120 x\n88 X\n37 %\n'), 'the end sequence prints the first key\'s code and character', JSON.stringify(stdout.slice(0, 20)));
  await page.close();
}

// ---- Scenario: a touch screen and a sound clip ---------------------------------

async function touchAndClip(browser, base) {
  const context = await browser.newContext({ viewport: { width: 900, height: 1000 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(base + '?trace=1');
  await waitForKeyRead(page);
  const buttons = await page.locator('#keys button').allTextContents();
  check(buttons.length === 14 && (await page.locator('#keys').isVisible()), 'a touch screen shows the 14 menu keys',
        buttons.join(','));
  await page.screenshot({ path: join(out, 'touch-title.png') });
  await page.tap('#screen', { position: { x: 100, y: 100 } });
  await waitForKeyRead(page);
  await page.waitForFunction(() => LullopyHost.speaker.context.state === 'running', null, { timeout: 5000 }).catch(() => {});
  const state = await page.evaluate(() => LullopyHost.speaker.context.state);
  check(state === 'running', 'a tap starts the sound', state);
  await page.screenshot({ path: join(out, 'touch-menu.png') });

  // Hickory Dickory Dock rings its bell through the clip player.
  await page.tap('#keys button[data-key="3"]');
  await waitForKeyRead(page);
  const trace = await pageTrace(page);
  const clips = await page.evaluate(() => LullopyHost.clips);
  const commands = trace.filter((l) => / run_command /.test(l));
  check(commands.length === 1 && commands[0].endsWith('"plany.exe bell.wav"'), 'the song hands over the clip player\'s command line', commands.join('; '));
  check(clips.length === 1 && clips[0].name === 'bell.wav' && clips[0].heard, 'the page played bell.wav to its end', JSON.stringify(clips));
  if (commands.length === 1 && clips.length === 1) {
    // The program waits while the clip plays, as it waits for the player.
    const at = trace.indexOf(commands[0]);
    const next = Number(trace[at + 1].split(' ')[0]);
    const waited = next - Number(commands[0].split(' ')[0]);
    check(waited >= clips[0].seconds * 1000 - 5, 'the program goes on when the clip has ended',
          `${waited} ms for a clip of ${Math.round(clips[0].seconds * 1000)} ms`);
  }
  const simulated = simulate('Space 3');
  check(JSON.stringify(untimed(trace)) === JSON.stringify(untimed(simulated.trace).slice(0, untimed(trace).length)) &&
        untimed(trace).find((l) => l.startsWith('read_key')) === 'read_key 32', 'a tap answers "PRESS ANY KEY." and the song runs as in lullopy-sim',
        firstDifference(untimed(trace), untimed(simulated.trace)));
  await page.screenshot({ path: join(out, 'touch-song-end.png') });
  await context.close();
}

// ---- Run -----------------------------------------------------------------------

const executablePath = findChromium();
if (!executablePath) {
  console.error('browser test: no chromium on PATH (scripts/install-deps.sh installs it)');
  process.exit(1);
}
for (const file of ['index.html', 'lullopy.js', 'lullopy.wasm', 'lullopy.data', 'speaker.wasm', 'speaker-worklet.js']) {
  accessSync(join(site, file));
}
accessSync(join(stage, 'lullopy-sim'), constants.X_OK);

const server = await serve(site);
const base = `http://127.0.0.1:${server.address().port}/`;
// Without the background services Chromium would try the closed network.
const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
         '--disable-component-update', '--disable-sync'],
});
try {
  await keyboardAndSong(browser, base);
  await keyCodes(browser, base);
  await touchAndClip(browser, base);
} catch (error) {
  check(false, 'the browser test ran to its end', error.stack || String(error));
} finally {
  await browser.close();
  server.close();
}
console.log(`# screenshots and timing.json in ${out}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
