// Plays the web page in headless Chromium over the DevTools protocol: the page reaches the lobby
// with a drawn (not blank) frame; a board with two level-1 dragons, made by the desktop program
// and put into the page's storage, loads after a reload; dragging one dragon onto the other with
// the real pointer merges them; after another reload the merged dragon is still there; and a
// damaged stored save is set aside for a new game, the copy kept across reloads; and the fight
// button starts a battle whose units walk the arena on the navigation mesh until the armies meet.
// usage: node --experimental-websocket browser_test.mjs PAGE_FOLDER SEED_FOLDER OUT_FOLDER
// (EMBER_WEB_VERBOSE=1 also prints what the page logs)
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join } from 'node:path';

const [pageFolder, seedFolder, outFolder] = process.argv.slice(2);
const kWaitSeconds = 60;  // a generous bound for each step on a busy machine; never a pass mark
const kDataFolder = '/home/web_user/.local/share/emberclash';

function fail(message) {
  console.error(`browser test: FAILED: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The page's files, as a plain static server would hand them out.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
  const server = createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '');
    const file = join(folder, name);
    if (name.includes('..') || !name || !statSync(file, { throwIfNoEntry: false })?.isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function startBrowser(profile) {
  const flags = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', '--window-size=450,800', 'about:blank',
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

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function main() {
  const server = await serve(pageFolder);
  const pageUrl = `http://127.0.0.1:${server.address().port}/emberclash.html`;
  const profile = mkdtempSync(join(tmpdir(), 'emberclash-browser-'));
  const { browser, endpoint } = startBrowser(profile);
  let tools = null;
  try {
    tools = await DevTools.connect(await endpoint);
    const { targetId } = await tools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await tools.send('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => tools.send(method, params, sessionId);
    const consoleLines = [];
    tools.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
        consoleLines.push({ text, timestamp: message.params.timestamp });
        if (process.env.EMBER_WEB_VERBOSE) console.log(`page: ${text}`);
      } else if (message.method === 'Runtime.exceptionThrown') {
        consoleLines.push({ text: `exception: ${message.params.exceptionDetails.exception?.description ?? message.params.exceptionDetails.text}` });
      }
    });
    await page('Runtime.enable');
    await page('Page.enable');
    await page('Emulation.setDeviceMetricsOverride', { width: 450, height: 800, deviceScaleFactor: 1, mobile: false });

    const evaluate = async (expression) => {
      const { result, exceptionDetails } = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (exceptionDetails) fail(`the page could not evaluate ${expression}: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
      return result.value;
    };
    const waitFor = async (what, expression) => {
      const end = Date.now() + kWaitSeconds * 1000;
      while (Date.now() < end) {
        let value = null;
        try {
          value = await evaluate(expression);
        } catch (error) {
          // Asked while a reload replaces the document: ask the new one.
          if (!String(error.message).includes('(-32000)')) throw error;
        }
        if (value) return value;
        await sleep(100);
      }
      fail(`${what} did not happen within ${kWaitSeconds} s; the page said:\n${consoleLines.map((line) => line.text).join('\n')}`);
    };
    const state = async () => JSON.parse(await evaluate(`Module.UTF8ToString(Module._ember_page_state())`));
    const reachLobby = async () => {
      await waitFor('the lobby', `!window.emberLeftPage && typeof Module !== 'undefined' && Module.calledRun === true &&
        JSON.parse(Module.UTF8ToString(Module._ember_page_state())).scene === 'Game'`);
      // A few frames more: the board is laid out in the scene's first frame.
      const frame = (await state()).frame;
      await waitFor('frames in the lobby', `JSON.parse(Module.UTF8ToString(Module._ember_page_state())).frame > ${frame + 5}`);
      return state();
    };
    const load = async (reload) => {
      consoleLines.length = 0;
      // The old document answers until the new one replaces it: mark it, and wait for one without.
      if (reload) await evaluate('window.emberLeftPage = true');
      if (reload) await page('Page.reload', { ignoreCache: true });
      else await page('Page.navigate', { url: pageUrl });
      return reachLobby();
    };
    const stored = () => waitFor('the data folder kept in IndexedDB', 'Module.emberIsStored()');

    // 1. A first visit: the new-game lobby, drawn.
    const fresh = await load(false);
    console.log(`browser test: lobby reached, board ${JSON.stringify(fresh.board)}`);
    const firstFrame = consoleLines.find((line) => line.text.includes('first frame drawn'));
    const timeOrigin = await evaluate('performance.timeOrigin');
    if (firstFrame?.timestamp) {
      console.log(`browser test: first frame ${Math.round(firstFrame.timestamp - timeOrigin)} ms after the page was opened (${firstFrame.text})`);
    }
    // The browser's own record of when the canvas first showed something, from the page's opening.
    const paints = await evaluate(`performance.getEntriesByType('paint').map((entry) => entry.name + ' ' + Math.round(entry.startTime) + ' ms').join(', ')`);
    if (paints) console.log(`browser test: the page painted: ${paints}`);
    const shot = await page('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(outFolder, 'lobby.png'), Buffer.from(shot.data, 'base64'));
    const look = await evaluate(`(async () => {
      const image = new Image();
      image.src = 'data:image/png;base64,${shot.data}';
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

    // 2. The seeded board: the game stopped, its data folder replaced by the seed, kept, reloaded.
    await evaluate('Module.pauseMainLoop(), true');
    await stored();
    for (const name of readdirSync(seedFolder)) {
      const bytes = readFileSync(join(seedFolder, name)).toString('base64');
      await evaluate(`FS.writeFile('${kDataFolder}/${name}', Uint8Array.from(atob('${bytes}'), (c) => c.charCodeAt(0))), true`);
    }
    await evaluate('Module.emberPersist(), true');
    await stored();
    const seeded = await load(true);
    if (seeded.board[0] !== 'DragonLVL1' || seeded.board[1] !== 'DragonLVL1') fail(`the seeded board did not load: ${JSON.stringify(seeded.board)}`);

    // 3. The drag, with the real pointer: press on the dragon on cell 1, glide, let go on cell 2.
    const canvasPoint = async (cell) => evaluate(`(() => {
      const [x, y] = Module.UTF8ToString(Module._ember_page_point(${cell})).split(' ').map(Number);
      const canvas = Module.canvas, box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
    })()`);
    const from = await canvasPoint(1);
    const to = await canvasPoint(2);
    const mouse = (type, at) => page('Input.dispatchMouseEvent', { type, x: at.x, y: at.y, button: 'left', buttons: type === 'mouseReleased' ? 0 : 1, clickCount: 1 });
    await mouse('mousePressed', from);
    await sleep(100);
    const kSteps = 12;
    for (let step = 1; step <= kSteps; ++step) {
      await mouse('mouseMoved', { x: from.x + (to.x - from.x) * step / kSteps, y: from.y + (to.y - from.y) * step / kSteps });
      await sleep(30);
    }
    await mouse('mouseReleased', to);
    await waitFor('the merge', `(() => {
      const state = JSON.parse(Module.UTF8ToString(Module._ember_page_state()));
      return state.board[1] === 'DragonLVL2' && state.board[0] === null && !state.isMerging;
    })()`);
    console.log('browser test: the two dragons merged');
    await stored();

    // 4. A reload continues where the player left off.
    const reloaded = await load(true);
    if (reloaded.board[1] !== 'DragonLVL2' || reloaded.board[0] !== null) fail(`the merge was not kept: ${JSON.stringify(reloaded.board)}`);
    console.log('browser test: the merged dragon is still there after a reload');

    // 5. A damaged save is set aside, as on the desktop: a new game starts, the copy is kept.
    await evaluate('Module.pauseMainLoop(), true');
    await stored();
    await evaluate(`FS.writeFile('${kDataFolder}/SaveData.dat', 'not a save'), Module.emberPersist(), true`);
    await stored();
    const afterDamage = await load(true);
    if (afterDamage.board[0] !== 'DragonLVL1' || afterDamage.board[1] !== 'MonsterLVL1') fail(`no new game after a damaged save: ${JSON.stringify(afterDamage.board)}`);
    await stored();
    await load(true);
    const setAside = await evaluate(`FS.readdir('${kDataFolder}').filter((name) => name.startsWith('SaveData.dat.corrupt-'))`);
    if (setAside.length !== 1) fail(`the damaged save was not kept aside: ${JSON.stringify(await evaluate(`FS.readdir('${kDataFolder}')`))}`);
    console.log(`browser test: the damaged save was set aside as ${setAside[0]} and a new game began`);
    // 6. A battle: the fight button takes the new game's army into the arena, held arrow keys
    // steer its zone to the bot zone, the units walk after it on the navigation mesh, and the
    // armies meet.
    await waitFor('the fight button', `Module.ccall('ember_page_element_point', 'string', ['string'], ['startFightBtn']) !== ''`);
    const fightButton = await evaluate(`(() => {
      const text = Module.ccall('ember_page_element_point', 'string', ['string'], ['startFightBtn']);
      if (!text) return null;
      const [x, y] = text.split(' ').map(Number);
      const canvas = Module.canvas, box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width / canvas.width, y: box.top + y * box.height / canvas.height };
    })()`);
    if (!fightButton) fail('the lobby shows no fight button');
    await mouse('mousePressed', fightButton);
    await sleep(50);
    await mouse('mouseReleased', fightButton);
    await waitFor('the battle', `JSON.parse(Module.UTF8ToString(Module._ember_page_state())).phase === 'battle'`);
    const arrival = await state();
    if (arrival.player.units.length === 0) fail('the army did not come into the arena');
    console.log(`browser test: the battle began with ${arrival.player.units.map((unit) => unit.name).join(', ')}`);
    const keyCodes = { ArrowUp: 38, ArrowDown: 40, ArrowLeft: 37, ArrowRight: 39 };
    const key = (type, name) => page('Input.dispatchKeyEvent', { type, key: name, code: name, windowsVirtualKeyCode: keyCodes[name], nativeVirtualKeyCode: keyCodes[name] });
    let held = new Set();
    let walked = 0;
    let now = arrival;
    const steerEnd = Date.now() + kWaitSeconds * 1000;
    while (now.phase === 'battle' && Date.now() < steerEnd) {
      const bot = now.bots.find((zone) => zone.active);
      if (!bot) break;
      // As the scenario runner steers: towards the bot zone, the stick's up being the arena's +z.
      const dx = bot.position[0] - now.player.position[0];
      const dz = bot.position[2] - now.player.position[2];
      const wanted = new Set();
      if (Math.abs(dx) > 0.5) wanted.add(dx > 0 ? 'ArrowRight' : 'ArrowLeft');
      if (Math.abs(dz) > 0.5) wanted.add(dz > 0 ? 'ArrowUp' : 'ArrowDown');
      for (const name of held) if (!wanted.has(name)) await key('keyUp', name);
      for (const name of wanted) if (!held.has(name)) await key('rawKeyDown', name);
      held = wanted;
      await sleep(100);
      now = await state();
      for (const [i, unit] of now.player.units.entries()) {
        const from = arrival.player.units[i]?.position;
        if (from) walked = Math.max(walked, Math.hypot(unit.position[0] - from[0], unit.position[2] - from[2]));
      }
    }
    for (const name of held) await key('keyUp', name);
    const battleShot = await page('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(outFolder, 'battle.png'), Buffer.from(battleShot.data, 'base64'));
    if (walked < 2) fail(`the units did not walk in the arena (at most ${walked.toFixed(2)} m); the page said:\n${consoleLines.map((line) => line.text).join('\n')}`);
    if (now.phase !== 'fight' && !now.isFighting && !now.gameResult) fail(`the armies did not meet: phase ${now.phase}`);
    console.log(`browser test: the units walked ${walked.toFixed(1)} m and the armies met (phase ${now.phase})`);
    console.log('browser test: passed');
  } finally {
    const ended = new Promise((resolve) => (browser.exitCode !== null ? resolve() : browser.once('exit', resolve)));
    // Closed through DevTools, the browser ends its helper processes, which write the profile
    // too, before it exits; a signal ends only the main process.
    tools?.send('Browser.close').catch(() => {});
    if (!(await Promise.race([ended.then(() => true), sleep(10000).then(() => false)]))) browser.kill();
    await ended;
    server.close();
    try {
      rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.log(`browser test: the browser's profile ${profile} could not be removed (${error.code}); the test's result stands`);
    }
  }
}

main().catch((error) => {
  if (!process.exitCode) console.error(`browser test: FAILED: ${error.stack ?? error}`);
  process.exitCode = 1;
});
