// Progress in the page: kept by the browser (asked to persist, written back whole when the site's
// data is cleared during play), played without storage where the browser has none, and carried
// between the desktop program and the page by file and by transfer code.
"use strict";
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { openTab, waitForState } = require("./browser.js");
const h = require("./helpers.js");

h.requireBuild();
const DESIGN_HEIGHT = 640;
// The site served and one browser for this file's tests.
const site = h.siteInBrowser();

async function freshTab() {
  const context = await site.browser.createBrowserContext();
  const page = await openTab(context);
  return { context, page };
}

// The desktop program on a data folder of its own; its exit status and output.
function desktop(data, args, input) {
  const run = spawnSync(h.PROGRAM, ["--data-dir", data, ...args],
    { encoding: "utf8", input, timeout: 60000, env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

async function tapDesign(page, p) {
  await page.mouse.move(p.x, DESIGN_HEIGHT - p.y);
  await page.mouse.down();
  await new Promise((resolve) => setTimeout(resolve, 50));
  await page.mouse.up();
  await new Promise((resolve) => setTimeout(resolve, 50));
}

const byPicture = (picture) => (node) => node.picture === picture && node.visible !== false;
async function tapPicture(page, state, picture) {
  await tapDesign(page, h.centre(h.mustFind(state.tree, byPicture(picture), picture)));
}

// The player's way into level 1 by clicks: the privacy notice's OK, Play, level 1 on the map, the
// house card closed.
async function playLevelOne(page) {
  let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
  await tapPicture(page, state, "Privacy_Policy/ok_button.png");
  state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
  await tapPicture(page, state, "main Scene/play/1.png");
  await h.waitForDump(page, (s) => s.scene === "SelectionScene" && !s.transition, "the level map");
  for (let tries = 0; tries < 8; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 600));
    state = await h.dump(page);
    const levelOne = h.centre(h.mustFind(state.tree, byPicture("selection/1.png"), "level 1's button"));
    if (levelOne.x > 40 && levelOne.x < 900) break;
    await dragDesign(page, { x: 100, y: 300 }, { x: 900, y: 300 });
  }
  await new Promise((resolve) => setTimeout(resolve, 800));
  await tapPicture(page, await h.dump(page), "selection/1.png");
  await h.waitForDump(page, (s) => s.host.some(([name]) => name === "showAdmobInterstitial") ||
    s.scene === "PlayingScene", "the house card");
  await new Promise((resolve) => setTimeout(resolve, 300));
  await tapDesign(page, { x: 480, y: 320 });
}

async function dragDesign(page, from, to, steps = 12) {
  await page.mouse.move(from.x, DESIGN_HEIGHT - from.y);
  await page.mouse.down();
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, DESIGN_HEIGHT - (from.y + ((to.y - from.y) * i) / steps));
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  await page.mouse.up();
}

const saved = (page) => page.evaluate(() => window.scoopalo.exportProgress());

describe("progress kept by the browser", () => {
  it("asks to persist; after the site's data is cleared in play, a later purchase survives a reload", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/?args=" + encodeURIComponent("--seed 7 --no-ads")));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    assert.equal(await page.evaluate(() => window.scoopalo.storage), "browser");
    await page.waitForFunction(() => window.scoopalo.persisted !== null, { timeout: 10000 });
    assert.equal(typeof (await page.evaluate(() => window.scoopalo.persisted)), "boolean");
    assert.ok(page.consoleLines.some((line) => /the browser (keeps|may clear)/.test(line)), "the answer is logged");

    // Coins to spend, from a copy made elsewhere (one without its check line is refused first).
    const body = "Scoopalo progress 1.0\ni TOTALCOIN 150\n";
    const refused = await page.evaluate((text) => window.scoopalo.importProgress(text), body);
    assert.match(refused, /cut short or damaged/, refused);
    const loaded = await page.evaluate((text) => window.scoopalo.importProgress(text),
      body + "check " + crc32(body) + "\n");
    assert.match(loaded, /^scoopalo: loaded level 1, 150 coins/);
    await h.waitForDump(page, (d) => d.settings.TOTALCOIN === 150, "the coins");

    // The site's data goes while the game runs.
    const session = await page.createCDPSession();
    await session.send("Storage.clearDataForOrigin", { origin: site.server.url("").replace(/\/$/, ""),
      storageTypes: "indexeddb" });

    // A purchase afterwards: the locked tub opens the store, the first item is bought.
    await playLevelOne(page);
    const isTub = (n) => n.name === "btnStore1" && n.class === "BtnScoop" && n.world[0] >= 0;
    const state = await h.waitForDump(page, (d) => d.scene === "PlayingScene" && !d.transition &&
      h.findNode(d.tree, isTub), "the floor of level 1");
    const tub = h.mustFind(state.tree, isTub, "the locked tub");
    await tapDesign(page, h.centre(tub));
    const isItem = (n) => n.name === "btnStore1" && n.class === "CustomButton" && n.world[2] <= 960;
    const open = await h.waitForDump(page, (d) => h.findNode(d.tree, isItem), "the open store");
    await new Promise((resolve) => setTimeout(resolve, 500));
    const item = h.mustFind((await h.dump(page)).tree, isItem, "the store's first item");
    await tapDesign(page, h.centre(item));
    await h.waitForDump(page, (d) => d.settings.btnStore1 === 1, "the purchase");
    await page.waitForFunction(() => window.scoopalo.restored > 0, { timeout: 15000 }).catch((error) => {
      throw new Error(error.message + "\n" + page.consoleLines.join("\n"));
    });
    assert.match(await page.evaluate(() => window.scoopalo.notice), /cleared this site's data/);
    assert.ok(page.consoleLines.some((line) => /all of it was written back/.test(line)), "the restore is logged");

    await page.reload();
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const after = (await h.dump(page)).settings;
    assert.equal(after.btnStore1, 1);
    assert.equal(after.TOTALCOIN, 50);
    await context.close();
  });

  it("a page without IndexedDB plays and says plainly that it cannot keep the progress", async () => {
    const { context, page } = await freshTab();
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { get: () => undefined, configurable: true });
    });
    await page.goto(site.server.url("/?args=" + encodeURIComponent("--no-ads")));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    assert.equal(await page.evaluate(() => window.scoopalo.storage), "this window only");
    assert.match(await page.evaluate(() => window.scoopalo.notice), /cannot keep your progress/);
    assert.equal(await page.evaluate(() => document.getElementById("notice").hidden), false);
    // The game runs: the notice's OK brings the menu, whose frames move on (a notice that holds still
    // runs no frames).
    const notice = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the notice");
    await tapPicture(page, notice, "Privacy_Policy/ok_button.png");
    const first = await h.waitForDump(page, (s) => s.scene === "MainScene", "the menu");
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok((await h.dump(page)).frame > first.frame);
    assert.deepEqual(page.consoleErrors.filter((e) => /indexedDB not supported|page error/.test(e)), []);
    await context.close();
  });
});

