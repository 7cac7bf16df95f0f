// Figures of the web build in headless chromium (SwiftShader): the time from
// page load to the main menu's first frame, and an autopilot ride's loop
// time per animation frame at 844 x 390, device pixel ratio 2. Prints, asserts
// nothing. Run by scripts/bench-browser; VT_WEB_DIR names the build.
import { Site, launchChromium, phone, webDir } from "./site.mjs";

const seconds = Number(process.env.VT_BENCH_SECONDS || 30);
const site = new Site(webDir);
await site.start();
const base = site.url;
const browser = await launchChromium();
const viewport = phone;
const pct = (a, q) => a.slice().sort((x, y) => x - y)[Math.min(a.length - 1, Math.floor(q * a.length))];

const loads = [];
for (let i = 0; i < 3; i++) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(base);
  await page.waitForFunction(() => window.vroomtrail && window.vroomtrail.firstFrameMs, { timeout: 120000 });
  loads.push(await page.evaluate(() => window.vroomtrail.firstFrameMs));
  await context.close();
}
console.log(`page load to the main menu's first frame: ${loads.map((x) => x.toFixed(0)).join(", ")} ms (median ${pct(loads, 0.5).toFixed(0)})`);

const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport(viewport);
await page.goto(base + "?scene=GamePlayOto&autopilot");
await page.waitForFunction(() => window.vroomtrail && window.vroomtrail.running, { timeout: 120000 });
await page.evaluate(() => window.vroomtrail.script({ click: "ClickCloseTutorial" }).catch(() => {}));
await new Promise((r) => setTimeout(r, 5000));
await page.evaluate(() => window.vroomtrail.loopTimes());
const intervals = await page.evaluate((s) => new Promise((resolve) => {
  const out = [];
  let last = performance.now();
  const end = last + s * 1000;
  const step = (t) => { out.push(t - last); last = t; if (t < end) requestAnimationFrame(step); else resolve(out); };
  requestAnimationFrame(step);
}), seconds);
const work = await page.evaluate(() => window.vroomtrail.loopTimes());
const d = await page.evaluate(() => window.vroomtrail.dump());
const moto = d.objects.find((o) => o.name === "Moto");
const scale = await page.evaluate(() => document.getElementById("canvas").width + "x" + document.getElementById("canvas").height);
console.log(`ride at 844x390 DPR 2 (canvas ${scale}), ${seconds} s of autopilot, state ${d.gameState}, z ${moto && moto.position[2].toFixed(0)}`);
console.log(`  loop work per animation frame: median ${pct(work, 0.5).toFixed(2)} ms, p99 ${pct(work, 0.99).toFixed(2)} ms (${work.length} frames)`);
console.log(`  animation frame interval:      median ${pct(intervals, 0.5).toFixed(2)} ms, p99 ${pct(intervals, 0.99).toFixed(2)} ms, ${(1000 * intervals.length / intervals.reduce((a, b) => a + b, 0)).toFixed(1)} a second`);
await browser.close();
await site.stop();
