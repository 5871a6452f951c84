// The web page's figures, measured in headless chromium beside the native program on this machine
// (a report, not a test): page opened to first frame and to the whole pack here (also on throttled
// "4G" and "3G" lines, with the bytes a first visit moves before the notice and in all), frames per
// second and frame cost on the busy level 45, the same 3000 frames of level 45 run headless by a
// script in both, and the download sizes.
//   SCOOPALO_SITE=build-web/site SCOOPALO_PROGRAM=build/host/scoopalo node web/figures.js
"use strict";
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { SiteServer } = require("./tests/server.js");
const { launch, openTab, waitForState } = require("./tests/browser.js");

const SITE = process.env.SCOOPALO_SITE;
const PROGRAM = process.env.SCOOPALO_PROGRAM;
const BUSY = "--level 45 --no-ads --seed 11";
const SCRIPT = "clock 1767225600\nframes 3000\nquit\n";

const RUNS = Number(process.env.SCOOPALO_FIGURE_RUNS || 3);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// What the page tells of a first visit: the notice's first frame and the whole pack here, in ms from
// the start of the navigation, and the bytes that had arrived when the notice was drawn (the
// browser's own count of each response, headers included). A page that tells no packMs had its
// whole pack before it started.
// The last file of the early scenes (the menu, the loading scene and the map: all the stream brings
// before the music), or null for a page whose pack comes whole.
function lastEarlyFile() {
  const start = path.join(SITE, "scoopalo-start.data");
  if (!fs.existsSync(start)) return null;
  const bytes = fs.readFileSync(start);
  const index = JSON.parse(bytes.subarray(4, 4 + bytes.readUInt32LE(0)).toString("utf8"));
  const music = index.stream.findIndex(([name]) => name.startsWith("sound/sound/best_friends."));
  return "/assets/" + index.stream[music - 1][0];
}

async function visitFigures(page, timeout) {
  const early = lastEarlyFile();
  let earlyMs = null;
  if (early) {
    // Looked for in the page every 20 ms, which tells the time it saw the file.
    const seen = await page.waitForFunction((file) => window.Module && Module.FS && Module.FS.analyzePath(file).exists &&
      Math.round(performance.now()), { timeout, polling: 20 }, early);
    earlyMs = await seen.jsonValue();
  }
  await page.waitForFunction(() => window.scoopalo.firstFrameMs !== null &&
    (window.scoopalo.packMs !== null || !("packMs" in window.scoopalo)), { timeout, polling: 50 });
  return page.evaluate(() => {
    const ms = window.scoopalo.firstFrameMs;
    const packMs = "packMs" in window.scoopalo ? window.scoopalo.packMs : ms;
    const entries = [...performance.getEntriesByType("navigation"), ...performance.getEntriesByType("resource")];
    const before = entries.filter((e) => e.responseEnd <= ms)
      .reduce((sum, e) => sum + (e.transferSize || e.encodedBodySize || 0), 0);
    return { ms, packMs, bytesBefore: before };
  }).then((figures) => ({ ...figures, earlyMs: earlyMs === null ? figures.ms : Math.max(earlyMs, figures.ms) }));
}

async function firstFrame(browser, server) {
  const runs = [];
  for (let i = 0; i < RUNS; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openTab(context);
    await page.goto(server.url("/"));
    await waitForState(page, ["playing"]);
    runs.push(await visitFigures(page, 30000));
    await context.close();
  }
  return runs;
}

// A first visit on a throttled line (Chrome's network emulation; no cache, no service worker yet): the
// figures above, and the bytes the server sent in all once the offline copy is made.
const LINES = {
  "4G": { downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8, latency: 170 },
  "3G": { downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8, latency: 300 },
};
async function throttledFirstFrame(browser, server, line) {
  const context = await browser.createBrowserContext();
  const page = await openTab(context);
  const session = await page.createCDPSession();
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", { offline: false, ...LINES[line] });
  server.sent.length = 0;
  await page.goto(server.url("/"), { timeout: 120000 });
  await waitForState(page, ["playing"], 120000);
  const figures = await visitFigures(page, 180000);
  // The rest (the offline copy, the service worker's own files) arrives in the background.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 2000));
  figures.bytes = server.sent.reduce((sum, answer) => sum + answer.bytes, 0);
  await context.close();
  return figures;
}

