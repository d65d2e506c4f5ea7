// Plays the web page in headless Chromium over the DevTools protocol as a phone player would: a
// 390×844 screen at 3×, touch only, an empty profile, the page served by web/serve.mjs. It checks
// that the first visit reaches the lobby with a drawn frame, the WebAssembly compressed on the
// wire, no warnings in the console; the first tap starts the sound; on its side the phone is asked
// to be held upright; a hidden tab pauses the game;
// a reload with the server gone plays from the service worker's copy; a board with two level-1
// dragons, made by the desktop program and put into the page's storage, loads after a reload,
// and dragging one onto the other with a finger merges them and vibrates; the merge is kept
// across a reload; a damaged stored save is set aside for a new game; the fight button starts a
// battle whose units walk the arena on the navigation mesh, steered by a thumb on the stick that
// a second finger's tap does not stop, until the armies meet; a second tab does not run a second
// game on the save, and takes it over when asked; and a browser without WebGL says what is
// missing. It prints the bytes on the wire, the time to a playable lobby on a first and a
// returning visit, and the battle's frame times.
// usage: node --experimental-websocket browser_test.mjs PAGE_FOLDER SEED_FOLDER OUT_FOLDER
// (EMBER_WEB_VERBOSE=1 also prints what the page logs)
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

import { createPageServer } from '../../web/serve.mjs';

const [pageFolder, seedFolder, outFolder] = process.argv.slice(2);
const kWaitSeconds = 60;  // a generous bound for each step on a busy machine; never a pass mark
const kDataFolder = '/home/web_user/.local/share/emberclash';
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, mobile: true };
// The phone's own vibration, recorded: the page's calls are what the test looks for. And its
// sound policy, which headless Chromium applies loosely: sound starts suspended and resumes only
// while the browser handles an input event that the web's rules let start it (the end of a
// touch, a click, a key; not the start of a touch).
const kAsAPhone = `window.emberVibrations = [];
  const gestures = new Set(['touchend', 'pointerup', 'click', 'keydown', 'mousedown']);
  let handling = null;
  for (const type of ['touchstart', 'touchmove', 'pointerdown', 'pointermove', ...gestures]) {
    window.addEventListener(type, () => {
      handling = type;
      setTimeout(() => { handling = null; }, 0);  // once every listener of this event has run
    }, true);
  }
  window.emberTouches = [];
  for (const type of ['touchstart', 'touchend']) {
    document.addEventListener(type, (event) => window.emberTouches.push([type, [...event.changedTouches].map((t) => t.identifier), [...event.touches].map((t) => t.identifier)]), true);
  }
  navigator.vibrate = function (pattern) { window.emberVibrations.push(pattern); return true; };
  window.AudioContext = class extends window.AudioContext {
    constructor(...options) {
      super(...options);
      super.suspend();
    }
    resume() {
      if (gestures.has(handling) && navigator.userActivation.isActive) {
        window.emberSoundStartedIn = handling;
        return super.resume();
      }
      console.log('The AudioContext was not allowed to start (' + (handling ?? 'no event') + ')');
      return new Promise(() => {});
    }
  };`;

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's server, which can be stopped (the network gone) and started again on its port.
class PageServer {
  async start(port = 0) {
    this.server = createPageServer(pageFolder);
    await new Promise((resolve) => this.server.listen(port, '127.0.0.1', resolve));
    this.port = this.server.address().port;
  }
  async stop() {
    const closed = new Promise((resolve) => this.server.close(resolve));
    this.server.closeAllConnections();
    await closed;
  }
  url() { return `http://127.0.0.1:${this.port}/emberclash.html`; }
}