describe("progress carried between the desktop program and the page", () => {
  it("desktop -> file -> browser and browser -> code -> desktop give the same progress", async () => {
    const home = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-home-"));
    const phone = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-phone-"));
    try {
      // Progress some way into the game on the desktop, saved as a file.
      const made = desktop(home, ["--import-code", bought()]);
      assert.equal(made.status, 0, made.err);
      const file = path.join(home, "mine.scoopalo");
      assert.equal(desktop(home, ["--export-progress", file]).status, 0);
      const onDesktop = fs.readFileSync(file, "utf8");

      const { context, page } = await freshTab();
      await page.goto(site.server.url("/"));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      const answer = await page.evaluate((text) => window.scoopalo.importProgress(text), onDesktop);
      assert.match(answer, /^scoopalo: loaded level 13, 2345 coins, 3 of 24 store items/);
      await page.waitForFunction(() => window.scoopalo.exportProgress().includes("TOTALCOIN 2345"));
      await new Promise((resolve) => setTimeout(resolve, 300));
      await page.reload();
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      assert.equal(await saved(page), onDesktop, "the page holds exactly the desktop's progress after a reload");
      const dumped = (await h.dump(page)).settings;

      const code = await page.evaluate(() => window.scoopalo.exportCode());
      await context.close();
      const typed = desktop(phone, ["--import-code", code.toLowerCase().replace(/-/g, " ")]);
      assert.equal(typed.status, 0, typed.err);
      assert.equal(desktop(phone, ["--export-progress", "-"]).out, onDesktop);
      // The desktop's own dump of the carried progress is the page's.
      const dump = desktop(phone, ["--headless", "--script", "-"], "dump -\nquit\n");
      const json = dump.out.slice(dump.out.indexOf("{"), dump.out.lastIndexOf("}") + 1);
      assert.deepEqual(JSON.parse(json).settings, dumped);
    } finally {
      fs.rmSync(home, { recursive: true, force: true });
      fs.rmSync(phone, { recursive: true, force: true });
    }
  });

  it("bad files and codes are refused in the page with one line, and the progress is unchanged", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const good = "Scoopalo progress 1.0\ni 1 5\ni TOTALCOIN 99\n";
    await page.evaluate((text) => window.scoopalo.importProgress(text), good + "check " + crc32(good) + "\n");
    const before = await saved(page);
    const flipped = before.replace("99", "98");
    const code = await page.evaluate(() => window.scoopalo.exportCode());
    const wrongCheck = code.slice(0, -1) + (code.endsWith("0") ? "1" : "0");
    const newer = "Scoopalo progress 3.0\ni TOTALCOIN 5\n";
    const cases = [
      ["cut", before.slice(0, before.length / 2), /cut short or damaged/],
      ["flipped byte", flipped, /damaged/],
      ["unknown version", newer + "check " + crc32(newer) + "\n", /format 3\.0, which this version/],
      ["huge", good + "#".repeat(70000), /too big/],
      ["wrong check digit", wrongCheck, /mistyped/],
      ["not a code", "HELLO", /16 letters and digits/],
    ];
    for (const [what, text, says] of cases) {
      const answer = await page.evaluate((t) => window.scoopalo.importProgress(t), text);
      assert.match(answer, says, what + ": " + answer);
      assert.ok(!answer.includes("\n"), what + ": one line");
      assert.match(answer, /nothing changed/, what);
      assert.equal(await saved(page), before, what + ": the progress is unchanged");
    }
    await context.close();
  });
});

// The CRC-32 of the file's check line (as zlib computes it), in eight lower-case hexadecimal digits.
function crc32(text) {
  let crc = 0xffffffff;
  for (const byte of Buffer.from(text, "utf8")) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, "0");
}

// A transfer code of some way into the game: level 13, 2345 coins and three items, made by the
// desktop program itself from a checked file.
function bought() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-maker-"));
  const body = "Scoopalo progress 1.0\ni 1 13\ni TOTALCOIN 2345\nr btnStore2 1\nr btnStore7 1\nr btnStore20 1\n";
  const made = desktop(dir, ["--import-progress", "-"], body + "check " + crc32(body) + "\n");
  assert.equal(made.status, 0, made.err);
  const code = desktop(dir, ["--export-code"]).out.trim();
  fs.rmSync(dir, { recursive: true, force: true });
  return code;
}
