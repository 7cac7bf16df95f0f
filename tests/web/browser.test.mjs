// The web build in a real browser: Debian's chromium, headless, drawing
// WebGL 2 on SwiftShader, driven by puppeteer-core as a phone held in
// landscape with a touch screen. Run from scripts/test (or `npm test` here
// after scripts/build-web); VT_WEB_DIR names another build/web. Screenshots
// go to VT_WEB_SHOTS when it is set.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import { spawnSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { Site, launchChromium, phone, webDir } from "./site.mjs";

const shots = process.env.VT_WEB_SHOTS || "";

let browser;
let site;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "vroomtrail.wasm")), `no web build in ${webDir}: run scripts/build-web`);
  site = new Site(webDir);
  await site.start();
  browser = await launchChromium(["--autoplay-policy=no-user-gesture-required", "--lang=en-US"]);
});

after(async () => {
  if (browser) await browser.close();
  if (site) await site.stop();
});

// A page in a context of its own (its own storage), as a phone in landscape.
async function openPhone({ language = "en-US", viewport = phone, beforeLoad } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("page error: " + e.message));
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(navigator, "languages", { get: () => [lang] });
    Object.defineProperty(navigator, "language", { get: () => lang });
  }, language);
  if (beforeLoad) await beforeLoad(page);
  return { context, page, log };
}

async function gameUp(page, log, timeout = 60000) {
  try {
    await page.waitForFunction(() => document.body.dataset.state === "running" && window.vroomtrail.running, {
      timeout, polling: 100,
    });
  } catch (e) {
    throw new Error(`the game did not come up: ${e.message}\n${log.join("\n")}`);
  }
}

const dump = (page) => page.evaluate(() => window.vroomtrail.dump());
const script = (page, line) => page.evaluate((l) => window.vroomtrail.script(l), JSON.stringify(line));