// Window play on level 45: browser frames counted over five seconds, and each game frame's cost.
async function busyWindowPlay(browser, server) {
  const context = await browser.createBrowserContext();
  const page = await openTab(context);
  await page.goto(server.url("/?args=" + encodeURIComponent(BUSY)));
  await waitForState(page, ["playing"]);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  const result = await page.evaluate(() => new Promise((resolve) => {
    const costs = [];
    let started = 0, frames = 0;
    Module.preMainLoop = () => { started = performance.now(); };
    Module.postMainLoop = () => costs.push(performance.now() - started);
    const from = performance.now();
    const count = () => {
      ++frames;
      if (performance.now() - from < 5000) requestAnimationFrame(count);
      else resolve({ fps: frames / ((performance.now() - from) / 1000), costs });
    };
    requestAnimationFrame(count);
  }));
  await context.close();
  const sorted = [...result.costs].sort((a, b) => a - b);
  return {
    fps: result.fps,
    meanMs: sorted.reduce((a, b) => a + b, 0) / sorted.length,
    p95Ms: sorted[Math.floor(sorted.length * 0.95)],
  };
}

async function scriptInPage(browser, server) {
  server.add("/figures/busy.txt", SCRIPT);
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openTab(context);
    await page.goto(server.url("/?script=figures/busy.txt&args=" + encodeURIComponent(BUSY)));
    await waitForState(page, ["done"], 120000);
    times.push(await page.evaluate(() => window.scoopalo.scriptMs));
    await context.close();
  }
  return times;
}

function scriptNative() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-figures-"));
  fs.writeFileSync(path.join(dir, "busy.txt"), SCRIPT);
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const from = process.hrtime.bigint();
    spawnSync(PROGRAM, ["--headless", "--script", "busy.txt", "--data-dir", "data" + i, ...BUSY.split(" ")],
      { cwd: dir, stdio: "ignore" });
    times.push(Number(process.hrtime.bigint() - from) / 1e6);
  }
  fs.rmSync(dir, { recursive: true, force: true });
  return times;
}

// The program and the pack's parts as version.json lists them: plain and gzipped sizes.
function sizes() {
  const downloads = JSON.parse(fs.readFileSync(path.join(SITE, "version.json"), "utf8")).downloads;
  const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
  const out = {};
  for (const [file, { size, gz }] of Object.entries(downloads)) out[file] = mb(size) + " (" + mb(gz) + " gzipped)";
  return out;
}

(async () => {
  const server = await new SiteServer(SITE).start();
  const browser = await launch();
  try {
    const report = (what, runs) => {
      const list = (key) => runs.map((run) => run[key]).join(", ");
      console.log(what + ": the privacy notice drawn after " + median(runs.map((r) => r.ms)) + " ms (" + list("ms") +
        "), the menu's and the map's files here after " + median(runs.map((r) => r.earlyMs)) + " ms (" +
        list("earlyMs") + "), the whole pack here after " + median(runs.map((r) => r.packMs)) + " ms (" + list("packMs") + "); " +
        median(runs.map((r) => r.bytesBefore)) + " bytes in before the notice" +
        (runs[0].bytes !== undefined ? ", " + median(runs.map((r) => r.bytes)) + " bytes moved in all" : ""));
    };
    report("first visit unthrottled", await firstFrame(browser, server));
    for (const line of Object.keys(LINES)) {
      const runs = [];
      for (let i = 0; i < RUNS; ++i) runs.push(await throttledFirstFrame(browser, server, line));
      report("first visit on \"" + line + "\"", runs);
    }
    if (process.env.SCOOPALO_FIGURES_LOADING_ONLY) return;
    const busy = await busyWindowPlay(browser, server);
    console.log("level 45 in window play: " + busy.fps.toFixed(1) + " frames a second, a game frame " +
      busy.meanMs.toFixed(2) + " ms on average, " + busy.p95Ms.toFixed(2) + " ms at the 95th percentile");
    const page = await scriptInPage(browser, server), native = scriptNative();
    const rate = (ms) => (3000 / (ms / 1000)).toFixed(0);
    console.log("3000 frames of level 45 headless (start-up included): page " + median(page).toFixed(0) +
      " ms (" + rate(median(page)) + " frames a second), native " + median(native).toFixed(0) + " ms (" +
      rate(median(native)) + " frames a second)");
    for (const [file, text] of Object.entries(sizes())) console.log(file + ": " + text);
  } finally {
    await browser.close();
    await server.stop();
  }
})();
