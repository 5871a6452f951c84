// The web page in a real browser (Debian's chromium, headless): the same game as the desktop
// program, played by real clicks, its progress kept in the browser, one tab at a time, offline
// after the first visit.
"use strict";
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { launch, openTab, waitForState } = require("./browser.js");
const h = require("./helpers.js");

h.requireBuild();
const DESIGN_HEIGHT = 640;
// The site served and one browser for this file's tests.
const site = h.siteInBrowser();

// A tab in a browser context of its own: fresh storage, no service worker from another test.
async function freshTab(inBrowser = site.browser) {
  const context = await inBrowser.createBrowserContext();
  const page = await openTab(context);
  return { context, page };
}

// The player's finger on the canvas, at design points (origin lower left; the window is 960 x 640).
function finger(page) {
  const at = (p) => ({ x: p.x, y: DESIGN_HEIGHT - p.y });
  const pause = () => new Promise((resolve) => setTimeout(resolve, 50));
  return {
    async tap(p) {
      await page.mouse.move(at(p).x, at(p).y);
      await page.mouse.down();
      await pause();
      await page.mouse.up();
      await pause();
    },
    async drag(from, to, steps = 12) {
      await page.mouse.move(at(from).x, at(from).y);
      await page.mouse.down();
      await pause();
      for (let i = 1; i <= steps; ++i) {
        const x = from.x + ((to.x - from.x) * i) / steps, y = from.y + ((to.y - from.y) * i) / steps;
        await page.mouse.move(at({ x, y }).x, at({ x, y }).y);
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      await pause();
      await page.mouse.up();
      await pause();
    },
  };
}

const byPicture = (picture) => (node) => node.picture === picture && node.visible !== false;
const tapPicture = (hand, state, picture) => hand.tap(h.centre(h.mustFind(state.tree, byPicture(picture), picture)));
const gameLayer = (state) => state.tree.children[0];

// From the privacy notice to level 1 with its first customer's order showing, by clicks and drags;
// `serve` goes on to build that cone and serve it.
async function playFirstCustomer(page, serve = true) {
  const hand = finger(page);
  let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
  await tapPicture(hand, state, "Privacy_Policy/ok_button.png");
  state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
  await tapPicture(hand, state, "main Scene/play/1.png");
  state = await h.waitForDump(page, (s) => s.scene === "SelectionScene" && !s.transition, "the level map");
  // The map opens at its far end: the strip is dragged back until level 1 shows.
  let levelOne;
  for (let tries = 0; tries < 8; ++tries) {
    await new Promise((resolve) => setTimeout(resolve, 600));
    state = await h.dump(page);
    levelOne = h.centre(h.mustFind(state.tree, byPicture("selection/1.png"), "level 1's button"));
    if (levelOne.x > 40 && levelOne.x < 900) break;
    await hand.drag({ x: 100, y: 300 }, { x: 900, y: 300 });
  }
  await new Promise((resolve) => setTimeout(resolve, 800));
  state = await h.dump(page);
  await tapPicture(hand, state, "selection/1.png");
  // The house card shows while the level loads; a click closes it.
  state = await h.waitForDump(page, (s) => s.host.some(([name]) => name === "showAdmobInterstitial") ||
    s.scene === "PlayingScene", "the house card");
  await new Promise((resolve) => setTimeout(resolve, 300));
  await hand.tap({ x: 480, y: 320 });
  state = await h.waitForDump(page, (s) => s.scene === "PlayingScene" && !s.transition, "level 1");
  await new Promise((resolve) => setTimeout(resolve, 1500));
  state = await h.dump(page);

  if (!serve) {
    await h.waitForDump(page, (s) => h.findNode(gameLayer(s), (n) => n.name === "grid") !== null, "an order");
    return;
  }
  // The first customer's order: a cone with one scoop and perhaps a sauce, read off the bubble.
  const order = h.mustFind(gameLayer(state), (n, up) => n.class === "Cone" && up.some((a) => a.name === "grid"),
    "order bubble with a cone");
  const scoopNumber = /scoop\/cone\/(\d+)\.png$/.exec(order.children.find((c) => c.class === "Scoop").picture)[1];
  const sauce = order.children.find((c) => c.class === "Ingredient");
  const bubble = h.centre(h.mustFind(gameLayer(state), (n) => n.name === "grid", "order bubble"));
  await tapPicture(hand, state, "PlayingScene/scene1/cone/1/button.png");
  await new Promise((resolve) => setTimeout(resolve, 800));
  state = await h.dump(page);
  const cone = h.mustFind(gameLayer(state), (n, up) => n.class === "Cone" && up.length === 1, "cone on the table");
  const conePlace = h.centre(cone);
  const scoopPicture = "PlayingScene/scene1/scoop/table/" + scoopNumber + ".png";
  const scoop = h.mustFind(state.tree, byPicture(scoopPicture), scoopPicture);
  await hand.drag(h.centre(scoop), { x: conePlace.x, y: conePlace.y + 25 });
  await new Promise((resolve) => setTimeout(resolve, 500));
  if (sauce) {
    const bottle = /bottles\/cone\/(\d+)\.png$/.exec(sauce.picture)[1];
    const bottlePicture = "PlayingScene/scene1/bottles/table/" + bottle + ".png";
    const bottleNode = h.mustFind(state.tree, byPicture(bottlePicture), bottlePicture);
    await hand.drag(h.centre(bottleNode), { x: conePlace.x, y: conePlace.y + 35 });
    await new Promise((resolve) => setTimeout(resolve, 500));
  }
  await hand.drag(conePlace, { x: bubble.x, y: bubble.y - 40 });
  state = await h.waitForDump(page, (s) => gameLayer(s).fields.servedCustomerCount === 1, "the cone served");
  await h.waitForDump(page, (s) => s.settings.TOTALCOIN > 0, "the coins saved");
}

describe("automation scripts in the page", () => {
  for (const script of h.projectScripts()) {
    it(script.name + ": the same dumps as the desktop program, and shots within the tolerance", async () => {
      const native = h.runNative(script);
      const { context, page } = await freshTab();
      const web = await h.runInPage(site.server, page, script);
      await context.close();
      assert.equal(web.exitStatus, 0);
      for (const out of script.outputs) {
        if (out.endsWith(".json")) {
          assert.equal(web.files[out].toString(), native[out].toString(), out + " differs from the native dump");
        } else {
          const difference = h.pictureDifference(web.files[out], native[out]);
          assert.ok(difference <= h.SHOT_TOLERANCE, out + " differs by " + difference + "/255");
        }
      }
    });
  }

  it("a failing command gives exit status 1, a bad script 2, and the page says which", async () => {
    const { context, page } = await freshTab();
    const failing = { name: "failing.txt", text: "frames 2\nhost interstitial close\nquit\n", args: [], outputs: [] };
    const failed = await h.runInPage(site.server, page, failing);
    assert.equal(failed.exitStatus, 1);
    assert.ok(failed.output.some((line) => line.startsWith("script:2: ")), failed.output.join("\n"));
    const bad = { name: "bad.txt", text: "frames 2\ntpa 1 1\n", args: [], outputs: [] };
    const refused = await h.runInPage(site.server, page, bad);
    assert.equal(refused.exitStatus, 2);
    assert.ok(refused.output.some((line) => line.startsWith("script:2: ")), refused.output.join("\n"));
    await context.close();
  });
});

// The pack's stream part as the page asks for it (gzipped), and how many of its bytes bring in every
// file of the early scenes (the menu, the loading scene and the map: all that comes before the music).
const STREAM = "/scoopalo-stream.data.gz";
function streamBytesForEarlyScenes() {
  const start = fs.readFileSync(path.join(h.SITE, "scoopalo-start.data"));
  const index = JSON.parse(start.subarray(4, 4 + start.readUInt32LE(0)).toString("utf8"));
  const music = index.stream.findIndex(([name]) => name.startsWith("sound/sound/best_friends."));
  assert.ok(music > 0, "the music streams after the early scenes");
  const plain = index.stream.slice(0, music).reduce((sum, [, size]) => sum + size, 0);
  const packed = fs.readFileSync(path.join(h.SITE, STREAM));
  const unpackedBy = (bytes) =>
    zlib.gunzipSync(packed.subarray(0, bytes), { finishFlush: zlib.constants.Z_SYNC_FLUSH }).length;
  let low = 0, high = packed.length;
  while (low < high) {
    const middle = Math.floor((low + high) / 2);
    if (unpackedBy(middle) >= plain) high = middle;
    else low = middle + 1;
  }
  assert.ok(low < packed.length * 0.6, "the early scenes' files are the smaller part of the stream");
  return low;
}

describe("the pack streamed in behind the notice", () => {
  it("the notice shows with the rest held back; the menu and map asked for early wait under the bar, then go on", async () => {
    const { context, page } = await freshTab();
    site.server.hold(STREAM, 0);
    try {
      await page.goto(site.server.url("/?args=--no-ads"));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      const hand = finger(page);
      let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
      assert.ok(await page.$eval("#loading", (panel) => panel.hidden), "the notice shows without a bar");
      await tapPicture(hand, state, "Privacy_Policy/ok_button.png");
      await h.waitForDump(page, (s) => s.scene === "FilesWait" && !s.transition, "the menu waiting for its files");
      await page.waitForSelector("#loading:not([hidden])");
      // The bar fills up to the menu's own files, the first few of the stream.
      const [, needed] = /of ([\d.]+) MB$/.exec(await page.$eval("#loading-text", (text) => text.textContent));
      assert.ok(Number(needed) > 0 && Number(needed) < 1, "the menu waits for " + needed + " MB");
      site.server.release(STREAM, streamBytesForEarlyScenes());
      state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
      await page.waitForSelector("#loading[hidden]");
      assert.equal(state.audio.playing, false, "the music is not here yet");
      await tapPicture(hand, state, "main Scene/play/1.png");
      state = await h.waitForDump(page, (s) => s.scene === "SelectionScene" && !s.transition, "the level map");
      h.mustFind(state.tree, byPicture("selection/1.png"), "level 1's button");
      const status = await page.evaluate(() => window.scoopalo);
      assert.equal(status.packMs, null, "the rest of the pack is still held back");
      assert.equal(status.waitedForFiles, 1);
      site.server.release(STREAM);
      await h.waitForDump(page, (s) => s.audio.playing, "the music, once its file is here");
      assert.deepEqual(page.consoleErrors, []);
    } finally {
      site.server.release(STREAM);
      await context.close();
    }
  });

  it("a level asked for at the start waits for the whole pack, then plays; no file crosses the network twice", async () => {
    const { context, page } = await freshTab();
    site.server.hold(STREAM, streamBytesForEarlyScenes());
    site.server.sent.length = 0;
    try {
      await page.goto(site.server.url("/?args=" + encodeURIComponent("--level 3 --no-ads")));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      await h.waitForDump(page, (s) => s.scene === "FilesWait" && !s.transition, "the level waiting for its files");
      await page.waitForSelector("#loading:not([hidden])");
      assert.match(await page.$eval("#loading-text", (text) => text.textContent), /^Loading… [\d.]+ of [\d.]+ MB$/);
      site.server.release(STREAM);
      const state = await h.waitForDump(page, (s) => s.scene === "PlayingScene" && !s.transition, "level 3");
      await page.waitForSelector("#loading[hidden]");
      const clock = gameLayer(state).fields.timeLeft;
      await h.waitForDump(page, (s) => gameLayer(s).fields.timeLeft < clock, "the level clock running", 5000);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      const paths = site.server.sent.map((answer) => answer.path);
      assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], "asked twice: " + paths.join(" "));
      assert.ok(paths.includes(STREAM));
      assert.deepEqual(page.consoleErrors, []);
    } finally {
      site.server.release(STREAM);
      await context.close();
    }
  });

  it("a stream cut short is asked for again, and the level waiting for it plays once the rest is here", async () => {
    const { context, page } = await freshTab();
    site.server.hold(STREAM, streamBytesForEarlyScenes());
    try {
      await page.goto(site.server.url("/?args=" + encodeURIComponent("--level 3 --no-ads")));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      await h.waitForDump(page, (s) => s.scene === "FilesWait", "the level waiting for its files");
      // The line drops in the middle of the stream, and comes back.
      await site.server.stop();
      site.server.release(STREAM);
      await site.server.start();
      await h.waitForDump(page, (s) => s.scene === "PlayingScene" && !s.transition, "level 3", 30000);
      assert.ok(page.consoleLines.some((line) => /the rest of the game's files stopped coming/.test(line)),
        page.consoleLines.join("\n"));
      assert.equal(await page.evaluate(() => window.scoopalo.state), "playing");
    } finally {
      site.server.release(STREAM);
      await context.close();
    }
  });
});