// Waits until `check(dump)` holds, running frames meanwhile.
async function until(page, what, check, timeout = 30000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await dump(page);
    if (check(last)) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}; scene ${last && last.scene}, state ${last && last.gameState}`);
}

// Taps the centre of the named button as a finger would.
async function tap(page, name) {
  const buttons = await page.evaluate(() => window.vroomtrail.buttons());
  const b = buttons.find((x) => x.name === name);
  assert.ok(b, `no reachable button "${name}" (reachable: ${buttons.map((x) => x.name).join(", ")})`);
  await page.touchscreen.tap(b.x + b.w / 2, b.y + b.h / 2);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name + ".png") });
}

// The unlock tables are lists of [key, value] pairs, in the file's order.
const unlocked = (table, key) => (table.find(([k]) => k === key) || [])[1];
const rider = (d) => d.objects.find((o) => o.name === "Moto" && o.components.MotobicleScript);


const frames = (page, n) => page.evaluate((k) => new Promise((resolve) => {
  let left = k;
  const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), n);

// The phone held still at a reading (m/s^2 along its own axes), sent 60
// times a second by the page itself, as a sensor does; null stops it.
const holdMotion = (page, g) => page.evaluate((reading) => {
  clearInterval(window.testMotion);
  if (!reading) return;
  const send = () => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
    accelerationIncludingGravity: { x: reading[0], y: reading[1], z: reading[2] }, interval: 16,
  }));
  send();
  window.testMotion = setInterval(send, 16);
}, g);

// The page's download links are caught as they are clicked, their files
// kept in window.testDownloads.
const catchDownloads = (page) => page.evaluate(() => {
  window.testDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (this.download) {
      const name = this.download;
      window.testDownloads.push(fetch(this.href).then((r) => r.arrayBuffer()).then((b) => ({
        name, head: Array.from(new Uint8Array(b).slice(0, 8)), size: b.byteLength, bytes: Array.from(new Uint8Array(b)),
      })));
      return;
    }
    return click.call(this);
  };
});
async function nextDownload(page) {
  await page.waitForFunction(() => window.testDownloads.length > 0, { timeout: 15000, polling: 100 });
  return page.evaluate(() => window.testDownloads.shift());
}

// One phone through the whole flow, as a player would: the menu, taps
// through the menus into a ride, a held finger, tilts, a crash, the garage,
// a reload. Later steps build on the earlier, so they share one page.
test("on a phone: menu, taps, a held touch rides, motion steers, progress survives a reload", async (t) => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);

  await t.test("the main menu comes up", async () => {
    await gameUp(page, log);
    const d = await dump(page);
    assert.equal(d.scene, "Begin");
    const firstFrameMs = await page.evaluate(() => window.vroomtrail.firstFrameMs);
    console.log(`figure: page load to the main menu's first frame: ${firstFrameMs.toFixed(0)} ms`);
    const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
    assert.deepEqual(canvas, [phone.width * 2, phone.height * 2], "the canvas has the page's size times the pixel ratio");
    await shot(page, "menu-landscape-en");
  });

  await t.test("the menus work by taps", async () => {
    const buttons = (await page.evaluate(() => window.vroomtrail.buttons())).map((b) => b.name);
    if (buttons.includes("CloseTutorial")) {
      await tap(page, "CloseTutorial");
      await until(page, "the tutorial to close", () => true);
    }
    await tap(page, "Play");
    await until(page, "the garage", (d) => d.scene === "ChooseMoto" || d.scene === "ChooseCar");
    await frames(page, 30);
    await shot(page, "garage-landscape-en");
    await tap(page, "btPlay");
    await frames(page, 10);
    await shot(page, "garage-roads-landscape-en");
    await tap(page, "btPlayBg");
    await until(page, "the ride", (d) => d.scene === "GamePlayOto");
    await frames(page, 20);
    const reachable = (await page.evaluate(() => window.vroomtrail.buttons())).map((b) => b.name);
    if (reachable.includes("ClickCloseTutorial")) await tap(page, "ClickCloseTutorial");
    await until(page, "the ride to run", (d) => d.gameState === "PLAYING");
  });

  await t.test("a held touch rides", async () => {
    const start = rider(await dump(page));
    const speed0 = start.components.MotobicleScript.speed;
    await page.touchscreen.touchStart(phone.width * 0.5, phone.height * 0.6);
    const d = await until(page, "the rider to speed up and move",
      (x) => rider(x).components.MotobicleScript.speed > speed0 + 30 && rider(x).position[2] > start.position[2] + 20);
    assert.equal(d.gameState, "PLAYING");
    await shot(page, "ride-landscape-en");
  });

  // The rider's x across the road; each step steers one way for a few game
  // frames from near the middle and checks it moved that way.
  const x = async () => rider(await dump(page)).position[0];
  async function forGameFrames(n, meanwhile = async () => {}) {
    const start = (await dump(page)).frame;
    while ((await dump(page)).frame < start + n) await meanwhile();
  }
  async function steers(what, sign, act) {
    const before = await x();
    await act();
    const after = await x();
    assert.ok(sign * (after - before) > 0.05, `${what}: x ${before} -> ${after}`);
  }

  await t.test("with no motion, dragging the held finger sideways steers", async () => {
    await steers("a drag to the left steers left", -1, async () => {
      await page.touchscreen.touchMove(phone.width * 0.4, phone.height * 0.6);
      await forGameFrames(12);
    });
    await steers("a drag to the right steers right", +1, async () => {
      await page.touchscreen.touchMove(phone.width * 0.6, phone.height * 0.6);
      await forGameFrames(24);
    });
    await page.touchscreen.touchMove(phone.width * 0.5, phone.height * 0.6);
  });

  await t.test("device motion steers, both ways, along the turned screen", async () => {
    // Landscape (screen.orientation.angle 90): the screen's right is the
    // phone's bottom edge, so its right side low reads +y.
    assert.equal(await page.evaluate(() => screen.orientation.angle), 90);
    await steers("left side down steers left", -1, async () => {
      await holdMotion(page, [0, -2.5, 9.5]);
      await forGameFrames(12);
    });
    await steers("right side down steers right", +1, async () => {
      await holdMotion(page, [0, 2.5, 9.5]);
      await forGameFrames(24);
    });
    await holdMotion(page, null);
  });

  await t.test("a crash ends the ride and its best distance is kept", async () => {
    await script(page, { tilt: 1.0 });
    const d = await until(page, "the crash", (x) => x.gameState === "GAMEOVER");
    await page.touchscreen.touchEnd();
    assert.ok(d.prefs.bestScore > 0, "a best distance is stored");
    // The game over shows a full-screen ad where one has loaded; the
    // test's line closes it (a finger's close is the ad overlay's own test).
    await new Promise((r) => setTimeout(r, 5000));
    await shot(page, "gameover-ad-landscape-en");
    const closed = await page.evaluate(() => window.vroomtrail.script({ ad: "close" }).then(() => "", (e) => e.message));
    assert.ok(closed === "" || /no ad is on the screen/.test(closed), closed);
    await frames(page, 60);
    await shot(page, "gameover-landscape-en");
  });

  let before;
  await t.test("an unlock in the garage pays from the balance", async () => {
    await script(page, { load: "ChooseMoto" });
    await until(page, "the garage", (x) => x.scene === "ChooseMoto");
    await tap(page, "showNextCar");
    await frames(page, 10);
    await tap(page, "btUnlock");
    before = await until(page, "vehicle 1 unlocked", (x) => unlocked(x.dicStateCar, "car1") === 1);
    assert.ok(before.coin < 1000, `the unlock was paid: ${before.coin}`);
    // Saved when the next frame ends; a moment for the database to answer.
    await frames(page, 10);
    await new Promise((r) => setTimeout(r, 500));
  });

  await t.test("the balance, the unlock and the best distance survive a reload", async () => {
    await page.reload();
    await gameUp(page, log);
    const d = await dump(page);
    assert.equal(d.coin, before.coin);
    assert.equal(d.prefs.coinNow, before.prefs.coinNow);
    assert.equal(unlocked(d.dicStateCar, "car1"), 1);
    assert.equal(d.prefs.bestScore, before.prefs.bestScore);
    assert.ok(site.onlineChecks > 0, "the menu's online check reached the page's own server");
  });
  await context.close();
});

