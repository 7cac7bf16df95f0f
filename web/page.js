// The page around the game: it checks for WebGL 2 before loading anything,
// hands the game its canvas and the page's query as its command line, asks
// for the phone's motion on the first tap where the browser wants that,
// shows the game's notices, and offers window.vroomtrail to automation.
"use strict";

(function () {
  const texts = window.vroomtrailTexts || {};
  const canvas = document.getElementById("canvas");
  const notice = document.getElementById("notice");
  const message = document.getElementById("message");
  const loading = document.getElementById("loading");

  // The game's own table: the first of the browser's languages, by its
  // ISO 639 code, with the languages the game has no table entry for as English.
  const codes = {
    zh: "zh-CN", da: "da", nl: "nl", fr: "fr", de: "de", id: "id", in: "id", it: "it-IT", ja: "ja-JP",
    ko: "ko", nb: "no", nn: "no", no: "no", pt: "pt", ru: "ru", es: "es", th: "th-TH", tr: "tr", vi: "vi",
  };
  function pageText(key) {
    const first = String((navigator.languages && navigator.languages[0]) || navigator.language || "en");
    const code = codes[first.toLowerCase().split(/[-_]/)[0]] || "en";
    return (texts[code] && texts[code][key]) || (texts.en && texts.en[key]) || key;
  }

  let noticeTimer = 0;
  function showNotice(text, seconds) {
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(noticeTimer);
    if (seconds > 0) noticeTimer = setTimeout(() => { notice.style.display = "none"; }, seconds * 1000);
  }

  function showMessage(text) {
    loading.style.display = "none";
    canvas.style.display = "none";
    message.querySelector("p").textContent = text;
    message.style.display = "flex";
    document.body.dataset.state = "cannot-run";
  }

  // What automation reads; filled as the game comes up.
  const api = {
    firstFrameMs: null,
    dump() {
      if (!api.running) throw new Error("the game is not running yet");
      return JSON.parse(Module.UTF8ToString(Module._vt_web_dump()));
    },
    script(line) {
      return new Promise((resolve, reject) => {
        if (!api.running) return reject(new Error("the game is not running yet"));
        const id = nextLine++;
        pendingLines.set(id, { resolve, reject });
        const text = typeof line === "string" ? line : JSON.stringify(line);
        const error = Module.ccall("vt_web_script", "string", ["number", "string"], [id, text]);
        if (error) {
          pendingLines.delete(id);
          reject(new Error(error));
        }
      });
    },
    loopTimes() {
      if (!api.running) return [];
      return JSON.parse(Module.UTF8ToString(Module._vt_web_loop_times()));
    },
    // The buttons a finger can reach now: [{name, x, y, w, h}] in CSS pixels of the page.
    buttons() {
      if (!api.running) return [];
      const box = canvas.getBoundingClientRect();
      return JSON.parse(Module.UTF8ToString(Module._vt_web_buttons())).map((b) => ({
        name: b.name, x: box.left + b.x * box.width, y: box.top + b.y * box.height,
        w: b.w * box.width, h: b.h * box.height,
      }));
    },
    running: false,
  };
  const pendingLines = new Map();
  let nextLine = 1;
  window.vroomtrail = api;

  window.vroomtrailPage = {
    notice: showNotice,
    noWebGL() { showMessage(pageText("web_no_webgl2")); },
    firstFrame() {
      api.firstFrameMs = performance.now();
      loading.style.display = "none";
      document.body.dataset.state = "running";
    },
    installTestInterface() { api.running = true; },
    settleScript(id, error) {
      const line = pendingLines.get(id);
      if (!line) return;
      pendingLines.delete(id);
      if (error) line.reject(new Error(error)); else line.resolve();
    },
  };

  function hasWebGL2() {
    try {
      return !!document.createElement("canvas").getContext("webgl2");
    } catch (e) {
      return false;
    }
  }

  // The game is built with WebAssembly's exceptions: a module holding one
  // empty try block validates only where the browser has them.
  function hasWasmExceptions() {
    try {
      return WebAssembly.validate(new Uint8Array([
        0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,  // magic, version
        0x01, 0x04, 0x01, 0x60, 0x00, 0x00,              // one type: () -> ()
        0x03, 0x02, 0x01, 0x00,                          // one function of it
        0x0a, 0x07, 0x01, 0x05, 0x00, 0x06, 0x40, 0x0b, 0x0b,  // its body: try end end
      ]));
    } catch (e) {
      return false;
    }
  }

  if (!hasWebGL2()) {
    showMessage(pageText("web_no_webgl2"));
    return;
  }
  if (!hasWasmExceptions()) {
    showMessage(pageText("web_old_browser"));
    return;
  }

  // iOS asks for the motion sensor, and only inside a tap; elsewhere motion
  // simply arrives (or never does, and the held finger's drag steers).
  function askForMotion() {
    document.removeEventListener("pointerup", askForMotion, true);
    document.removeEventListener("touchend", askForMotion, true);
    const ask = window.DeviceMotionEvent && DeviceMotionEvent.requestPermission;
    if (typeof ask === "function") {
      ask.call(DeviceMotionEvent).then((answer) => {
        if (answer !== "granted") console.info("vroomtrail: no motion; drag the held finger to steer");
      }, () => {});
    }
  }
  document.addEventListener("pointerup", askForMotion, true);
  document.addEventListener("touchend", askForMotion, true);
  // The page never scrolls or zooms under the game's fingers.
  document.addEventListener("touchmove", (e) => e.preventDefault(), { passive: false });

  // The query is the command line: ?scene=GamePlayOto&autopilot gives
  // --scene GamePlayOto --autopilot.
  const args = [];
  for (const [key, value] of new URLSearchParams(location.search)) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  }

  window.Module = {
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => showMessage(String(what)),
  };

  function load(src) {
    return new Promise((resolve, reject) => {
      const s = document.createElement("script");
      s.src = src;
      s.onload = resolve;
      s.onerror = () => reject(new Error(src + " did not load"));
      document.body.appendChild(s);
    });
  }

  // The packed content and fonts first: its loader queues the files before
  // the program's runtime starts.
  function start() {
    load("vroomtrail-data.js").then(() => load("vroomtrail.js")).catch((e) => showMessage(String(e.message)));
  }

  // One game on the browser's saves at a time: each writes its balance and
  // unlocks whole, so a second tab would overwrite what the first earned.
  // The first page holds the lock until it closes; a later one says so and
  // loads nothing. A page without the locks (not a secure page) cannot
  // check and plays.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("vroomtrail-saves", { ifAvailable: true }, (lock) => {
      if (!lock) {
        showMessage(pageText("web_open_elsewhere"));
        document.body.dataset.state = "open-elsewhere";
        return undefined;
      }
      start();
      return new Promise(() => {});  // held as long as the page lives
    });
  } else {
    start();
  }

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("vroomtrail: no offline copy: " + e));
  }
})();
