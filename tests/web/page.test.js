// The page in headless Chromium at a phone's size, upright and turned, played by touch: it loads
// and shows the promo panel (a screenshot in build/web-test/), sound starts after the first tap,
// the whole tutorial script plays into day 1 (two tiles bought, wood collected and sold, the
// castle upgraded), and a reload keeps the save. Also:
// without WebGL2 the page says so. Needs build/web (make web) and scripts/setup's npm package.
//   node --test tests/web/        (HEXHOLD_WEB_DIR names another build)
"use strict";

const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { after, before, describe, test } = require("node:test");
const { Browser } = require("./Browser.js");
const { ScriptPlayer } = require("./ScriptPlayer.js");
const { root, serve } = require("./StaticServer.js");

const shots = path.join(root, "build", "web-test");
const tutorial = path.join(root, "assets", "scripts", "tutorial.txt");
const frameSeconds = 1 / 60;

async function status(page) {
  return JSON.parse(await page.eval("Module.UTF8ToString(Module._hexhold_status())"));
}

// Errors the page wrote, but the browser's own about a missing favicon and such.
function gameErrors(page) {
  return page.errors.concat(page.lines.filter((line) => /error|does not compile|does not link|Aborted/i.test(line)));
}

let server;
let base;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
});

after(() => server.close());

for (const [width, height] of [[412, 915], [915, 412]]) {
  describe(`the page at ${width}x${height} by touch`, () => {
    let browser;
    let page;
    let player;
    let tilesAtStart;
    let tilesBought;

    before(async () => {
      browser = await Browser.launch();
      page = await browser.open(width, height);
      // A stick finger touches down below the island's middle, clear of every button.
      player = new ScriptPlayer(page, [width / 2, height * 0.62]);
    });

    after(async () => {
      await page.close();
      await browser.close();
    });

    test("loads and shows the promo panel", async () => {
      await page.goto(`${base}?lockstep&report`);
      await page.waitFor("!!(window.Module && Module.calledRun && Module._hexhold_frames)", "the program to start");
      await player.runTo(30);
      await page.waitFor("window.hexholdFirstFrameAt !== undefined", "the first frame");
      const shown = await status(page);
      assert.equal(shown.promo, true, "the promo panel is on show while the game loads");
      assert.equal(await page.eval("getComputedStyle(document.getElementById('loading')).display"), "none");
      const size = await page.eval("[document.getElementById('canvas').width, document.getElementById('canvas').height]");
      assert.deepEqual(size, [width, height], "the canvas fills the page");
      const file = path.join(shots, `promo-${width}x${height}.png`);
      await page.screenshot(file);
      assert.ok(fs.statSync(file).size > 20000, `${file} holds a picture`);
      tilesAtStart = shown.openTiles;
      assert.deepEqual(gameErrors(page), []);
    });

    test("starts sound after the first tap", async () => {
      const before = await page.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
      assert.equal(before, "suspended", "no sound before a tap");
      await page.tap(width / 2, height * 0.45);  // the promo's title: no button there
      await page.waitFor("Module.SDL2.audioContext.state === 'running'", "the audio to run", 10000);
    });

    test("plays the whole tutorial by touch into day 1", async () => {
      const last = await player.play(tutorial);
      await player.runTo(last + Math.round(0.5 / frameSeconds));
      assert.deepEqual(player.clicks.filter((click) => !click.found), [], "every button the script taps is on show");
      const now = await status(page);
      assert.equal(now.tutorialSteps, 5, `every step of the tutorial is done (${JSON.stringify(now)})`);
      assert.equal(now.day, 1);
      assert.equal(now.openTiles, tilesAtStart + 2, "the wood factory's and the market's tiles are open");
      for (const line of [/Wood factory opened/, /Market opened/, /step 5 of 5 done: Upgrade/, /tutorial finished/, /period start: day 1/]) {
        assert.ok(page.lines.some((text) => line.test(text)), `${line} in\n${page.lines.join("\n")}`);
      }
      tilesBought = now.openTiles;
      await page.screenshot(path.join(shots, `day1-${width}x${height}.png`));
      assert.deepEqual(gameErrors(page), []);
    });

    test("keeps the save across a reload", async () => {
      await page.waitFor("Module.hexholdStorage.kept > 0 && !Module.hexholdStorage.running", "the save to be kept", 20000);
      assert.equal(await page.eval("Module.hexholdStorage.failed"), 0);
      await page.reload();
      await page.waitFor("!!(window.Module && Module.calledRun && Module._hexhold_frames)", "the program to start again");
      await player.runTo(Math.round(3 / frameSeconds));  // past the promo's loading
      const again = await status(page);
      assert.equal(again.openTiles, tilesBought, "the bought tile is still open");
      assert.deepEqual(gameErrors(page), []);
    });

    if (width < height) {
      test("says so when the browser refuses to store a save, and keeps the last one", async () => {
        // Storage full: IndexedDB refuses every write from now on.
        await page.eval(`IDBObjectStore.prototype.put = function () {
          throw new DOMException("the quota is used up", "QuotaExceededError");
        }; true`);
        // Out of sight the game pauses and saves; the copy to IndexedDB is refused.
        await page.eval("Module._hexhold_page_hidden(1), Module._hexhold_page_hidden(0), true");
        await page.waitFor("Module.hexholdStorage.failed > 0 && !Module.hexholdStorage.running", "the refused copy");
        const message = await page.eval("[getComputedStyle(document.getElementById('message')).display, document.getElementById('message').textContent]");
        assert.equal(message[0], "block", "the message is on show");
        assert.match(message[1], /QuotaExceededError/);
        assert.match(message[1], /full/);
        await page.screenshot(path.join(shots, `refused-${width}x${height}.png`));
        await page.reload();
        await page.waitFor("!!(window.Module && Module.calledRun && Module._hexhold_frames)", "the program to start again");
        await player.runTo(Math.round(3 / frameSeconds));
        assert.equal((await status(page)).openTiles, tilesBought, "the last kept save loads");
      });
    }
  });
}

describe("a browser without WebGL2", () => {
  test("is told so and downloads nothing", async () => {
    const browser = await Browser.launch(["--disable-3d-apis"]);
    try {
      const page = await browser.open(412, 915);
      await page.goto(base);
      await page.waitFor("document.getElementById('status').textContent.includes('WebGL 2')", "the message");
      assert.equal(await page.eval("typeof Module.calledRun"), "undefined", "the program was not loaded");
      await page.screenshot(path.join(shots, "no-webgl2.png"));
      await page.close();
    } finally {
      await browser.close();
    }
  });
});