// What the page needs before it downloads the game, each taken away in turn.
const missing = [
  {
    what: "WebGL 2", shot: "no-webgl2-en", says: /WebGL 2/,
    remove: () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === "webgl2" ? null : get.call(this, kind, ...rest);
      };
    },
  },
  {
    what: "WebAssembly's exceptions", shot: "old-browser-en", says: /too old/,
    remove: () => {
      const validate = WebAssembly.validate;
      // The probe is the only module the page validates before the game loads.
      WebAssembly.validate = (bytes) => (bytes.length < 64 ? false : validate(bytes));
    },
  },
];
for (const m of missing) {
  test(`a page without ${m.what} says so instead of an empty canvas`, async () => {
    const { context, page } = await openPhone({ beforeLoad: (p) => p.evaluateOnNewDocument(m.remove) });
    const asked = [];
    page.on("request", (r) => asked.push(new URL(r.url()).pathname));
    await page.goto(site.url);
    await page.waitForFunction(() => document.body.dataset.state === "cannot-run", { timeout: 10000 });
    const text = await page.$eval("#message", (m) => (getComputedStyle(m).display !== "none" ? m.textContent : ""));
    assert.match(text, m.says);
    assert.ok(!asked.some((p) => p.endsWith(".wasm")), "the game is not even downloaded");
    await shot(page, m.shot);
    await context.close();
  });
}

test("a second tab on the same saves says the game is open elsewhere, and plays once the first is closed", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  const second = await context.newPage();
  await second.setViewport(phone);
  const asked = [];
  second.on("request", (r) => asked.push(new URL(r.url()).pathname));
  await second.goto(site.url);
  await second.waitForFunction(() => document.body.dataset.state === "open-elsewhere", { timeout: 10000 });
  const text = await second.$eval("#message", (m) => (getComputedStyle(m).display !== "none" ? m.textContent : ""));
  assert.match(text, /another tab/);
  assert.ok(!asked.some((p) => p.endsWith(".wasm") || p.endsWith(".data")), "the second game is not even loaded");
  await page.close();
  const log2 = [];
  second.on("console", (m) => log2.push(m.text()));
  await second.reload();
  await gameUp(second, log2);
  await context.close();
});