function startBrowser(profile, extraFlags = []) {
  const flags = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', `--window-size=${kPhone.width},${kPhone.height}`,
    ...extraFlags, 'about:blank',
  ];
  if (process.getuid() === 0) flags.unshift('--no-sandbox');  // the sandbox refuses to run as root
  const browser = spawn(process.env.CHROMIUM ?? 'chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = new Promise((resolve, reject) => {
    let text = '';
    browser.stderr.on('data', (chunk) => {
      text += chunk;
      const found = text.match(/DevTools listening on (ws:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    browser.on('exit', (code) => reject(new Error(`chromium ended (${code}) before it listened:\n${text}`)));
  });
  return { browser, endpoint };
}

class DevTools {
  constructor(socket) {
    this.socket = socket;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    socket.addEventListener('message', (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.waiting.has(message.id)) {
        const { resolve, reject } = this.waiting.get(message.id);
        this.waiting.delete(message.id);
        if (message.error) reject(new Error(`${message.error.message} (${message.error.code})`));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    });
  }
  static async connect(url) {
    const socket = new WebSocket(url);
    await new Promise((resolve, reject) => {
      socket.addEventListener('open', resolve);
      socket.addEventListener('error', reject);
    });
    return new DevTools(socket);
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  on(listener) { this.listeners.push(listener); }
}

// One tab, emulating the phone, with what it logs and what it loads kept.
class Tab {
  static async open(tools) {
    const { targetId } = await tools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await tools.send('Target.attachToTarget', { targetId, flatten: true });
    const tab = new Tab(tools, targetId, sessionId);
    await tab.send('Runtime.enable');
    await tab.send('Page.enable');
    await tab.send('Log.enable');
    await tab.send('Network.enable');
    await tab.send('Emulation.setDeviceMetricsOverride', kPhone);
    await tab.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await tab.send('Page.addScriptToEvaluateOnNewDocument', { source: kAsAPhone });
    return tab;
  }
  constructor(tools, targetId, sessionId) {
    this.tools = tools;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.consoleLines = [];
    this.responses = new Map();  // request id → { url, status, encoding, bodyBytes }
    tools.on((message) => {
      if (message.sessionId !== sessionId) return;
      const { method, params } = message;
      if (method === 'Runtime.consoleAPICalled') {
        const text = params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
        this.consoleLines.push({ type: params.type, text, timestamp: params.timestamp });
        if (process.env.EMBER_WEB_VERBOSE) console.log(`page: ${text}`);
      } else if (method === 'Runtime.exceptionThrown') {
        this.consoleLines.push({ type: 'error', text: `exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}` });
      } else if (method === 'Log.entryAdded') {
        this.consoleLines.push({ type: params.entry.level, text: `${params.entry.source}: ${params.entry.text}` });
      } else if (method === 'Network.responseReceived') {
        const headers = Object.fromEntries(Object.entries(params.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
        this.responses.set(params.requestId, {
          url: params.response.url, status: params.response.status, encoding: headers['content-encoding'] ?? null,
          bodyBytes: 0,
        });
      } else if (method === 'Network.dataReceived') {
        const response = this.responses.get(params.requestId);
        if (response) response.bodyBytes += params.dataLength;
      }
    });
  }
  send(method, params) { return this.tools.send(method, params, this.sessionId); }

  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) fail(`the page could not evaluate ${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    return result.value;
  }
  async waitFor(what, expression) {
    const end = Date.now() + kWaitSeconds * 1000;
    while (Date.now() < end) {
      let value = null;
      try {
        value = await this.evaluate(expression);
      } catch (error) {
        // Asked while a reload replaces the document: ask the new one.
        if (!String(error.message).includes('(-32000)')) throw error;
      }
      if (value) return value;
      await sleep(50);
    }
    fail(`${what} did not happen within ${kWaitSeconds} s; the page said:\n${this.consoleLines.map((line) => line.text).join('\n')}`);
  }
  async state() { return JSON.parse(await this.evaluate(`Module.UTF8ToString(Module._ember_page_state())`)); }

  // Until the game scene runs and has drawn a few frames; the page's time then, in ms. A returning
  // player taps the loading screen, as often as a thumb would, to skip the intro seen before.
  async reachLobby({ tapLoading = false } = {}) {
    if (tapLoading) await this.tapUntilGameScene();
    await this.waitFor('the lobby', `!window.emberLeftPage && typeof Module !== 'undefined' && Module.calledRun === true &&
      JSON.parse(Module.UTF8ToString(Module._ember_page_state())).scene === 'Game'`);
    const reachedMs = await this.evaluate('performance.now()');
    // A few frames more: the board is laid out in the scene's first frame.
    const frame = (await this.state()).frame;
    await this.waitFor('frames in the lobby', `JSON.parse(Module.UTF8ToString(Module._ember_page_state())).frame > ${frame + 5}`);
    return { ...(await this.state()), reachedMs };
  }
  async tapUntilGameScene() {
    const inGame = `typeof Module !== 'undefined' && Module.calledRun === true && !!Module._ember_page_state &&
      JSON.parse(Module.UTF8ToString(Module._ember_page_state())).scene === 'Game'`;
    const deadline = Date.now() + kWaitSeconds * 1000;
    while (Date.now() < deadline) {
      const ready = await this.evaluate(`!window.emberLeftPage && typeof Module !== 'undefined' && Module.calledRun === true`);
      if (ready && await this.evaluate(inGame)) return;
      if (ready) await this.tap({ x: kPhone.width / 2, y: kPhone.height / 2 });
      await sleep(100);
    }
  }
  async load(url, { reload = false, ignoreCache = true, tapLoading = false } = {}) {
    this.consoleLines.length = 0;
    this.responses.clear();
    // The old document answers until the new one replaces it: mark it, and wait for one without.
    if (reload) await this.evaluate('window.emberLeftPage = true');
    if (reload) await this.send('Page.reload', { ignoreCache });
    else await this.send('Page.navigate', { url });
    return this.reachLobby({ tapLoading });
  }
  stored() { return this.waitFor('the data folder kept in IndexedDB', 'Module.emberIsStored()'); }

  // A point of the canvas (its pixels, from the top left) in the page's CSS pixels.
  async fromCanvas(expression) {
    return this.evaluate(`(() => {
      const text = ${expression};
      if (!text) return null;
      const [x, y] = text.split(' ').map(Number);
      const canvas = Module.canvas, box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
    })()`);
  }
  cellPoint(cell) { return this.fromCanvas(`Module.UTF8ToString(Module._ember_page_point(${cell}))`); }
  elementPoint(name) { return this.fromCanvas(`Module.ccall('ember_page_element_point', 'string', ['string'], ['${name}'])`); }
  async domPoint(selector) {
    return this.evaluate(`(() => {
      const element = document.querySelector('${selector}');
      if (!element || element.hidden || element.offsetParent === null) return null;
      const box = element.getBoundingClientRect();
      return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    })()`);
  }

  // Touches: each finger is a point with its own id; the fingers listed are the ones down.
  touch(type, fingers) {
    return this.send('Input.dispatchTouchEvent', {
      type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id ?? 0, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }
  async tap(at) {
    await this.touch('touchStart', [at]);
    await sleep(60);
    await this.touch('touchEnd', []);
  }
  async drag(from, to) {
    await this.touch('touchStart', [from]);
    await sleep(100);
    const kSteps = 12;
    for (let step = 1; step <= kSteps; ++step) {
      await this.touch('touchMove', [{ x: from.x + (to.x - from.x) * step / kSteps, y: from.y + (to.y - from.y) * step / kSteps }]);
      await sleep(30);
    }
    await this.touch('touchEnd', []);
  }
  async screenshot(name) {
    const shot = await this.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(outFolder, name), Buffer.from(shot.data, 'base64'));
    return shot.data;
  }
  close() { return this.tools.send('Target.closeTarget', { targetId: this.targetId }); }
}

// What crossed the wire for the document's load, by the page's own resource timing: bytes as
// sent (nothing for what the service worker answered) and as the files are.
function traffic(tab) {
  return tab.evaluate(`(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const sum = (key) => entries.reduce((total, entry) => total + entry[key], 0);
    const wasm = entries.find((entry) => entry.name.endsWith('/emberclash.wasm'));
    return { wire: sum('transferSize'), body: sum('decodedBodySize'), wasmWire: wasm?.transferSize ?? 0 };
  })()`);
}

const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

async function firstVisit(tab, server) {
  const fresh = await tab.load(server.url());
  console.log(`browser test: first visit: lobby playable ${Math.round(fresh.reachedMs)} ms after the page was opened`);
  const { wire, body, wasmWire } = await traffic(tab);
  console.log(`browser test: first visit: ${megabytes(wire)} on the wire for ${megabytes(body)} of files`);
  const wasm = [...tab.responses.values()].find((response) => response.url.endsWith('/emberclash.wasm'));
  if (!wasm || !['br', 'gzip'].includes(wasm.encoding)) fail(`the .wasm did not arrive compressed: ${JSON.stringify(wasm)}`);
  console.log(`browser test: the .wasm arrived as ${wasm.encoding}, ${megabytes(wasmWire)} for ${megabytes(wasm.bodyBytes)}`);
  const missing = [...tab.responses.values()].filter((response) => response.status >= 400);
  if (missing.length > 0) fail(`the page asked for files it does not have: ${missing.map((response) => `${response.url} ${response.status}`).join(', ')}`);

  const paints = await tab.evaluate(`performance.getEntriesByType('paint').map((entry) => entry.name + ' ' + Math.round(entry.startTime) + ' ms').join(', ')`);
  if (paints) console.log(`browser test: the page painted: ${paints}`);
  const shot = await tab.screenshot('lobby.png');
  const look = await tab.evaluate(`(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${shot}';
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const colour = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | (pixels[i + 2] >> 3);
      counts.set(colour, (counts.get(colour) ?? 0) + 1);
    }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / (pixels.length / 4) };
  })()`);
  console.log(`browser test: lobby picture has ${look.colours} colours, the commonest covering ${(look.commonest * 100).toFixed(0)}%`);
  // A blank or cleared canvas is one or two colours; the lobby's board, units and panels are many.
  if (look.colours < 32 || look.commonest > 0.9) fail('the lobby picture is blank');
  // The game's log lines are messages; a warning or an error is something wrong (a dropped upload).
  // SDL's sound still plays through the deprecated ScriptProcessorNode: that notice is known.
  const warnings = tab.consoleLines.filter((line) => (line.type === 'warning' || line.type === 'error') &&
    !line.text.startsWith('deprecation: The ScriptProcessorNode is deprecated'));
  if (warnings.length > 0) fail(`the console had warnings or errors:\n${warnings.map((line) => line.text).join('\n')}`);
}

async function firstTapStartsSound(tab) {
  const soundState = 'Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"';
  await tab.waitFor('the sound device', `${soundState} !== "none"`);
  const before = await tab.evaluate(soundState);
  // An empty cell of the board: a tap there does nothing in the game.
  await tab.tap(await tab.cellPoint(16));
  await sleep(200);
  console.log(`browser test: after the first tap the page is ${await tab.evaluate('document.fullscreenElement ? "full screen" : "not full screen (the browser refused)"')}`);
  // Chromium may start the sound by itself once the page has had a gesture; a phone's browser
  // starts it only when the page asks inside one.
  await tab.waitFor('the sound started in the first tap', `window.emberSoundStartedIn && ${soundState} === "running"`);
  console.log(`browser test: the sound was ${before} before the first tap and runs after it (started in its ${await tab.evaluate('window.emberSoundStartedIn')})`);
}

// On its side the phone shows the hint to hold it upright, and upright again the game alone.
async function landscapeHint(tab) {
  const hint = `getComputedStyle(document.getElementById('turn')).display !== 'none'`;
  await tab.send('Emulation.setDeviceMetricsOverride', { ...kPhone, width: kPhone.height, height: kPhone.width, screenOrientation: { type: 'landscapePrimary', angle: 90 } });
  await tab.waitFor('the hint to turn the phone upright', hint);
  const said = await tab.evaluate(`document.getElementById('turn').textContent.trim()`);
  await tab.send('Emulation.setDeviceMetricsOverride', { ...kPhone, screenOrientation: { type: 'portraitPrimary', angle: 0 } });
  await tab.waitFor('the hint gone with the phone upright', `!(${hint})`);
  console.log(`browser test: on its side the phone says "${said}"`);
}

async function hiddenTabPauses(tab) {
  const setHidden = (hidden) => tab.evaluate(`(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => ${hidden} });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => '${hidden ? 'hidden' : 'visible'}' });
    document.dispatchEvent(new Event('visibilitychange'));
    return true;
  })()`);
  const timeScale = 'JSON.parse(Module.UTF8ToString(Module._ember_page_state())).timeScale';
  await setHidden(true);
  await tab.waitFor('the game paused while its tab is hidden', `${timeScale} === 0`);
  await setHidden(false);
  await tab.waitFor('the game running again with its tab shown', `${timeScale} > 0`);
  console.log('browser test: a hidden tab pauses the game, and showing it again resumes it');
}

async function offlineReload(tab, server) {
  await tab.waitFor('the service worker in charge', '!!navigator.serviceWorker.controller');
  const kept = await tab.evaluate(`caches.keys()`);
  if (kept.length !== 1 || !kept[0].startsWith('emberclash-')) fail(`the page's files are not kept under one version: ${JSON.stringify(kept)}`);
  await server.stop();
  try {
    // An ordinary reload: one that bypasses the caches bypasses the service worker as well.
    const offline = await tab.load(null, { reload: true, ignoreCache: false });
    console.log(`browser test: returning visit with no network: lobby playable ${Math.round(offline.reachedMs)} ms after the page was opened (${kept[0]})`);
  } finally {
    await server.start(server.port);
  }
  const online = await tab.load(null, { reload: true, ignoreCache: false, tapLoading: true });
  const { wire } = await traffic(tab);
  console.log(`browser test: returning visit, the loading screen tapped: lobby playable ${Math.round(online.reachedMs)} ms after the page was opened, ${megabytes(wire)} on the wire`);
}

