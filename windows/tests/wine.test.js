// The Windows program under wine, headless: the web tests' automation scripts give the Linux
// program's dumps and answers byte for byte and its shots within the tolerance; the installer
// installs silently for the user, the installed program plays a script and keeps its saves in
// %APPDATA%\Scoopalo, an upgrade keeps them, and the uninstaller removes everything but them.
"use strict";
const assert = require("node:assert/strict");
const { spawnSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { describe, it, before } = require("node:test");
const h = require("../../web/tests/helpers.js");

const WINE = "/usr/lib/wine/wine64";
const WINESERVER = "/usr/lib/wine/wineserver";
const PREFIX = process.env.WINEPREFIX;
const FOLDER = process.env.SCOOPALO_WINDOWS_FOLDER; // the zip's folder: the program and its files
const SETUP = process.env.SCOOPALO_WINDOWS_SETUP;
// Wine names Windows' files in the Unix locale's character set: UTF-8, as on a desktop.
const ENV = { ...process.env, LANG: "C.UTF-8", WINEDEBUG: "-all", SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "dummy" };

function wine(args, options = {}) {
  const run = spawnSync(WINE, args, { env: ENV, encoding: "utf8", timeout: 300000, ...options });
  // An installer or uninstaller may start a copy of itself and return: wait for every wine process.
  spawnSync(WINESERVER, ["-w"], { env: ENV, timeout: 300000 });
  return run;
}

// Runs `script` headless with `command` (the Linux program, or wine and the Windows program) in a
// fresh folder: its exit status, standard output and the files it wrote.
function run(command, script, dataArgs = ["--data-dir", "data"]) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-wine-"));
  fs.writeFileSync(path.join(dir, "script.txt"), script.text);
  const [program, ...first] = command;
  const args = [...first, "--headless", "--script", "script.txt", ...dataArgs, ...script.args];
  const result = program === WINE ? wine(args, { cwd: dir }) : spawnSync(program, args, { cwd: dir, encoding: "utf8", env: ENV, timeout: 120000 });
  const files = {};
  for (const out of script.outputs) if (fs.existsSync(path.join(dir, out))) files[out] = fs.readFileSync(path.join(dir, out));
  fs.rmSync(dir, { recursive: true, force: true });
  return { status: result.status, stdout: result.stdout, stderr: result.stderr, files };
}

function sameResults(windows, linux, script) {
  assert.equal(windows.status, 0, script.name + " under wine: " + windows.stderr);
  assert.equal(windows.stdout, linux.stdout, script.name + ": the answers differ");
  for (const out of script.outputs) {
    assert.ok(windows.files[out], out + " was not written under wine");
    if (out.endsWith(".json")) {
      assert.ok(windows.files[out].equals(linux.files[out]), out + " differs from the Linux program's dump");
    } else {
      const difference = h.pictureDifference(windows.files[out], linux.files[out]);
      assert.ok(difference <= h.SHOT_TOLERANCE, out + " differs by " + difference + "/255");
    }
  }
}

// The prefix's one user folder (wine names it after the Linux user).
function userFolder() {
  const users = path.join(PREFIX, "drive_c", "users");
  const name = fs.readdirSync(users).find((n) => n !== "Public" && fs.existsSync(path.join(users, n, "AppData")));
  assert.ok(name, "no user folder in " + users);
  return path.join(users, name);
}

before(() => {
  assert.ok(PREFIX && fs.existsSync(path.join(PREFIX, "drive_c", "users")), "WINEPREFIX must name a booted wine prefix");
  assert.ok(FOLDER && fs.existsSync(path.join(FOLDER, "scoopalo.exe")), "SCOOPALO_WINDOWS_FOLDER must hold scoopalo.exe");
  assert.ok(h.PROGRAM && fs.existsSync(h.PROGRAM), "SCOOPALO_PROGRAM must name the Linux program");
});

describe("automation scripts under wine", () => {
  for (const script of h.projectScripts()) {
    it(script.name + ": the Linux program's dumps and answers, shots within the tolerance", () => {
      const linux = run([h.PROGRAM], script);
      assert.equal(linux.status, 0, linux.stderr);
      sameResults(run([WINE, path.join(FOLDER, "scoopalo.exe")], script), linux, script);
    });
  }

  it("a dump and a shot named outside ASCII are written under their names, as the Linux program writes them", () => {
    const names = ["Eisdiele-\u2744.json", "\u96ea-Sch\u00e4lchen.png"];
    const script = { name: "names.txt", text: "frames 3\ndump " + names[0] + "\nshot " + names[1] + "\nquit\n", args: [], outputs: names };
    const linux = run([h.PROGRAM], script);
    assert.equal(linux.status, 0, linux.stderr);
    sameResults(run([WINE, path.join(FOLDER, "scoopalo.exe")], script), linux, script);
  });

  it("a window program still answers --help and names a bad option in the terminal it was started from", () => {
    const help = wine([path.join(FOLDER, "scoopalo.exe"), "--help"]);
    assert.equal(help.status, 0);
    assert.match(help.stdout, /^usage: scoopalo \[options\]\n/);
    assert.ok(!help.stdout.includes("\r\n"), "the answers are written in binary");
    const bad = wine([path.join(FOLDER, "scoopalo.exe"), "--no-such-option"]);
    assert.equal(bad.status, 2);
    assert.match(bad.stderr, /^scoopalo: /);
  });
});