test("storage that cannot be opened plays on, with a notice that progress is not kept", async () => {
  const { context, page, log } = await openPhone({
    beforeLoad: (p) => p.evaluateOnNewDocument(() => {
      const blocked = { open() { throw new DOMException("The user denied permission to access the database.", "SecurityError"); } };
      Object.defineProperty(window, "indexedDB", { get: () => blocked });
    }),
  });
  await page.goto(site.url);
  await gameUp(page, log);
  const notice = await page.$eval("#notice", (n) => (getComputedStyle(n).display !== "none" ? n.textContent : ""));
  assert.match(notice, /progress/);
  await tap(page, "Play");
  await until(page, "the garage", (d) => d.scene === "ChooseMoto" || d.scene === "ChooseCar");
  await shot(page, "storage-notice-en");
  await context.close();
});

test("the test interface refuses a bad line and reports one that fails", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  const refused = await page.evaluate(() => window.vroomtrail.script('{"frame": 3, "tilt": 1}').then(() => "", (e) => e.message));
  assert.match(refused, /no "frame"/);
  const failed = await page.evaluate(() => window.vroomtrail.script('{"click": "NoSuchButton"}').then(() => "", (e) => e.message));
  assert.equal(failed, 'vroomtrail.script: no active object named "NoSuchButton"');
  await page.evaluate(() => window.vroomtrail.script('{"load": "ChooseMoto"}'));
  assert.equal((await dump(page)).scene, "ChooseMoto");
  await context.close();
});

test("a store link opens the store's web page in a new tab, and a share gives the PNG", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  const reachable = async (name) => (await page.evaluate(() => window.vroomtrail.buttons())).some((b) => b.name === name);
  if (await reachable("CloseTutorial")) {
    await tap(page, "CloseTutorial");
    await frames(page, 10);
  }
  // More games shows a promoted game; its download button is a store link.
  await tap(page, "Show");
  const end = Date.now() + 10000;
  while (!(await reachable("btDownload")) && Date.now() < end) await new Promise((r) => setTimeout(r, 200));
  const opened = new Promise((resolve) => context.on("targetcreated", resolve));
  await tap(page, "btDownload");
  const tab = await Promise.race([opened, new Promise((r) => setTimeout(() => r(null), 10000))]);
  const url = tab ? tab.url() : "nothing opened";
  // The new tab hides the game's; back to it.
  if (tab && tab.type() === "page") await (await tab.page()).close();
  await page.bringToFront();
  assert.match(url, /^https:\/\/store\.example\.invalid\/store\/apps\/details\?id=com\.vroomtrail\./,
    "the store link as the store's web page");
  if (await reachable("btClose")) await tap(page, "btClose");
  await frames(page, 10);

  // Headless chromium offers no share sheet for files: the picture is
  // downloaded.
  await catchDownloads(page);
  await tap(page, "btShare");
  const file = await nextDownload(page);
  assert.match(file.name, /^Vroomtrail-\d{8}-\d{6}-\d+\.png$/);
  assert.deepEqual(file.head, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a], "the download is a PNG");
  assert.ok(file.size > 10000, `a picture of the screen, ${file.size} bytes`);
  await context.close();
});

test("a hidden page pauses the game as a phone's background does", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  // Another tab in front hides this one; its game time stands still.
  const other = await context.newPage();
  await other.bringToFront();
  await page.waitForFunction(() => document.hidden, { timeout: 10000 });
  const hidden = await dump(page);
  await new Promise((r) => setTimeout(r, 1500));
  const later = await dump(page);
  assert.equal(later.frame, hidden.frame, "no game frame runs while the page is hidden");
  await page.bringToFront();
  const shown = Date.now();
  await page.waitForFunction(() => !document.hidden, { timeout: 10000 });
  await frames(page, 10);
  const back = await dump(page);
  const since = (Date.now() - shown) / 1000;
  assert.ok(back.frame > hidden.frame, "the game goes on when the page is shown again");
  assert.ok(back.time - hidden.time <= since + 0.2,
    `the 1.5 s away are not caught up: ${(back.time - hidden.time).toFixed(2)} s of game in ${since.toFixed(2)} s shown`);
  await context.close();
});

// Last: it stops the server.
test("after one visit the page plays offline from its service worker", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  await page.waitForFunction(async () => {
    const r = await navigator.serviceWorker.ready;
    return !!r.active && !!navigator.serviceWorker.controller;
  }, { timeout: 30000, polling: 200 }).catch(async () => {
    await page.reload();
    await gameUp(page, log);
  });
  const port = site.port;
  await site.stop();
  try {
    await page.reload();
    await gameUp(page, log);
    assert.equal((await dump(page)).scene, "Begin");
    await shot(page, "offline-menu-en");
  } finally {
    await site.start(port);
    await context.close();
  }
});