async function seedBoard(tab) {
  await tab.evaluate('Module.pauseMainLoop(), true');
  await tab.stored();
  for (const name of readdirSync(seedFolder)) {
    const bytes = readFileSync(join(seedFolder, name)).toString('base64');
    await tab.evaluate(`FS.writeFile('${kDataFolder}/${name}', Uint8Array.from(atob('${bytes}'), (c) => c.charCodeAt(0))), true`);
  }
  await tab.evaluate('Module.emberPersist(), true');
  await tab.stored();
  const seeded = await tab.load(null, { reload: true });
  if (seeded.board[0] !== 'DragonLVL1' || seeded.board[1] !== 'DragonLVL1') fail(`the seeded board did not load: ${JSON.stringify(seeded.board)}`);
}

async function mergeWithAFinger(tab) {
  await tab.evaluate('window.emberVibrations.length = 0');
  await tab.drag(await tab.cellPoint(1), await tab.cellPoint(2));
  await tab.waitFor('the merge', `(() => {
    const state = JSON.parse(Module.UTF8ToString(Module._ember_page_state()));
    return state.board[1] === 'DragonLVL2' && state.board[0] === null && !state.isMerging;
  })()`);
  const vibrations = await tab.waitFor('a vibration for the merge', 'window.emberVibrations.length > 0 && window.emberVibrations');
  console.log(`browser test: the two dragons merged, and the phone vibrated (${JSON.stringify(vibrations)})`);
  await tab.stored();
  const reloaded = await tab.load(null, { reload: true });
  if (reloaded.board[1] !== 'DragonLVL2' || reloaded.board[0] !== null) fail(`the merge was not kept: ${JSON.stringify(reloaded.board)}`);
  console.log('browser test: the merged dragon is still there after a reload');
}

