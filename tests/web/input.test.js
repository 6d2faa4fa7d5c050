// The page played with a keyboard and a gamepad in headless Chromium: WASD and the arrow keys
// ride the hero, and so does a gamepad's left stick; its d-pad picks a button and A presses
// it. Chromium has no gamepad of its own to emulate, so the page is handed one through the
// Gamepad API (navigator.getGamepads), which SDL's browser port reads every frame as it would a
// real pad's. Needs build/web (make web).
//   node --test tests/web/input.test.js
"use strict";

const assert = require("node:assert");
const { after, before, describe, test } = require("node:test");
const { Browser } = require("./Browser.js");
const { ScriptPlayer } = require("./ScriptPlayer.js");
const { serve } = require("./StaticServer.js");

// A standard-mapping pad (buttons 0 A, 1 B, 12-15 the d-pad; axes 0 and 1 the left stick)
// that the test moves with hexholdPad.set(...).
const fakePad = `(() => {
  const pad = { id: "Hexhold test pad (STANDARD GAMEPAD)", index: 0, connected: true,
    mapping: "standard", timestamp: 1, axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  navigator.getGamepads = () => [pad, null, null, null];
  window.hexholdPad = {
    set(axes, pressed) {
      axes.forEach((value, i) => { pad.axes[i] = value; });
      pad.buttons.forEach((button, i) => {
        button.pressed = button.touched = pressed.includes(i);
        button.value = button.pressed ? 1 : 0;
      });
      pad.timestamp += 1;
    },
  };
})();`;

const keys = {
  d: { key: "d", code: "KeyD", windowsVirtualKeyCode: 68 },
  ArrowUp: { key: "ArrowUp", code: "ArrowUp", windowsVirtualKeyCode: 38 },
};

let server;
let base;

before(async () => {
  server = await serve();
  base = `http://127.0.0.1:${server.address().port}/`;
});

after(() => server.close());

describe("the page at 915x412 by keyboard and gamepad", () => {
  let browser;
  let page;
  let player;
  let frame = 0;

  const status = async () => JSON.parse(await page.eval("Module.UTF8ToString(Module._hexhold_status())"));
  const run = async (frames) => { frame += frames; await player.runTo(frame); };
  // Where the hero stands after `frames` frames of `input`, from where he stood before.
  async function ride(input, release, frames = 45) {
    const from = (await status()).hero;
    await input();
    await run(frames);
    await release();
    await run(30);  // he comes to a stop
    const to = (await status()).hero;
    return [to[0] - from[0], to[1] - from[1]];
  }

  before(async () => {
    browser = await Browser.launch();
    page = await browser.open(915, 412);
    await page.client.Page.addScriptToEvaluateOnNewDocument({ source: fakePad });
    await page.client.Emulation.setFocusEmulationEnabled({ enabled: true });
    player = new ScriptPlayer(page, [0, 0]);
    await page.goto(`${base}?lockstep&report`);
    await page.waitFor("!!(window.Module && Module.calledRun && Module._hexhold_frames)", "the program to start");
    await run(200);  // past the promo: the tutorial's first step
    assert.ok(page.lines.some((line) => /tutorial start/.test(line)), page.lines.join("\n"));
  });

  after(async () => {
    await page.close();
    await browser.close();
  });

  test("finds the gamepad", () => {
    assert.ok(page.lines.some((line) => /gamepad connected: /.test(line)), page.lines.join("\n"));
  });

  test("rides east on D and north on the up arrow", async () => {
    for (const [name, along] of [["d", 0], ["ArrowUp", 1]]) {
      const key = keys[name];
      const moved = await ride(() => page.client.Input.dispatchKeyEvent({ type: "keyDown", ...key }),
        () => page.client.Input.dispatchKeyEvent({ type: "keyUp", ...key }));
      assert.ok(moved[along] > 1, `${name} rides the hero ${along ? "north" : "east"}: ${moved}`);
      assert.ok(Math.abs(moved[1 - along]) < 0.5, `and only that way: ${moved}`);
    }
  });

  test("rides west on the left stick", async () => {
    const moved = await ride(() => page.eval("hexholdPad.set([-1, 0], []), true"),
      () => page.eval("hexholdPad.set([0, 0], []), true"));
    assert.ok(moved[0] < -1, `the stick rides the hero west: ${moved}`);
    assert.ok(Math.abs(moved[1]) < 0.5, `and only that way: ${moved}`);
  });

  test("picks the settings button with the d-pad, opens the window with A and closes it with B", async () => {
    const press = async (button) => {
      await page.eval(`hexholdPad.set([0, 0], [${button}]), true`);
      await run(2);
      await page.eval("hexholdPad.set([0, 0], []), true");
      await run(30);  // the window's scale tween
    };
    assert.equal((await status()).selected, "", "nothing is picked before the pad asks");
    await press(13);  // d-pad down: the first button, the settings button at the top
    assert.equal((await status()).selected, "SettingsButton");
    await press(0);  // A
    assert.ok(await player.buttonPoint("MusicToggle"), "the settings window is open");
    await press(1);  // B: the back key
    assert.equal(await player.buttonPoint("MusicToggle"), null, "and closed again");
  });
});
