// Debian's chromium driven headless by puppeteer-core, and the page's own state read from it.
"use strict";
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const CHROMIUM = process.env.SCOOPALO_CHROMIUM || "/usr/lib/chromium/chromium";

// A browser with a profile folder of its own (kept when `profile` is given, for a second process).
async function launch(profile) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-browser-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
      "--autoplay-policy=user-gesture-required", "--window-size=960,640"],
    defaultViewport: { width: 960, height: 640 },
  });
  browser.profileDir = userDataDir;
  return browser;
}

// A new tab whose console lines are kept (errors separately, for the "no error" checks).
async function openTab(browser) {
  const page = await browser.newPage();
  page.consoleLines = [];
  page.consoleErrors = [];
  page.on("console", (message) => {
    page.consoleLines.push(message.type() + ": " + message.text());
    if (message.type() === "error") page.consoleErrors.push(message.text());
  });
  page.on("pageerror", (error) => page.consoleErrors.push("page error: " + error.message));
  return page;
}

// Waits until the page's state is one of `states`; returns it.
async function waitForState(page, states, timeout = 60000) {
  await page.waitForFunction((wanted) => window.scoopalo && wanted.includes(window.scoopalo.state),
    { timeout, polling: 50 }, states);
  return page.evaluate(() => window.scoopalo.state);
}

// A file of the page's own file system, as a Buffer.
async function readPageFile(page, file) {
  return Buffer.from(await page.evaluate((f) => window.scoopalo.readFile(f), file), "base64");
}

module.exports = { launch, openTab, waitForState, readPageFile };
