// Headless Chromium driven over its DevTools protocol (chrome-remote-interface): a phone's
// viewport with touch, the page's console, touches, screenshots.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const CDP = require("chrome-remote-interface");

// Chromium from PATH, or the one $CHROMIUM names.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no Chromium found on PATH (scripts/setup installs Debian's chromium); or set CHROMIUM");
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

class Browser {
  // Starts Chromium with its software WebGL2 (SwiftShader through ANGLE) and no network of its own.
  static async launch(extra = []) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "hexhold-chromium-"));
    const args = [
      "--headless=new", "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
      "--disable-gpu-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--disable-quic", "--disable-extensions",
      "--autoplay-policy=document-user-activation-required", "--disable-renderer-backgrounding",
      "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
      "--remote-debugging-port=0", `--user-data-dir=${profile}`, ...extra, "about:blank",
    ];
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe"] });
    const port = await new Promise((resolve, reject) => {
      let text = "";
      const timer = setTimeout(() => reject(new Error("Chromium did not start:\n" + text)), 30000);
      child.stderr.on("data", (chunk) => {
        text += chunk;
        const found = /DevTools listening on ws:\/\/[^:]+:(\d+)\//.exec(text);
        if (found) { clearTimeout(timer); resolve(Number(found[1])); }
      });
      child.on("exit", (code) => reject(new Error(`Chromium ended (${code}):\n${text}`)));
    });
    child.stderr.resume();
    const browser = new Browser(child, port, profile);
    return browser;
  }

  constructor(child, port, profile) {
    this.child = child;
    this.port = port;
    this.profile = profile;
  }

  // A new tab with a phone's viewport (CSS pixels) and touch, its console collected in `lines`.
  async open(width, height) {
    const target = await CDP.New({ port: this.port });
    const client = await CDP({ port: this.port, target });
    const page = new Page(client, target);
    await page.start(width, height);
    return page;
  }

  async close() {
    this.child.kill("SIGTERM");
    await new Promise((resolve) => { if (this.child.exitCode !== null) resolve(); else this.child.on("exit", resolve); });
    try {
      fs.rmSync(this.profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
    } catch {
      // Chromium's last writes may still be landing; the folder is a temporary one.
    }
  }
}

class Page {
  constructor(client, target) {
    this.client = client;
    this.target = target;
    this.lines = [];
    this.errors = [];
    this.fingers = new Map();
  }

  async start(width, height) {
    const { Page: page, Runtime, Emulation, Log } = this.client;
    Runtime.consoleAPICalled((event) => {
      this.lines.push(event.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" "));
    });
    Runtime.exceptionThrown((event) => this.errors.push(event.exceptionDetails.exception?.description || event.exceptionDetails.text));
    Log.entryAdded((event) => { if (event.entry.level === "error") this.errors.push(event.entry.text); });
    await Promise.all([page.enable(), Runtime.enable(), Log.enable()]);
    await this.resize(width, height);
  }

  async resize(width, height) {
    const { Emulation } = this.client;
    this.width = width;
    this.height = height;
    await Emulation.setDeviceMetricsOverride({ width, height, deviceScaleFactor: 1, mobile: true,
      screenOrientation: width < height ? { type: "portraitPrimary", angle: 0 } : { type: "landscapePrimary", angle: 90 } });
    await Emulation.setTouchEmulationEnabled({ enabled: true, maxTouchPoints: 5 });
  }

  async goto(url) {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.navigate({ url });
    await loaded;
  }

  async reload() {
    const loaded = this.client.Page.loadEventFired();
    await this.client.Page.reload({ ignoreCache: false });
    await loaded;
  }

  // The value of a JavaScript expression in the page (promises awaited).
  async eval(expression) {
    const result = await this.client.Runtime.evaluate({ expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) throw new Error(`${expression}: ${result.exceptionDetails.exception?.description || result.exceptionDetails.text}`);
    return result.result.value;
  }

  // Waits until the expression is true in the page; `what` names it when it never is.
  async waitFor(expression, what, timeoutMs = 60000) {
    const end = Date.now() + timeoutMs;
    while (Date.now() < end) {
      if (await this.eval(expression)) return;
      await sleep(50);
    }
    throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}\n${this.lines.slice(-20).join("\n")}`);
  }

  // Fingers on the page, by id, at page pixels: one goes down, moves, lifts; the others stay.
  async press(id, x, y) {
    this.fingers.set(id, { x, y, id, radiusX: 4, radiusY: 4, force: 1 });
    await this.client.Input.dispatchTouchEvent({ type: "touchStart", touchPoints: [...this.fingers.values()] });
  }

  async move(id, x, y) {
    this.fingers.set(id, { x, y, id, radiusX: 4, radiusY: 4, force: 1 });
    await this.client.Input.dispatchTouchEvent({ type: "touchMove", touchPoints: [...this.fingers.values()] });
  }

  // A touchEnd names the fingers it lifts: a move that leaves a finger out lifts the first one
  // down instead (Chromium 156), which let a stick finger go and kept a tap's finger pressed.
  async lift(id) {
    const finger = this.fingers.get(id);
    if (!finger) return;
    this.fingers.delete(id);
    await this.client.Input.dispatchTouchEvent({ type: "touchEnd", touchPoints: [finger] });
  }

  async tap(x, y, id = 9) {
    await this.press(id, x, y);
    await this.lift(id);
  }

  async screenshot(file) {
    const { data } = await this.client.Page.captureScreenshot({ format: "png" });
    fs.writeFileSync(file, Buffer.from(data, "base64"));
  }

  async close() {
    await this.client.close();
    await CDP.Close({ port: this.client.port || undefined, id: this.target.id }).catch(() => {});
  }
}

module.exports = { Browser, Page, sleep };