describe("window play in the page", () => {
  it("a player's clicks and drags: privacy OK, Play, the house card, level 1, a cone built and served", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/?args=--seed%207"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    await playFirstCustomer(page);
    assert.deepEqual(page.consoleErrors, []);
    await context.close();
  });

  it("a level named in the address fades in from the notice and plays, its clock running", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/?args=" + encodeURIComponent("--level 3 --no-ads")));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const state = await h.waitForDump(page, (s) => s.scene === "PlayingScene" && !s.transition, "level 3", 5000);
    assert.equal(state.play.paused, false, "the level starts unpaused: nobody hid the page");
    const clock = gameLayer(state).fields.timeLeft;
    await h.waitForDump(page, (s) => gameLayer(s).fields.timeLeft < clock, "the level clock running", 5000);
    assert.deepEqual(page.consoleErrors, []);
    await context.close();
  });

  it("a level whose page is hidden pauses, and comes back under its pause panel until Resume", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/?args=--no-ads"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const hand = finger(page);
    let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
    await tapPicture(hand, state, "Privacy_Policy/ok_button.png");
    state = await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
    await tapPicture(hand, state, "main Scene/play/1.png");
    state = await h.waitForDump(page, (s) => s.scene === "SelectionScene" && !s.transition, "the level map");
    for (let tries = 0; tries < 8; ++tries) {
      await new Promise((resolve) => setTimeout(resolve, 600));
      state = await h.dump(page);
      const one = h.centre(h.mustFind(state.tree, byPicture("selection/1.png"), "level 1's button"));
      if (one.x > 40 && one.x < 900) break;
      await hand.drag({ x: 100, y: 300 }, { x: 900, y: 300 });
    }
    await new Promise((resolve) => setTimeout(resolve, 800));
    state = await h.dump(page);
    await tapPicture(hand, state, "selection/1.png");
    state = await h.waitForDump(page, (s) => s.scene === "PlayingScene" && !s.transition, "level 1");
    assert.equal(state.play.paused, false);
    const visibility = (hidden) => page.evaluate((hide) => {
      Object.defineProperty(document, "hidden", { value: hide, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: hide ? "hidden" : "visible", configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    await visibility(true);
    state = await h.waitForDump(page, (s) => s.play.paused, "the level paused while hidden");
    const clock = gameLayer(state).fields.timeLeft;
    await visibility(false);
    await new Promise((resolve) => setTimeout(resolve, 1500));
    state = await h.dump(page);
    assert.equal(state.play.paused, true, "back under the pause panel");
    assert.equal(gameLayer(state).fields.timeLeft, clock, "the level clock stood still");
    await tapPicture(hand, state, "PlayingScene/pause/button-wide.png"); // Resume, the panel's first button
    state = await h.waitForDump(page, (s) => !s.play.paused, "resumed");
    await h.waitForDump(page, (s) => gameLayer(s).fields.timeLeft < clock, "the clock running again");
    assert.deepEqual(page.consoleErrors, []);
    await context.close();
  });

  it("a picture that holds still is drawn once: no frame for a second at the notice, frames again on a click", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the notice");
    await new Promise((resolve) => setTimeout(resolve, 500));
    const presented = () => page.evaluate(() => Module._scoopalo_presented_frames());
    const before = await presented();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    assert.equal(await presented(), before, "frames presented while nothing changed");
    await tapPicture(finger(page), state, "Privacy_Policy/ok_button.png");
    await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
    const atMenu = await presented();
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok((await presented()) > atMenu + 10, "the menu's animation is drawn: " + before + ", " + atMenu +
      ", " + (await presented()));
    await context.close();
  });

  it("the back gesture asks Leave Scoopalo?; Quit shows Thanks for playing, and Play again plays", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/?args=--no-ads"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const hand = finger(page);
    let state = await h.waitForDump(page, (s) => s.scene === "PrivacyPolicy" && !s.transition, "the privacy notice");
    await tapPicture(hand, state, "Privacy_Policy/ok_button.png");
    await h.waitForDump(page, (s) => s.scene === "MainScene" && !s.transition, "the menu");
    await page.evaluate(() => history.back());
    await h.waitForDump(page, (s) => s.host.some(([name]) => /exit/i.test(name)), "the exit question");
    await hand.tap({ x: 575, y: 257 }); // its Quit button
    assert.equal(await waitForState(page, ["quit", "failed"]), "quit");
    assert.equal(await page.$eval("#message-text", (e) => e.textContent), "Thanks for playing!");
    assert.equal(await page.$eval("#message-button", (e) => e.textContent), "Play again");
    await Promise.all([page.waitForNavigation(), page.click("#message-button")]);
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    assert.deepEqual(page.consoleErrors, []);
    await context.close();
  });

  it("saved progress survives a reload and a new browser process; a second tab is refused, one opened as the first goes plays", async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-profile-"));
    const browsers = [];
    try {
      const first = await launch(profile);
      browsers.push(first);
      let page = await openTab(first);
      // A script earns the coins (the first visit's cone served); window play then reads them back.
      const run = await h.runInPage(site.server, page, h.readScript("first-visit.txt"));
      const earned = JSON.parse(run.files["served.json"].toString()).settings;
      assert.ok(earned.TOTALCOIN > 0, "the script's served cone earned coins");
      await page.goto(site.server.url("/"));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      assert.deepEqual((await h.dump(page)).settings, earned);

      const second = await openTab(first);
      await second.goto(site.server.url("/"));
      assert.equal(await waitForState(second, ["playing", "refused", "failed"]), "refused");
      assert.match(await second.evaluate(() => window.scoopalo.message), /already running/);
      await second.close();
      assert.equal(await page.evaluate(() => window.scoopalo.state), "playing", "the first tab plays on");
      // A tab opened as the playing one goes (closed, or reloaded) waits for it and plays.
      const third = await openTab(first);
      await third.goto(site.server.url("/"));
      await page.close();
      assert.equal(await waitForState(third, ["playing", "refused", "failed"]), "playing");
      await first.close();

      const again = await launch(profile);
      browsers.push(again);
      page = await openTab(again);
      await page.goto(site.server.url("/"));
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      assert.deepEqual((await h.dump(page)).settings, earned);
    } finally {
      for (const b of browsers) await b.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  it("a corrupt stored database is moved aside with one log line and a fresh one started", async () => {
    const { context, page } = await freshTab();
    await page.goto(site.server.url("/"));
    await waitForState(page, ["playing"]);
    // The stored file (in IndexedDB, where the page keeps the saves folder) is overwritten with rubbish.
    await page.goto(site.server.url("/version.json"));
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open("/saves");
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const store = open.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
        // Its write-ahead log goes too: SQLite would read the pages it holds over the rubbish.
        store.delete("/saves/scoopalo.db-wal");
        store.delete("/saves/scoopalo.db-shm");
        const get = store.get("/saves/scoopalo.db");
        get.onsuccess = () => {
          const entry = get.result;
          entry.contents = new TextEncoder().encode("this is no database at all, just rubbish ".repeat(200));
          store.put(entry, "/saves/scoopalo.db").onsuccess = () => resolve();
        };
      };
    }));
    await page.goto(site.server.url("/"));
    assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
    const output = await page.evaluate(() => window.scoopalo.output);
    const movedAside = output.filter((line) => /was unreadable .*moved it to .*started a fresh one/.test(line));
    assert.equal(movedAside.length, 1, output.join("\n"));
    const saves = await page.evaluate(() => window.scoopalo.listSaves());
    assert.ok(saves.includes("scoopalo.db"));
    assert.ok(saves.some((name) => name.startsWith("scoopalo.db.corrupt-")), saves.join(" "));
    assert.deepEqual((await h.dump(page)).settings, {});
    await context.close();
  });

  it("a first visit moves at most 5 MB, no file twice, and leaves a copy that opens a level offline", async () => {
    const { context, page } = await freshTab();
    site.server.sent.length = 0;
    await page.goto(site.server.url("/"));
    await waitForState(page, ["playing"]);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      if (!keys.length) return false;
      const cache = await caches.open(keys[0]);
      // The page's own files, its icon, the program and the whole pack, its stream part last.
      return (await cache.match("scoopalo-stream.data.gz")) !== undefined && (await cache.keys()).length >= 11;
    }, { timeout: 60000, polling: 200 });
    // The test server ignores If-Modified-Since and compresses nothing: every answer is a whole file.
    const bytes = site.server.sent.reduce((sum, answer) => sum + answer.bytes, 0);
    assert.ok(bytes <= 5e6, "the first visit moved " + bytes + " bytes: " + JSON.stringify(site.server.sent));
    const paths = site.server.sent.map((answer) => answer.path);
    assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [], "asked twice: " + paths.join(" "));
    await site.server.stop();
    await page.setOfflineMode(true);
    try {
      await page.reload();
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      await playFirstCustomer(page, false);
    } finally {
      await page.setOfflineMode(false);
      await site.server.start();
      await context.close();
    }
  });
  it("a new version served is fetched whole in the background and taken on when the player asks", async () => {
    const { context, page } = await freshTab();
    const version = JSON.parse(fs.readFileSync(path.join(h.SITE, "version.json"), "utf8")).version;
    try {
      await page.goto(site.server.url("/"));
      await waitForState(page, ["playing"]);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
      // The next version: a changed page and a service worker of another version.
      site.server.add("/index.html", fs.readFileSync(path.join(h.SITE, "index.html"), "utf8") + "<!-- the next version -->\n");
      site.server.add("/sw.js", fs.readFileSync(path.join(h.SITE, "sw.js"), "utf8").replace(version, version + "-next"));
      await page.reload();
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      assert.ok(!(await page.content()).includes("the next version"), "the old version plays on until asked");
      await page.waitForSelector("#update:not([hidden])", { timeout: 60000 });
      await Promise.all([page.waitForNavigation(), page.click("#update-button")]);
      assert.equal(await waitForState(page, ["playing", "failed"]), "playing");
      assert.ok((await page.content()).includes("the next version"), "the new version after the reload");
      assert.deepEqual(await page.evaluate(() => caches.keys()), ["scoopalo-" + version + "-next"]);
    } finally {
      site.server.remove("/index.html");
      site.server.remove("/sw.js");
      await context.close();
    }
  });
});
