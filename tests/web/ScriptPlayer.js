// Plays a joystick script of assets/scripts (the format of app/headless/JoystickScript.h) on the
// page by touches, as a player's finger would: a stick direction becomes a finger held down
// and dragged away from where it touched (the floating joystick's radius scales the drag), a
// click becomes a tap on the named button's middle. The page runs in lockstep ("?lockstep"):
// frames only as the player allows, 1/60 s each, so a command lands on the frame its time names.
// A click waits for its button like the game's own script player, and what follows it runs as
// much later as it waited.
"use strict";

const fs = require("node:fs");

function parse(file) {
  const commands = [];
  fs.readFileSync(file, "utf8").split("\n").forEach((raw, index) => {
    const line = raw.replace(/#.*/, "").trim();
    if (!line) return;
    const words = line.split(/\s+/);
    if (words[0] !== "at") throw new Error(`${file}:${index + 1}: not a command: ${raw}`);
    const at = Number(words[1]);
    const command = { at, line: index + 1, kind: words[2] };
    if (command.kind === "move") {
      command.x = Number(words[3]);
      command.y = Number(words[4]);
      if (words[5] === "for") throw new Error(`${file}:${index + 1}: "move ... for" is not played by touch`);
    } else if (command.kind === "click") {
      command.target = words[3];
      command.wait = words[4] === "within" ? Number(words[5]) : 10;
    } else if (command.kind !== "stop") {
      throw new Error(`${file}:${index + 1}: ${command.kind} is not played by touch`);
    }
    commands.push(command);
  });
  return commands.map((c, i) => ({ ...c, order: i })).sort((a, b) => a.at - b.at || a.order - b.order);
}

class ScriptPlayer {
  // `page` is a tests/web/Browser.js Page on a lockstep page; `anchor` the point a stick finger
  // touches down at (page pixels), clear of the buttons.
  constructor(page, anchor) {
    this.page = page;
    this.anchor = anchor;
    this.fingerDown = false;
    this.clicks = [];
  }

  frames() { return this.page.eval("Module._hexhold_frames()"); }

  // Runs the page up to frame `frame` and waits for it: at least three minutes, and a quarter
  // of a second a frame for long stretches (the software renderer on a busy machine).
  async runTo(frame) {
    const ahead = frame - (await this.frames());
    await this.page.eval(`Module._hexhold_allow_frames(${frame})`);
    await this.page.waitFor(`Module._hexhold_frames() >= ${frame}`, `frame ${frame}`, Math.max(180000, ahead * 250));
  }

  async buttonPoint(name) {
    return this.page.eval(`(() => {
      const out = Module._malloc(8);
      const name = Module._malloc(${name.length + 1});
      Module.stringToUTF8(${JSON.stringify(name)}, name, ${name.length + 1});
      const found = Module._hexhold_button_point(name, out);
      const point = found ? [Module.HEAPF32[out >> 2], Module.HEAPF32[(out >> 2) + 1]] : null;
      Module._free(out);
      Module._free(name);
      return point;
    })()`);
  }

  async stick(x, y) {
    if (x === 0 && y === 0) {
      if (this.fingerDown) await this.page.lift(1);
      this.fingerDown = false;
      return;
    }
    const radius = await this.page.eval("Module._hexhold_joystick_radius()");
    if (!this.fingerDown) {
      await this.page.press(1, this.anchor[0], this.anchor[1]);
      this.fingerDown = true;
    }
    await this.page.move(1, this.anchor[0] + x * radius, this.anchor[1] - y * radius);
  }

  // Plays the script from frame 0 of the page, its commands up to `until` seconds; resolves at
  // the frame of the last one played.
  async play(file, until = Infinity) {
    let delay = 0;  // frames the clicks waited so far
    for (const command of parse(file).filter((c) => c.at <= until)) {
      const frame = Math.round(command.at * 60) + delay;
      await this.runTo(frame);
      if (command.kind === "move") {
        await this.stick(command.x, command.y);
      } else if (command.kind === "stop") {
        await this.stick(0, 0);
      } else {
        let point = await this.buttonPoint(command.target);
        let waited = 0;
        while (!point && waited < command.wait * 60) {
          waited += 1;
          await this.runTo(frame + waited);
          point = await this.buttonPoint(command.target);
        }
        delay += waited;
        this.clicks.push({ target: command.target, found: !!point });
        if (point) await this.page.tap(point[0], point[1]);
      }
    }
    return (await this.frames());
  }
}

module.exports = { ScriptPlayer, parse };
