// What the browser tests, the screenshots and the bench share: the build
// served as a static site on 127.0.0.1 (answering the online check as
// scripts/serve-web does), Debian's chromium on SwiftShader, and a phone held
// in landscape.
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const webDir = process.env.VT_WEB_DIR || path.resolve(here, "../../build/web");
export const phone = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };

export function chromiumPath() {
  for (const p of ["/usr/lib/chromium/chromium", "/usr/bin/chromium"]) if (fs.existsSync(p)) return p;
  throw new Error("no chromium: run scripts/deps");
}

const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".webmanifest": "application/manifest+json",
};

// The build as a static site on 127.0.0.1, answering the online check as
// scripts/serve-web does; it can be stopped and started again on its port.
export class Site {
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

// Headless chromium drawing WebGL 2 on SwiftShader; `extra` adds switches.
export function launchChromium(extra = []) {
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", ...extra],
  });
}