test("a ride's SAVE RIDE downloads its recording, which the node runner replays", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  const reachable = async (name) => (await page.evaluate(() => window.vroomtrail.buttons())).some((b) => b.name === name);
  if (await reachable("CloseTutorial")) await tap(page, "CloseTutorial");
  await script(page, { load: "GamePlayOto" });
  await until(page, "the ride", (d) => d.scene === "GamePlayOto");
  await frames(page, 20);
  if (await reachable("ClickCloseTutorial")) await tap(page, "ClickCloseTutorial");
  await until(page, "the ride to run", (d) => d.gameState === "PLAYING");
  await page.touchscreen.touchStart(phone.width * 0.5, phone.height * 0.6);
  await script(page, { tilt: 1.0 });
  const over = await until(page, "the crash", (x) => x.gameState === "GAMEOVER");
  await page.touchscreen.touchEnd();
  // The game over shows a full-screen ad where one has loaded, a moment
  // later; the test's line closes it.
  await new Promise((r) => setTimeout(r, 5000));
  await page.evaluate(() => window.vroomtrail.script({ ad: "close" }).catch(() => {}));
  await frames(page, 60);
  await catchDownloads(page);
  await tap(page, "btSaveReplay");
  const file = await nextDownload(page);
  assert.match(file.name, /^vroomtrail-ride-\d{4}-\d{2}-\d{2}-\d{6}\.vtreplay$/);
  assert.equal(Buffer.from(file.head).toString("latin1"), "VTREPLAY");
  console.log(`figure: a short ride's recording from the page (its session from launch): ${file.size} bytes`);
  await frames(page, 5);
  await shot(page, "gameover-ride-saved-landscape-en");

  // The same file as the ride filed in the saves' rides/, and a web one:
  // the node runner (the same arithmetic) replays it to its end.
  const here = path.dirname(fileURLToPath(import.meta.url));
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "vt-web-ride-"));
  const saved = path.join(dir, file.name);
  fs.writeFileSync(saved, Buffer.from(file.bytes));
  const runner = path.resolve(webDir, "../wasm/vroomtrail_node.js");
  assert.ok(fs.existsSync(runner), `no ${runner}: scripts/test-web builds it`);
  const content = path.resolve(here, "../../content");
  // node's own fetch would stand in for the runner's file reads.
  const run = (...args) => spawnSync("node", ["--no-experimental-fetch", runner, ...args], { encoding: "utf8" });
  const show = run("replay", "show", saved);
  assert.equal(show.status, 0, show.stderr);
  assert.match(show.stdout, /"backend": "web"/);
  const distance = Number((show.stdout.match(/"distance": (\d+)/) || [])[1]);
  assert.ok(distance > 0 && distance === over.prefs.bestScore, `the ride's distance ${distance}, the best ${over.prefs.bestScore}`);
  const replay = run("--headless", "--replay", saved, "--content", content, "--dump", path.join(dir, "end.json"));
  assert.equal(replay.status, 0, replay.stderr);
  const replayed = JSON.parse(fs.readFileSync(path.join(dir, "end.json"), "utf8"));
  assert.equal(replayed.gameState, "GAMEOVER", "the replay rides to the same game over");
  assert.equal(replayed.prefs.bestScore, over.prefs.bestScore, "the replay rides the same distance");
  fs.rmSync(dir, { recursive: true, force: true });

  // The ride is filed in the saves' rides/ (the last rides and the best on
  // this vehicle and road), which the database keeps across a reload.
  const rides = () => page.evaluate(() => window.Module.FS.readdir("/saves/rides").filter((n) => n.endsWith(".vtreplay")).sort());
  const filed = await rides();
  assert.deepEqual(filed, ["best-moto-0-0.vtreplay", "ride-000001.vtreplay"]);
  await frames(page, 10);
  await new Promise((r) => setTimeout(r, 500));
  await page.reload();
  await gameUp(page, log);
  assert.deepEqual(await rides(), filed);
  await context.close();
});
