// The web build in a real browser: Debian's chromium, headless, drawing
// WebGL 2 on SwiftShader, driven by puppeteer-core as a phone held in
// landscape with a touch screen. Run from scripts/test (or `npm test` here
// after scripts/build-web); VT_WEB_DIR names another build/web. Screenshots
// go to VT_WEB_SHOTS when it is set.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.VT_WEB_DIR || path.resolve(here, "../../build/web");
const shots = process.env.VT_WEB_SHOTS || "";
const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

function chromiumPath() {
  for (const p of ["/usr/lib/chromium/chromium", "/usr/bin/chromium"]) if (fs.existsSync(p)) return p;
  throw new Error("no chromium: run scripts/deps");
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// The build as a static site on 127.0.0.1, answering the online check as
// scripts/serve-web does; it can be stopped and started again on its port.
class Site {
  constructor(dir) {
    this.dir = dir;
    this.onlineChecks = 0;
  }
  async start(port = 0) {
    this.server = http.createServer((req, res) => {
      const url = new URL(req.url, "http://x");
      if (url.pathname === "/connectivity") {
        this.onlineChecks++;
        res.writeHead(204, { "Cache-Control": "no-store" });
        return res.end();
      }
      const file = path.join(this.dir, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ""));
      const target = url.pathname.endsWith("/") ? path.join(file, "index.html") : file;
      fs.readFile(target, (err, body) => {
        if (err) {
          res.writeHead(404);
          return res.end();
        }
        res.writeHead(200, { "Content-Type": types[path.extname(target)] || "application/octet-stream" });
        res.end(body);
      });
    });
    await new Promise((resolve) => this.server.listen(port, "127.0.0.1", resolve));
    this.port = this.server.address().port;
    this.url = `http://127.0.0.1:${this.port}/`;
  }
  async stop() {
    this.server.closeAllConnections();
    await new Promise((resolve) => this.server.close(resolve));
  }
}

let browser;
let site;

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "vroomtrail.wasm")), `no web build in ${webDir}: run scripts/build-web`);
  site = new Site(webDir);
  await site.start();
  browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--lang=en-US"],
  });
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

const rider = (d) => d.objects.find((o) => o.name === "Moto" && o.components.MotobicleScript);

test("the main menu comes up", async () => {
  const { context, page, log } = await openPhone();
  await page.goto(site.url);
  await gameUp(page, log);
  const d = await dump(page);
  assert.equal(d.scene, "Begin");
  const firstFrameMs = await page.evaluate(() => window.vroomtrail.firstFrameMs);
  console.log(`figure: page load to the main menu's first frame: ${firstFrameMs.toFixed(0)} ms`);
  await shot(page, "menu-landscape-en");
  await context.close();
});