describe("progress carried between the Linux and the Windows program", () => {
  // The program on a data folder of its own (a Linux path; wine maps it to a drive).
  const linuxProgram = (data, args, input) =>
    spawnSync(h.PROGRAM, ["--data-dir", data, ...args], { encoding: "utf8", env: ENV, input, timeout: 60000 });
  const windowsProgram = (data, args) => wine([path.join(FOLDER, "scoopalo.exe"), "--data-dir", data, ...args]);

  it("Linux -> code -> Windows and Linux -> file -> Windows give the same progress, read back the same", () => {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "scoopalo-carry-"));
    try {
      const home = path.join(dir, "home"), byCode = path.join(dir, "by-code"), byFile = path.join(dir, "by-file");
      // A player some way in, made by the Linux program from a checked copy.
      const body = "Scoopalo progress 1.0\ni 1 21\ni TOTALCOIN 6543\nr btnStore4 1\nr btnStore11 1\nr btnStore23 1\n";
      const made = linuxProgram(home, ["--import-progress", "-"], body + "check " + crc32(body) + "\n");
      assert.equal(made.status, 0, made.stderr);
      const onLinux = linuxProgram(home, ["--export-progress", "-"]).stdout;
      const code = linuxProgram(home, ["--export-code"]).stdout.trim();
      assert.match(code, /^[0-9A-Z]{4}(-[0-9A-Z]{4}){3}$/);

      const typed = windowsProgram(byCode, ["--import-code", code]);
      assert.equal(typed.status, 0, typed.stderr);
      assert.equal(windowsProgram(byCode, ["--export-progress", "-"]).stdout, onLinux, "by the code");

      const file = path.join(dir, "copy.scoopalo");
      assert.equal(linuxProgram(home, ["--export-progress", file]).status, 0);
      const loaded = windowsProgram(byFile, ["--import-progress", file]);
      assert.equal(loaded.status, 0, loaded.stderr);
      assert.equal(windowsProgram(byFile, ["--export-progress", "-"]).stdout, onLinux, "by the file");
      // And the Windows program's copy reads back on Linux, byte for byte.
      const back = path.join(dir, "back.scoopalo");
      assert.equal(windowsProgram(byFile, ["--export-progress", back]).status, 0);
      assert.equal(fs.readFileSync(back, "utf8"), onLinux);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

// The CRC-32 of a progress copy's check line (as zlib computes it), in eight lower-case hexadecimal digits.
function crc32(text) {
  let crc = 0xffffffff;
  for (const byte of Buffer.from(text, "utf8")) {
    crc ^= byte;
    for (let bit = 0; bit < 8; ++bit) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return ((crc ^ 0xffffffff) >>> 0).toString(16).padStart(8, "0");
}

describe("the installer under wine", () => {
  it("installs silently, plays, upgrades over itself and uninstalls, keeping the saves throughout", () => {
    assert.ok(SETUP && fs.existsSync(SETUP), "SCOOPALO_WINDOWS_SETUP must name the installer");
    const user = userFolder();
    const installed = path.join(user, "AppData", "Local", "Programs", "Scoopalo");
    const saves = path.join(user, "AppData", "Roaming", "Scoopalo");
    const shortcut = path.join(user, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs", "Scoopalo.lnk");
    const uninstallKey = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Scoopalo";
    for (const folder of [installed, saves]) fs.rmSync(folder, { recursive: true, force: true });

    assert.equal(wine([SETUP, "/S"]).status, 0);
    for (const file of ["scoopalo.exe", "uninstall.exe", "README.txt", "licenses/SDL2.txt", "licenses/Scoopalo.txt"])
      assert.ok(fs.existsSync(path.join(installed, file)), file + " is not installed");
    const manifest = fs.readFileSync(path.join(__dirname, "..", "..", "assets", "manifest.txt"), "utf8").split("\n").filter(Boolean);
    for (const file of manifest) assert.ok(fs.existsSync(path.join(installed, "assets", file)), "assets/" + file + " is not installed");
    assert.ok(fs.existsSync(shortcut), "no Start-menu entry");
    assert.equal(wine(["reg", "query", uninstallKey]).status, 0, "not in the list of programs");

    // The installed program plays a script with its saves in %APPDATA%\Scoopalo.
    const script = h.readScript("first-visit.txt");
    const linux = run([h.PROGRAM], script);
    sameResults(run([WINE, path.join(installed, "scoopalo.exe")], script, []), linux, script);
    const store = path.join(saves, "scoopalo.db");
    assert.ok(fs.existsSync(store), "no saves in %APPDATA%\\Scoopalo");
    const saved = fs.readFileSync(store);

    // An upgrade over it: the program's files afresh (nothing of the old pack stays), the saves as they were.
    fs.writeFileSync(path.join(installed, "assets", "left-by-an-older-version.png"), "old");
    assert.equal(wine([SETUP, "/S"]).status, 0);
    assert.ok(!fs.existsSync(path.join(installed, "assets", "left-by-an-older-version.png")), "an old file stayed");
    assert.ok(fs.existsSync(path.join(installed, "scoopalo.exe")));
    assert.ok(fs.readFileSync(store).equals(saved), "the upgrade changed the saves");

    // The uninstaller takes everything but the saves.
    assert.equal(wine([path.join(installed, "uninstall.exe"), "/S"]).status, 0);
    assert.ok(!fs.existsSync(installed), "the program's folder stayed: " + (fs.existsSync(installed) ? fs.readdirSync(installed) : ""));
    assert.ok(!fs.existsSync(shortcut), "the Start-menu entry stayed");
    assert.notEqual(wine(["reg", "query", uninstallKey]).status, 0, "still in the list of programs");
    assert.ok(fs.readFileSync(store).equals(saved), "the uninstaller touched the saves");
  });
});
