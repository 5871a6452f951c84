// What the browser tests share: the built site and native program, automation scripts run both
// ways, pictures compared with a tolerance, and the page's game state read through its dump.
"use strict";
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { PNG } = require("pngjs");
const { after, before } = require("node:test");
const { launch, waitForState, readPageFile } = require("./browser.js");
const { SiteServer } = require("./server.js");

const SITE = process.env.SCOOPALO_SITE;
const PROGRAM = process.env.SCOOPALO_PROGRAM;
// The page's pack as the native build wrote it (WebP, Ogg): the native runs read the same pictures.
const WEB_ASSETS = process.env.SCOOPALO_WEB_ASSETS;
const SCRIPTS = path.join(__dirname, "scripts");
// A shot in the page may differ from the native one by this much per colour channel (the same
// software renderer, a different compiler's floating point).
const SHOT_TOLERANCE = 6;

function requireBuild() {
  assert.ok(SITE && fs.existsSync(path.join(SITE, "index.html")), "SCOOPALO_SITE must name the built site");
  assert.ok(PROGRAM && fs.existsSync(PROGRAM), "SCOOPALO_PROGRAM must name the native program");
  assert.ok(WEB_ASSETS && fs.existsSync(path.join(WEB_ASSETS, "fonts", "arial.ttf")),
    "SCOOPALO_WEB_ASSETS must name the native build's web pack");
}

// A browser test file's fixture: the built site served, and one browser for the file's tests, both
// started before the first and ended after the last (the browser's profile folder removed).
function siteInBrowser() {
  const site = { server: null, browser: null };
  before(async () => {
    site.server = await new SiteServer(SITE).start();
    site.browser = await launch();
  });
  after(async () => {
    if (site.browser) {
      await site.browser.close();
      fs.rmSync(site.browser.profileDir, { recursive: true, force: true });
    }
    if (site.server) await site.server.stop();
  });
  return site;
}

// A script of the browser tests by its file name.
function readScript(name) {
  return parseScript(name, fs.readFileSync(path.join(SCRIPTS, name), "utf8"));
}

// Every automation script the project has: the browser tests' own and the package's (which reads the
// wall clock for its customers, so here it runs on a fixed clock and seed).
function projectScripts() {
  const own = fs.readdirSync(SCRIPTS).filter((name) => name.endsWith(".txt")).sort().map(readScript);
  const packaged = fs.readFileSync(path.join(__dirname, "..", "..", "packaging", "first-level.txt"), "utf8");
  return own.concat([parseScript("package-first-level.txt", "# args: --no-ads --seed 7\nclock 1767225600\n" + packaged)]);
}

// A script's text, its options (its "# args:" line) and the files its dump and shot commands write.
function parseScript(name, text) {
  const argsLine = text.split("\n").find((line) => line.startsWith("# args:"));
  const args = argsLine ? argsLine.slice("# args:".length).trim().split(/\s+/) : [];
  const outputs = [];
  for (const line of text.split("\n")) {
    const words = line.replace(/#.*/, "").trim().split(/\s+/);
    if ((words[0] === "dump" || words[0] === "shot") && words[1] && words[1] !== "-") outputs.push(words[1]);
  }
  return { name, text, args, outputs };
}

// Runs the script with the desktop program, headless, in a fresh folder, on the page's pack; the
// files it wrote.
function runNative(script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-native-"));
  fs.writeFileSync(path.join(dir, "script.txt"), script.text);
  const run = spawnSync(PROGRAM,
    ["--headless", "--script", "script.txt", "--data-dir", "data", "--assets", WEB_ASSETS, ...script.args],
    { cwd: dir, encoding: "utf8", timeout: 120000 });
  assert.equal(run.status, 0, script.name + " natively: " + run.stderr);
  const files = {};
  for (const out of script.outputs) files[out] = fs.readFileSync(path.join(dir, out));
  fs.rmSync(dir, { recursive: true, force: true });
  return files;
}

// Runs the script in the page (?script=...&args=...) in `page`; its exit status and files.
async function runInPage(server, page, script) {
  server.add("/test-scripts/" + script.name, script.text);
  const query = "?script=" + encodeURIComponent("test-scripts/" + script.name) +
    (script.args.length ? "&args=" + encodeURIComponent(script.args.join(" ")) : "");
  await page.goto(server.url("/" + query));
  const state = await waitForState(page, ["done", "failed", "refused"], 180000);
  const status = await page.evaluate(() => window.scoopalo);
  assert.equal(state, "done", script.name + " in the page: " + status.message + "\n" + status.output.join("\n"));
  const files = {};
  for (const out of script.outputs) files[out] = await readPageFile(page, out);
  return { exitStatus: status.exitStatus, files, output: status.output };
}

// The largest difference of any colour channel of any pixel between two PNGs of the same size.
function pictureDifference(a, b) {
  const first = PNG.sync.read(a), second = PNG.sync.read(b);
  assert.equal(first.width, second.width);
  assert.equal(first.height, second.height);
  let largest = 0;
  for (let i = 0; i < first.data.length; ++i) largest = Math.max(largest, Math.abs(first.data[i] - second.data[i]));
  return largest;
}

// The game's state in window play, through the page.
function dump(page) {
  return page.evaluate(() => window.scoopalo.dump());
}

// The first node (depth first) for which `match` holds, with its path of ancestors.
function findNode(node, match, ancestors = []) {
  if (match(node, ancestors)) return { node, ancestors };
  for (const child of node.children || []) {
    const found = findNode(child, match, ancestors.concat([node]));
    if (found) return found;
  }
  return null;
}

// The node `findNode` finds; a failure that names what was looked for otherwise.
function mustFind(node, match, what) {
  const found = findNode(node, match);
  assert.ok(found, "no " + what + " on the screen");
  return found.node;
}

function centre(node) {
  const [minX, minY, maxX, maxY] = node.world;
  return { x: (minX + maxX) / 2, y: (minY + maxY) / 2 };
}

// Polls the page's dump until `test` holds for it; returns that dump.
async function waitForDump(page, test, what, timeout = 30000) {
  const until = Date.now() + timeout;
  let last = null;
  while (Date.now() < until) {
    last = await dump(page);
    if (test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail("waited for " + what + "; the scene is " + (last && last.scene));
}

module.exports = {
  SITE, PROGRAM, SHOT_TOLERANCE, requireBuild, siteInBrowser, readScript, projectScripts, runNative, runInPage, pictureDifference,
  dump, findNode, mustFind, centre, waitForDump,
};
