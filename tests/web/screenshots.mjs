// Screenshots of the web build for looking at: the menu, the garage, a ride
// and the game over, at a phone's landscape and portrait sizes, in English and
// Japanese. Writes PNGs into the folder given (default build/web-shots).
//   node tests/web/screenshots.mjs [FOLDER]      (after scripts/build-web)
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.VT_WEB_DIR || path.resolve(here, "../../build/web");
const out = process.argv[2] || path.resolve(here, "../../build/web-shots");
fs.mkdirSync(out, { recursive: true });
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const server = http.createServer((req, res) => {
  const p = new URL(req.url, "http://x").pathname;
  if (p === "/connectivity") return res.writeHead(204).end();
  const f = path.join(webDir, p.endsWith("/") ? p + "index.html" : path.normalize(p));
  fs.readFile(f, (err, body) => (err ? res.writeHead(404).end()
    : res.writeHead(200, { "Content-Type": types[path.extname(f)] || "application/octet-stream" }).end(body)));
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await puppeteer.launch({
  executablePath: fs.existsSync("/usr/lib/chromium/chromium") ? "/usr/lib/chromium/chromium" : "/usr/bin/chromium",
  args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const sizes = {
  landscape: { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true },
  portrait: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: false },
};
const wait = (ms) => new Promise((r) => setTimeout(r, ms));
for (const language of ["en-US", "ja-JP"]) {
  for (const [shape, viewport] of Object.entries(sizes)) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.evaluateOnNewDocument((l) => Object.defineProperty(navigator, "languages", { get: () => [l] }), language);
    await page.goto(base);
    await page.waitForFunction(() => window.vroomtrail && window.vroomtrail.running, { timeout: 120000 });
    const line = (l) => page.evaluate((x) => window.vroomtrail.script(x).catch((e) => e.message), l);
    const name = (what) => path.join(out, `${what}-${shape}-${language.slice(0, 2)}.png`);
    await wait(1500);
    await page.screenshot({ path: name("menu") });
    await line({ load: "ChooseMoto" });
    await wait(1500);
    await page.screenshot({ path: name("garage") });
    await line({ click: "btPlay" });
    await line({ click: "btPlayBg" });
    await wait(1500);
    await line({ click: "ClickCloseTutorial" });
    await line({ touch: "down", finger: 0 });
    await wait(5000);
    await page.screenshot({ path: name("ride") });
    await line({ tilt: 1.0 });
    await page.waitForFunction(() => window.vroomtrail.dump().gameState === "GAMEOVER", { timeout: 60000 });
    await line({ touch: "up", finger: 0 });
    await wait(6000);
    await page.screenshot({ path: name("gameover") });
    // Behind the game over's full-screen ad (where one loaded), the panel.
    await line({ ad: "close" });
    await wait(1500);
    await page.screenshot({ path: name("gameover-panel") });
    await context.close();
    console.log(`${language} ${shape}: menu, garage, ride, game over`);
  }
}
await browser.close();
server.close();
console.log(`screenshots in ${out}`);