async function damagedSaveSetAside(tab) {
  await tab.evaluate('Module.pauseMainLoop(), true');
  await tab.stored();
  await tab.evaluate(`FS.writeFile('${kDataFolder}/SaveData.dat', 'not a save'), Module.emberPersist(), true`);
  await tab.stored();
  const afterDamage = await tab.load(null, { reload: true });
  if (afterDamage.board[0] !== 'DragonLVL1' || afterDamage.board[1] !== 'MonsterLVL1') fail(`no new game after a damaged save: ${JSON.stringify(afterDamage.board)}`);
  await tab.stored();
  await tab.load(null, { reload: true });
  const setAside = await tab.evaluate(`FS.readdir('${kDataFolder}').filter((name) => name.startsWith('SaveData.dat.corrupt-'))`);
  if (setAside.length !== 1) fail(`the damaged save was not kept aside: ${JSON.stringify(await tab.evaluate(`FS.readdir('${kDataFolder}')`))}`);
  console.log(`browser test: the damaged save was set aside as ${setAside[0]} and a new game began`);
}

// The fight button takes the new game's army into the arena; a thumb on the stick steers its
// zone to the bot zone, the units walk after it on the navigation mesh, and the armies meet.
// Midway another finger taps the screen: the zone must go on moving under the thumb.
async function battleByThumb(tab) {
  await tab.waitFor('the fight button', `Module.ccall('ember_page_element_point', 'string', ['string'], ['startFightBtn']) !== ''`);
  await tab.tap(await tab.elementPoint('startFightBtn'));
  await tab.waitFor('the battle', `JSON.parse(Module.UTF8ToString(Module._ember_page_state())).phase === 'battle'`);
  const arrival = await tab.state();
  if (arrival.player.units.length === 0) fail('the army did not come into the arena');
  console.log(`browser test: the battle began with ${arrival.player.units.map((unit) => unit.name).join(', ')}`);
  await tab.evaluate(`(() => {
    window.emberFrameTimes = [];
    let last = performance.now();
    const next = (now) => { window.emberFrameTimes.push(now - last); last = now; if (window.emberFrameTimes) requestAnimationFrame(next); };
    requestAnimationFrame(next);
    return true;
  })()`);
  const box = await tab.evaluate(`(() => { const b = Module.canvas.getBoundingClientRect(); return { x: b.left, y: b.top, width: b.width, height: b.height }; })()`);
  const thumbRest = { x: box.x + box.width / 2, y: box.y + box.height * 0.7, id: 1 };
  const kReach = 70;  // CSS pixels: past the stick's full travel
  await tab.touch('touchStart', [thumbRest]);
  let thumb = thumbRest;
  let walked = 0;
  let now = arrival;
  let secondFingerChecked = false;
  const steerEnd = Date.now() + kWaitSeconds * 1000;
  while (now.phase === 'battle' && Date.now() < steerEnd) {
    const bot = now.bots.find((zone) => zone.active);
    if (!bot) break;
    // The stick's up is the arena's +z, the screen's up.
    const dx = bot.position[0] - now.player.position[0];
    const dz = bot.position[2] - now.player.position[2];
    const length = Math.hypot(dx, dz) || 1;
    thumb = { x: thumbRest.x + kReach * dx / length, y: thumbRest.y - kReach * dz / length, id: 1 };
    await tab.touch('touchMove', [thumb]);
    await sleep(100);
    now = await tab.state();
    if (!secondFingerChecked && now.phase === 'battle') {
      secondFingerChecked = true;
      const at = now.player.position;
      // DevTools lifts every finger at once, so the second finger's tap is the page's own pair of
      // touch events beside the held thumb, as a phone's browser sends them.
      const touches = await tab.evaluate(`(async () => {
        const thumb = [...window.emberTouches].reverse().find(([type]) => type === 'touchstart')[1][0];
        const canvas = Module.canvas, box = canvas.getBoundingClientRect();
        const finger = (identifier, x, y) => new Touch({ identifier, target: canvas, clientX: x, clientY: y, pageX: x, pageY: y, screenX: x, screenY: y });
        const held = finger(thumb, ${thumb.x}, ${thumb.y});
        const tapper = finger(thumb + 1, box.left + box.width * 0.2, box.top + box.height * 0.3);
        const send = (type, down) => canvas.dispatchEvent(new TouchEvent(type, { bubbles: true, cancelable: true, touches: down, targetTouches: down, changedTouches: [tapper] }));
        window.emberTouches.length = 0;
        send('touchstart', [held, tapper]);
        await new Promise((resolve) => setTimeout(resolve, 60));
        send('touchend', [held]);
        return window.emberTouches;
      })()`);
      if (touches.length !== 2 || touches[1][2].length !== 1) fail(`the page did not see a second finger tap beside the thumb: ${JSON.stringify(touches)}`);
      await sleep(400);
      now = await tab.state();
      const moved = Math.hypot(now.player.position[0] - at[0], now.player.position[2] - at[2]);
      if (now.phase === 'battle' && moved < 0.5) fail(`a second finger's tap stopped the army (it moved ${moved.toFixed(2)} m under the thumb)`);
      console.log(`browser test: a second finger's tap left the thumb steering (the zone moved ${moved.toFixed(1)} m)`);
    }
    for (const [i, unit] of now.player.units.entries()) {
      const from = arrival.player.units[i]?.position;
      if (from) walked = Math.max(walked, Math.hypot(unit.position[0] - from[0], unit.position[2] - from[2]));
    }
  }
  await tab.touch('touchEnd', []);
  const frameTimes = await tab.evaluate('(() => { const times = window.emberFrameTimes; window.emberFrameTimes = null; return times; })()');
  await tab.screenshot('battle.png');
  if (walked < 2) fail(`the units did not walk in the arena (at most ${walked.toFixed(2)} m); the page said:\n${tab.consoleLines.map((line) => line.text).join('\n')}`);
  if (now.phase !== 'fight' && !now.isFighting && !now.gameResult) fail(`the armies did not meet: phase ${now.phase}`);
  console.log(`browser test: the units walked ${walked.toFixed(1)} m and the armies met (phase ${now.phase})`);
  if (frameTimes.length > 10) {
    console.log(`browser test: battle frames on the software renderer: ${frameTimes.length}, median ${percentile(frameTimes, 0.5).toFixed(1)} ms, p95 ${percentile(frameTimes, 0.95).toFixed(1)} ms`);
  }
}

