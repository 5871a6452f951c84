// The web page's figures, measured in headless chromium beside the native program on this machine
// (a report, not a test): page opened to first frame (also on throttled "4G" and "3G" lines, and the
// bytes a first visit moves), frames per second and frame cost on the busy level 45, the same 3000
// frames of level 45 run headless by a script in both, and the download sizes.
//   SCOOPALO_SITE=build-web/site SCOOPALO_PROGRAM=build/host/scoopalo node web/figures.js
"use strict";
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { SiteServer } = require("./tests/server.js");
const { launch, openTab, waitForState } = require("./tests/browser.js");

const SITE = process.env.SCOOPALO_SITE;
const PROGRAM = process.env.SCOOPALO_PROGRAM;
const BUSY = "--level 45 --no-ads --seed 11";
const SCRIPT = "clock 1767225600\nframes 3000\nquit\n";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstFrame(browser, server) {
  const times = [];
  for (let i = 0; i < 3; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openTab(context);
    await page.goto(server.url("/"));
    await waitForState(page, ["playing"]);
    await page.waitForFunction(() => window.scoopalo.firstFrameMs !== null);
    times.push(await page.evaluate(() => window.scoopalo.firstFrameMs));
    await context.close();
  }
  return times;
}

// A first visit on a throttled line (Chrome's network emulation; no cache, no service worker yet): the
// privacy notice's first frame, in ms from the start of the navigation, and the bytes the server sent.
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
  await page.waitForFunction(() => window.scoopalo.firstFrameMs !== null, { timeout: 120000 });
  const ms = await page.evaluate(() => window.scoopalo.firstFrameMs);
  // The rest (the offline copy, the service worker's own files) arrives in the background.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 120000 });
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const bytes = server.sent.reduce((sum, answer) => sum + answer.bytes, 0);
  await context.close();
  return { ms, bytes };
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

function sizes() {
  const size = (file) => fs.statSync(path.join(SITE, file)).size;
  const gzipped = (file) => zlib.gzipSync(fs.readFileSync(path.join(SITE, file)), { level: 9 }).length;
  const mb = (bytes) => (bytes / 1048576).toFixed(2) + " MB";
  return {
    "scoopalo.wasm": mb(size("scoopalo.wasm")) + " (" + mb(gzipped("scoopalo.wasm")) + " gzipped)",
    "scoopalo.js": mb(size("scoopalo.js")) + " (" + mb(gzipped("scoopalo.js")) + " gzipped)",
    "scoopalo.data": mb(size("scoopalo.data")) + " (" + mb(gzipped("scoopalo.data")) + " gzipped)",
  };
}

(async () => {
  const server = await new SiteServer(SITE).start();
  const browser = await launch();
  try {
    const first = await firstFrame(browser, server);
    console.log("page opened to first frame drawn: median " + median(first) + " ms (" + first.join(", ") + ")");
    for (const line of Object.keys(LINES)) {
      const { ms, bytes } = await throttledFirstFrame(browser, server, line);
      console.log("first visit on \"" + line + "\": the privacy notice drawn after " + ms + " ms; " + bytes +
        " bytes moved in all");
    }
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
