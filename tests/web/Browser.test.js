// The test browser's fingers: each lifts on its own, as a player's would. A stick finger held
// while another taps a button must stay down, and the tapping finger must come up.
//   node --test tests/web/Browser.test.js
"use strict";

const assert = require("node:assert");
const { after, before, test } = require("node:test");
const { Browser } = require("./Browser.js");

let browser;
let page;

before(async () => {
  browser = await Browser.launch();
  page = await browser.open(412, 915);
  await page.goto("data:text/html,<body style='margin:0;height:100vh'></body>");
  // Every touch start and end the page hears: "start 1", "end 9".
  await page.eval(`window.heard = [];
    for (const [type, word] of [["touchstart", "start"], ["touchend", "end"]]) {
      addEventListener(type, (e) => { for (const t of e.changedTouches) heard.push(word + " " + t.identifier); });
    }
    true`);
});

after(async () => {
  await page.close();
  await browser.close();
});

test("a finger lifts alone and the others stay down", async () => {
  const cases = [
    { name: "the second finger lifts first", order: [9, 1] },
    { name: "the first finger lifts first", order: [1, 9] },
  ];
  for (const { name, order } of cases) {
    await page.eval("heard.length = 0, true");
    await page.press(1, 100, 500);
    await page.move(1, 140, 480);
    await page.press(9, 300, 200);
    await page.lift(order[0]);
    await page.waitFor("heard.length >= 3", "three touches");
    assert.deepEqual(await page.eval("[...heard]"), ["start 1", "start 9", `end ${order[0]}`], name);
    await page.move(order[1], 150, 470);
    await page.lift(order[1]);
    await page.waitFor("heard.length >= 4", "the last lift");
    assert.deepEqual(await page.eval("heard.slice(3)"), [`end ${order[1]}`], name);
  }
});