// A second tab finds the game open in the first, runs nothing, and takes the game over when the
// player asks: the first stops and says so, the second plays the same progress.
async function oneGamePerSite(first, tools, server) {
  const firstBoard = (await first.state()).board;
  await first.stored();
  const second = await Tab.open(tools);
  try {
    await second.send('Page.navigate', { url: server.url() });
    const offer = await second.waitFor('the second tab\'s notice', `(() => {
      const notice = document.getElementById('notice');
      return notice && !notice.hidden && document.getElementById('noticeText').textContent;
    })()`);
    await sleep(1000);  // time enough for a game to start, were it allowed to
    if (await second.evaluate(`typeof Module !== 'undefined' && Module.calledRun === true`)) fail('a second tab ran a second game on the save');
    console.log(`browser test: a second tab runs no game and says: "${offer}"`);
    await second.tap(await second.domPoint('#noticeButton'));
    const told = await first.waitFor('the first tab stopping', `(() => {
      const notice = document.getElementById('notice');
      return notice && !notice.hidden && document.getElementById('noticeText').textContent;
    })()`);
    const stoppedAt = (await first.state()).frame;
    const taken = await second.reachLobby();
    if (JSON.stringify(taken.board) !== JSON.stringify(firstBoard)) fail(`the second tab did not play the same progress: ${JSON.stringify(taken.board)} after ${JSON.stringify(firstBoard)}`);
    await sleep(500);
    if ((await first.state()).frame !== stoppedAt) fail('the first tab went on playing after the second took the game over');
    console.log(`browser test: "Play here" moved the game to the second tab; the first says: "${told}"`);
  } finally {
    await second.close();
  }
}

