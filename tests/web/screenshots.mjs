// Screenshots of the web build for looking at: the menu, the garage, a ride,
// the game over and the next ride beside the first one's ghost, at a phone's
// landscape and portrait sizes, in English and Japanese. Writes PNGs into the folder given (default build/web-shots).
//   node tests/web/screenshots.mjs [FOLDER]      (after scripts/build-web)
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { Site, launchChromium, phone, webDir } from "./site.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const out = process.argv[2] || path.resolve(here, "../../build/web-shots");
fs.mkdirSync(out, { recursive: true });
const site = new Site(webDir);
await site.start();
const base = site.url;
const browser = await launchChromium();
const sizes = {
  landscape: phone,
  portrait: { ...phone, width: phone.height, height: phone.width, isLandscape: false },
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
    // Again, after the start a little to the left, while the first ride's
    // ghost rides on down the middle.
    await line({ click: "btPlay" });
    await wait(1500);
    await line({ tilt: 0.0 });
    await line({ click: "ClickCloseTutorial" });
    await line({ touch: "down", finger: 0 });
    await wait(2000);
    await line({ tilt: -0.3 });
    await wait(600);
    await line({ tilt: 0.0 });
    await wait(600);
    await page.screenshot({ path: name("ride-ghost") });
    await context.close();
    console.log(`${language} ${shape}: menu, garage, ride, game over, ride with a ghost`);
  }
}
await browser.close();
await site.stop();
console.log(`screenshots in ${out}`);