// A browser without WebGL: the page says what is missing instead of staying blank.
async function withoutWebGl(server) {
  const profile = mkdtempSync(join(tmpdir(), 'emberclash-nogl-'));
  const { browser, endpoint } = startBrowser(profile, ['--disable-3d-apis']);
  let tools = null;
  try {
    tools = await DevTools.connect(await endpoint);
    const tab = await Tab.open(tools);
    await tab.send('Page.navigate', { url: server.url() });
    const said = await tab.waitFor('the message of a browser without WebGL', `(() => {
      const notice = document.getElementById('notice');
      return notice && !notice.hidden && document.getElementById('noticeText').textContent;
    })()`);
    if (!said.includes('WebGL 2')) fail(`the page without WebGL says: ${said}`);
    console.log(`browser test: without WebGL the page says: "${said}"`);
  } finally {
    await closeBrowser(browser, tools, profile);
  }
}

async function closeBrowser(browser, tools, profile) {
  const ended = new Promise((resolve) => (browser.exitCode !== null ? resolve() : browser.once('exit', resolve)));
  // Closed through DevTools, the browser ends its helper processes, which write the profile
  // too, before it exits; a signal ends only the main process.
  tools?.send('Browser.close').catch(() => {});
  if (!(await Promise.race([ended.then(() => true), sleep(10000).then(() => false)]))) browser.kill();
  await ended;
  try {
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  } catch (error) {
    console.log(`browser test: the browser's profile ${profile} could not be removed (${error.code}); the test's result stands`);
  }
}

async function main() {
  const server = new PageServer();
  await server.start();
  const profile = mkdtempSync(join(tmpdir(), 'emberclash-browser-'));
  const { browser, endpoint } = startBrowser(profile);
  let tools = null;
  try {
    tools = await DevTools.connect(await endpoint);
    const tab = await Tab.open(tools);
    await firstVisit(tab, server);
    await firstTapStartsSound(tab);
    await landscapeHint(tab);
    await hiddenTabPauses(tab);
    await offlineReload(tab, server);
    await seedBoard(tab);
    await mergeWithAFinger(tab);
    await damagedSaveSetAside(tab);
    await battleByThumb(tab);
    await tab.load(null, { reload: true });  // back to the lobby, as saved
    await oneGamePerSite(tab, tools, server);
    await withoutWebGl(server);
    console.log('browser test: passed');
  } finally {
    await closeBrowser(browser, tools, profile);
    await server.stop();
  }
}

main().catch((error) => {
  if (!process.exitCode) console.error(`browser test: FAILED: ${error.stack ?? error}`);
  process.exitCode = 1;
});
