// Scoopalo's web page: checks the browser, takes the one-tab lock, downloads the program and the start
// of the asset pack (what the privacy notice shows) with an honest progress bar, loads the saved
// progress from IndexedDB and starts the game (window play, or an automation script when the
// address says ?script=FILE). In window play the rest of the pack streams in behind the notice, in
// the order the scenes need it; a scene that needs a file not here yet waits under the page's loading
// bar. An automation run downloads the whole pack before it starts, so that its dumps never depend on
// the network.
//
// For test drivers the page keeps its state in window.scoopalo:
//   state       "loading", "playing", "running-script", "done", "quit", "refused", "failed"
//   exitStatus  the program's exit status once a script run is done (null before)
//   output      every line the program printed (standard output and standard error)
//   firstFrameMs  page opened to the first frame of window play drawn, in milliseconds
//   scriptMs      how long a script run took, start-up included, in milliseconds
//   readFile(path)  a file of the in-page file system (a dump or a shot), base64
//   listSaves()     the names in the saved-progress folder
//   dump()          the game's state in window play, as the automation dump writes it (parsed)
//   storage         how the saves are kept: "browser" (IndexedDB), "this window only" (no IndexedDB)
//   persisted       the browser's answer to the request to keep the saves (true, false; null before)
//   restored        how many times the saves were found gone (site data cleared) and written back
//   notice          the small notice shown to the player, or null
//   exportProgress()      the .scoopalo file of the saved progress, as --export-progress writes it
//   exportCode()          its transfer code, as --export-code prints it
//   importProgress(text)  loads a .scoopalo file or a transfer code as --import-progress does; its one line
//   packMs        page opened to the whole pack here, in milliseconds (null before)
//   waitedForFiles  how many times a scene waited for files under the loading bar
"use strict";

(function () {
  const SAVES = "/saves";
  const ASSETS = "/assets";
  // The pack's two parts (web/make-pack.js): what the game starts with, and what streams in after.
  const START_PART = "scoopalo-start.data";
  const STREAM_PART = "scoopalo-stream.data";
  // A stream cut short is asked for again this many times, a little later each time.
  const STREAM_TRIES = 4;
  const AUTOMATION = "/automation";
  const LOCK_NAME = "scoopalo-saved-progress";
  // How long a page waits for the one-tab lock before it says another tab has the game.
  const LOCK_WAIT_SECONDS = 3;
  // A copy out to IndexedDB that has not answered after this long is taken as failed.
  const COPY_OUT_SECONDS = 4;
  // Command-line options the page address may pass on (?args=...), with whether each takes a value.
  const PAGE_OPTIONS = { "--level": true, "--seed": true, "--no-ads": false, "--no-hints": false, "--assist": true };

  const status = {
    state: "loading",
    exitStatus: null,
    output: [],
    firstFrameMs: null,
    scriptMs: null,
    message: null,
    storage: null,
    persisted: null,
    restored: 0,
    notice: null,
    packMs: null,
    waitedForFiles: 0,
    exportProgress: () => Module.UTF8ToString(Module._scoopalo_export_progress()),
    exportCode: () => Module.UTF8ToString(Module._scoopalo_export_code()),
    importProgress: (text) => withText(text, (at) => Module.UTF8ToString(Module._scoopalo_import_progress(at))),
    readFile: (path) => {
      const bytes = Module.FS.readFile(path);
      let text = "";
      for (let i = 0; i < bytes.length; i += 0x8000)
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(text);
    },
    listSaves: () => Module.FS.readdir(SAVES).filter((name) => name !== "." && name !== ".."),
    dump: () => JSON.parse(Module.UTF8ToString(Module._scoopalo_dump_state())),
  };
  window.scoopalo = status;

  const $ = (id) => document.getElementById(id);

  function showMessage(text, buttonText, onButton) {
    status.message = text;
    $("loading").hidden = true;
    $("message-text").textContent = text;
    const button = $("message-button");
    button.hidden = !buttonText;
    if (buttonText) {
      button.textContent = buttonText;
      button.onclick = onButton;
      button.focus();
    }
    $("message").hidden = false;
  }

  // A small notice over the game that goes by itself (or stays, for what the player must know).
  function notify(text, stays) {
    status.notice = text;
    const box = $("notice");
    box.textContent = text;
    box.hidden = false;
    clearTimeout(notify.timer);
    if (!stays) notify.timer = setTimeout(() => (box.hidden = true), 8000);
  }

  // Hands `text` to the program as a C string for the length of `use`.
  function withText(text, use) {
    const size = Module.lengthBytesUTF8(text) + 1;
    const at = Module._malloc(size);
    try {
      Module.stringToUTF8(text, at, size);
      return use(at);
    } finally {
      Module._free(at);
    }
  }

  function fail(text, retry) {
    status.state = "failed";
    console.error("scoopalo: " + text);
    if (retry) showMessage(text, "Try again", () => location.reload());
    else showMessage(text);
  }

  function log(line, isError) {
    status.output.push(line);
    if (isError) console.warn(line);
    else console.log(line);
  }

  // What the browser must have: WebAssembly to run the game, WebGL to draw it.
  function missingFeature() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function")
      return "Scoopalo needs a browser with WebAssembly. Please open this page in an up-to-date browser.";
    const probe = document.createElement("canvas");
    if (!(probe.getContext("webgl2") || probe.getContext("webgl")))
      return "Scoopalo needs WebGL to draw the game, and this browser has it turned off or cannot " +
        "use the graphics card. Please turn on hardware acceleration or try another browser.";
    return null;
  }

  // The command line from the address: ?script=FILE runs a script headless; ?args= adds options.
  function commandLine(params) {
    const extra = [];
    const words = (params.get("args") || "").split(/[\s,]+/).filter((w) => w);
    for (let i = 0; i < words.length; ++i) {
      if (!(words[i] in PAGE_OPTIONS)) throw new Error("the page does not take the option '" + words[i] + "'");
      extra.push(words[i]);
      if (PAGE_OPTIONS[words[i]]) {
        if (i + 1 >= words.length) throw new Error("the option " + words[i] + " needs a value");
        extra.push(words[++i]);
      }
    }
    return extra;
  }

  // Downloads `files` (name -> {size, gz}: the plain and the gzipped size) with one progress bar
  // across them all. Each is asked for gzipped (NAME.gz) and unpacked here, so that a server that
  // compresses nothing still sends the small file; where the .gz is missing, or this browser cannot
  // unpack it, the plain file comes instead. Returns the plain bytes by name and what was fetched
  // (by address, as it came) for the offline copy.
  async function download(files) {
    const names = Object.keys(files);
    const packed = typeof DecompressionStream === "function";
    const expected = {};
    names.forEach((name) => (expected[name] = packed ? files[name].gz : files[name].size));
    const loaded = {};
    const show = () => {
      const total = names.reduce((sum, name) => sum + expected[name], 0);
      const done = names.reduce((sum, name) => sum + (loaded[name] || 0), 0);
      const fraction = total ? Math.min(1, done / total) : 0;
      $("progress").style.width = (fraction * 100).toFixed(1) + "%";
      $("loading-text").textContent =
        "Loading… " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
    };
    show();
    const fetched = {};
    const one = async (name) => {
      let url = packed ? name + ".gz" : name;
      let response = await fetch(url);
      if (!response.ok && url !== name) {
        url = name;
        expected[name] = files[name].size;
        response = await fetch(url);
      }
      if (!response.ok) throw new Error(url + ": the server answered " + response.status);
      const bytes = await readAll(response, (size) => {
        loaded[name] = size;
        show();
      });
      fetched[url] = bytes;
      // A server may have unpacked it on the way already (Content-Encoding): gzip starts 1f 8b.
      if (url === name || bytes[0] !== 0x1f || bytes[1] !== 0x8b) return bytes.buffer;
      const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
      return new Response(unpacked).arrayBuffer();
    };
    const buffers = await Promise.all(names.map(one));
    const result = {};
    names.forEach((name, i) => (result[name] = buffers[i]));
    return { files: result, fetched };
  }

  // A response's whole body, telling `progress` the bytes so far.
  async function readAll(response, progress) {
    if (!response.body || !response.body.getReader) {
      const bytes = new Uint8Array(await response.arrayBuffer());
      progress(bytes.length);
      return bytes;
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      progress(size);
    }
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      whole.set(part, at);
      at += part.length;
    }
    return whole;
  }

  // The start part's index of both parts, and its own files: [path, bytes] each.
  function openStartPart(buffer) {
    const bytes = new Uint8Array(buffer);
    const length = new DataView(buffer).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + length)));
    let at = 4 + length;
    const files = index.start.map(([path, size]) => {
      const file = [path, bytes.subarray(at, at + size)];
      at += size;
      return file;
    });
    if (at !== bytes.length) throw new Error(START_PART + " does not hold what its index says");
    return { index, files };
  }

  // The stream part's files, cut out of `buffer` (the whole part) by the index: [path, bytes] each.
  function cutWhole(entries, buffer) {
    const bytes = new Uint8Array(buffer);
    let at = 0;
    const files = entries.map(([path, size]) => {
      const file = [path, bytes.subarray(at, at + size)];
      at += size;
      return file;
    });
    if (at !== bytes.length) throw new Error(STREAM_PART + " does not hold what its index says");
    return files;
  }

  function writeAsset(path, bytes) {
    const FS = Module.FS;
    const at = ASSETS + "/" + path;
    FS.mkdirTree(at.slice(0, at.lastIndexOf("/")));
    FS.writeFile(at, bytes);
  }

  // The stream part as it arrives: each file handed to `onFile` (path, bytes) as soon as its last
  // byte is here, `onBytes` told the part's (unpacked) bytes so far. Asked for gzipped and unpacked on the way, as
  // download() does. Resolves to the part's address and bytes as they came, for the offline copy.
  async function streamPart(entries, onFile, onBytes) {
    const packed = typeof DecompressionStream === "function";
    let url = packed ? STREAM_PART + ".gz" : STREAM_PART;
    let response = await fetch(url);
    if (!response.ok && url !== STREAM_PART) {
      url = STREAM_PART;
      response = await fetch(url);
    }
    if (!response.ok) throw new Error(url + ": the server answered " + response.status);
    let current = 0, filled = 0, plain = 0, buffer = entries.length ? new Uint8Array(entries[0][1]) : null;
    const cut = (chunk) => {
      let from = 0;
      while (from < chunk.length) {
        if (current >= entries.length) throw new Error(STREAM_PART + " holds more than its index says");
        const take = Math.min(chunk.length - from, buffer.length - filled);
        buffer.set(chunk.subarray(from, from + take), filled);
        filled += take;
        from += take;
        plain += take;
        if (filled === buffer.length) {
          onFile(entries[current][0], buffer);
          filled = 0;
          if (++current < entries.length) buffer = new Uint8Array(entries[current][1]);
        }
      }
    };
    // Zero-byte files come at once.
    const skipEmpty = () => {
      while (current < entries.length && entries[current][1] === 0) {
        onFile(entries[current][0], new Uint8Array(0));
        if (++current < entries.length) buffer = new Uint8Array(entries[current][1]);
      }
    };
    const reader = response.body.getReader();
    const raw = [];
    let size = 0, writer = null, unpacked = null;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (raw.length === 0) {
        // A server may have unpacked it on the way already (Content-Encoding): gzip starts 1f 8b.
        if (url !== STREAM_PART && value[0] === 0x1f && value[1] === 0x8b) {
          const inflate = new DecompressionStream("gzip");
          writer = inflate.writable.getWriter();
          const out = inflate.readable.getReader();
          unpacked = (async () => {
            for (;;) {
              const part = await out.read();
              if (part.done) return;
              skipEmpty();
              cut(part.value);
              skipEmpty();
            }
          })().catch((error) => {
            // Bad bytes: the download stops, and so do the writes waiting on the unpacking.
            out.cancel(error).catch(() => {});
            reader.cancel(error).catch(() => {});
            throw error;
          });
          unpacked.catch(() => {});
        }
      }
      raw.push(value);
      size += value.length;
      if (writer) await Promise.race([writer.write(value), unpacked]);
      else {
        skipEmpty();
        cut(value);
        skipEmpty();
      }
      onBytes(plain);
    }
    if (writer) {
      await writer.close();
      await unpacked;
    }
    skipEmpty();
    if (current !== entries.length) throw new Error(STREAM_PART + " ended early");
    const whole = new Uint8Array(size);
    let at = 0;
    for (const part of raw) {
      whole.set(part, at);
      at += part.length;
    }
    return { url, bytes: whole };
  }

  // The rest of the pack in window play: each file goes into the asset folder as it arrives and is
  // told to the game between its frames (never while the page is hidden: no music starts unheard);
  // while a scene waits for files the page's loading bar shows over it. A stream cut short is asked
  // for again (the files already here are kept). Resolves to the part as it came, for the offline copy.
  function streamRest(entries) {
    return new Promise((resolve) => {
      // Where each file of the part ends, in its unpacked bytes.
      const ends = [];
      entries.reduce((at, [, size]) => (ends.push(at + size), at + size), 0);
      const arrivals = [], here = new Set();
      let done = false, failed = null, waiting = false, loaded = 0;
      // The bar fills up to the last file the waiting scenes need (a folder "" is the whole pack).
      const show = (folders) => {
        let needed = 0;
        entries.forEach(([path], i) => {
          if (folders.some((folder) => path.startsWith(folder))) needed = Math.max(needed, ends[i]);
        });
        const upTo = Math.min(loaded, needed);
        $("progress").style.width = (needed ? (upTo / needed) * 100 : 100).toFixed(1) + "%";
        $("loading-text").textContent = "Loading… " + (upTo / 1048576).toFixed(1) + " of " +
          (needed / 1048576).toFixed(1) + " MB";
      };
      const frame = () => {
        if (status.state !== "playing") return;
        while (arrivals.length) withText(arrivals.shift(), (at) => Module._scoopalo_file_arrived(at));
        const waitedFor = Module.UTF8ToString(Module._scoopalo_files_waited_for());
        const nowWaiting = waitedFor !== "";
        if (nowWaiting && failed)
          return fail("Scoopalo could not be downloaded (" + failed.message + "). Check the connection and try again.", true);
        if (nowWaiting && !waiting) status.waitedForFiles += 1;
        waiting = nowWaiting;
        if (waiting) show(waitedFor.slice(0, -1).split("\n"));
        $("loading").hidden = !waiting;
        if (!done || arrivals.length || waiting) requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
      const onFile = (path, bytes) => {
        if (here.has(path)) return;
        here.add(path);
        writeAsset(path, bytes);
        arrivals.push(path);
      };
      const attempt = (tries) => streamPart(entries, onFile, (size) => (loaded = size))
        .then((part) => {
          done = true;
          status.packMs = Math.round(performance.now());
          resolve(part);
        }, (error) => {
          log("scoopalo: the rest of the game's files stopped coming: " + error, true);
          if (tries + 1 < STREAM_TRIES) return setTimeout(() => attempt(tries + 1), 1000 * (tries + 1));
          failed = error;
          done = true;
          resolve(null);
        });
      attempt(0);
    });
  }

  // The first visit's offline copy: what the page downloaded goes into this version's cache as it
  // came, and the page's own files from the browser's HTTP cache where it holds them, so that the
  // service worker (registered once this is done) finds them there and asks the network for nothing
  // already fetched. A visit the worker already controls has its copy.
  async function keepOffline(version, fetched) {
    if (!("serviceWorker" in navigator) || !window.isSecureContext || !window.caches) return;
    if (navigator.serviceWorker.controller) return;
    try {
      const cache = await caches.open("scoopalo-" + version.version);
      for (const url of Object.keys(fetched)) await cache.put(url, new Response(fetched[url]));
      await cache.put("version.json", new Response(JSON.stringify(version),
        { headers: { "Content-Type": "application/json" } }));
      for (const file of ["./", "index.html", "page.css", "game.js", "manifest.webmanifest", "icons/scoopalo-192.png"]) {
        if (await cache.match(file)) continue;
        // The page itself as it was opened (any ?args=... included), which the HTTP cache holds.
        const page = file === "./" || file === "index.html";
        const response = await fetch(page ? location.href.split("#")[0] : file, { cache: "force-cache" });
        if (response.ok) await cache.put(file, response);
      }
    } catch (error) {
      log("scoopalo: the offline copy is incomplete: " + error, true);
    }
  }

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(src + " could not be loaded"));
      document.body.appendChild(script);
    });
  }

  // Copies of the saved-progress folder to IndexedDB: one at a time, one more if asked meanwhile.
  // Each copy is checked against what IndexedDB then holds; when the saves are gone from it (the
  // site's data cleared while the game runs), the whole folder is written back at once.
  let syncing = false, syncAgain = false, syncDone = [], askedToPersist = false;
  function syncSaves(onDone) {
    if (onDone) syncDone.push(onDone);
    if (status.storage !== "browser" || !Module.FS || !Module.FS.analyzePath(SAVES).exists) {
      const waiting = syncDone;
      syncDone = [];
      waiting.forEach((f) => f());
      return;
    }
    askToPersist();
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    copyOut(false, () => {
      syncing = false;
      if (syncAgain) {
        syncAgain = false;
        syncSaves();
        return;
      }
      const waiting = syncDone;
      syncDone = [];
      waiting.forEach((f) => f());
    });
  }

  // At the first save the page asks the browser to keep its storage through storage pressure.
  function askToPersist() {
    if (askedToPersist) return;
    askedToPersist = true;
    if (!navigator.storage || !navigator.storage.persist) {
      log("scoopalo: this browser cannot be asked to keep the saves", true);
      return;
    }
    navigator.storage.persist().then((kept) => {
      status.persisted = kept;
      log("scoopalo: the browser " + (kept ? "keeps" : "may clear under storage pressure") + " the saved progress");
    }, (error) => log("scoopalo: asking the browser to keep the saves failed: " + error, true));
  }

  // The local files of the saves folder with their times, as the browser's storage should hold them.
  function localSaves() {
    const FS = Module.FS, files = {};
    for (const name of FS.readdir(SAVES)) {
      if (name === "." || name === "..") continue;
      const stat = FS.stat(SAVES + "/" + name);
      if (FS.isFile(stat.mode)) files[SAVES + "/" + name] = stat.mtime.getTime();
    }
    return files;
  }

  // One copy out, then a look at what IndexedDB holds: a missing or older file means the saves were
  // taken away under the page, and the connection is made again and everything written back.
  function copyOut(restoring, done) {
    const IDBFS = Module.IDBFS;
    const again = (why) => {
      if (restoring) {
        log("scoopalo: the saved progress could not be written back to the browser's storage: " + why, true);
        notify("Your progress could not be saved in this browser. It is kept while this page stays open.", true);
        return done();
      }
      // The cached connection may be one the browser closed when it cleared the data.
      if (IDBFS.dbs) delete IDBFS.dbs[SAVES];
      syncOnce((error) => {
        if (error) return again(String(error));
        copyOut(true, done);
      });
    };
    // A transaction the browser dropped (its connection closed as the data was cleared) may never
    // answer: after a while it counts as failed. One asked of a connection already closed fails at
    // once (the browser throws): that counts as failed too, without the wait.
    const within = (start, answer) => {
      let answered = false;
      const timer = setTimeout(() => {
        answered = true;
        answer("the browser's storage did not answer");
      }, COPY_OUT_SECONDS * 1000);
      const once = (error, result) => {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        answer(error, result);
      };
      try {
        start(once);
      } catch (error) {
        once(String(error));
      }
    };
    const syncOnce = (answer) => within((cb) => Module.FS.syncfs(false, cb), answer);
    syncOnce((error) => {
      if (error) return again(String(error));
      within((cb) => IDBFS.getRemoteSet({ mountpoint: SAVES }, cb), (remoteError, remote) => {
        // A read the browser cut off as the data went may answer with neither an error nor entries.
        if (remoteError || !remote) return again(String(remoteError || "the browser's storage read nothing back"));
        const stored = remote.entries || {};
        const local = localSaves();
        const missing = Object.keys(local).filter((path) => !(path in stored) ||
          stored[path].timestamp.getTime() !== local[path]);
        if (missing.length === 0) {
          if (restoring) {
            status.restored += 1;
            log("scoopalo: the browser's storage had lost the saved progress; all of it was written back");
            notify("The browser had cleared this site's data: your progress was saved again.");
          }
          return done();
        }
        again("the browser's storage lacks " + missing.join(", "));
      });
    });
  }

  function openTab(url) {
    if (!/^https:\/\//i.test(url)) return false;
    const tab = window.open(url, "_blank");
    if (tab) {
      tab.opener = null;
      return true;
    }
    // Blocked: the address becomes a link the player can tap.
    const link = $("link-address");
    link.href = url;
    link.textContent = url;
    $("link").hidden = false;
    return false;
  }

  // The game's progress page: a copy downloaded as a file, a file chosen by the player, a typed line.
  function downloadFile(name, bytes) {
    try {
      const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      const link = document.createElement("a");
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      return true;
    } catch (error) {
      log("scoopalo: the copy could not be downloaded: " + error, true);
      return false;
    }
  }

  function chooseFile(maxBytes, answer) {
    const input = $("progress-file");
    input.value = "";
    input.onchange = () => {
      const file = input.files && input.files[0];
      if (!file) return answer(false, "", "");
      // One byte more than a copy may hold is enough to tell that it is too big.
      file.slice(0, maxBytes + 1).arrayBuffer().then(
        (buffer) => answer(true, new Uint8Array(buffer), file.name),
        (error) => answer(false, "The file could not be read: " + error, ""));
    };
    input.click();
  }

  function askLine(prompt) {
    const typed = window.prompt(prompt, "");
    return typed === null ? null : typed;
  }

  function gameEnded(exitStatus, quit) {
    syncSaves(() => {
      status.exitStatus = exitStatus;
      if (quit) {
        status.state = "quit";
        $("canvas").hidden = true;
        showMessage("Thanks for playing!", "Play again", () => location.reload());
      } else {
        status.state = "done";
      }
    });
  }

  function gameFailed(text) {
    fail("Scoopalo could not start: " + text);
  }

  // A phone's browser: the first touch asks for full screen in landscape (the browser's rule: only
  // from a gesture); an installed app already runs that way from its manifest.
  function fullScreenOnFirstTouch() {
    if (!matchMedia("(pointer: coarse)").matches || matchMedia("(display-mode: fullscreen)").matches) return;
    const go = () => {
      const root = document.documentElement;
      const request = root.requestFullscreen || root.webkitRequestFullscreen;
      if (!request) return;
      Promise.resolve(request.call(root, { navigationUI: "hide" }))
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
        .catch(() => {});
    };
    document.addEventListener("touchend", go, { once: true });
  }

  // The browser's back gesture is the back key: one history entry of our own catches it.
  function catchBackGesture() {
    history.pushState({ scoopalo: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ scoopalo: true }, "");
      if (Module._scoopalo_back_gesture) Module._scoopalo_back_gesture();
    });
  }

  function keepPageStill() {
    const stop = (event) => event.preventDefault();
    document.addEventListener("touchmove", stop, { passive: false });
    document.addEventListener("gesturestart", stop);
    document.addEventListener("dblclick", stop);
    document.addEventListener("wheel", (event) => event.ctrlKey && event.preventDefault(), { passive: false });
    document.addEventListener("selectstart", stop);
  }

  let tookOver = false;
  function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register("sw.js").then((registration) => {
      const offer = (worker) => {
        // A new version waits until asked, so a game in progress never has its files swapped.
        if (!worker || !navigator.serviceWorker.controller) return;
        $("update").hidden = false;
        $("update-button").onclick = () => {
          tookOver = true;
          worker.postMessage("take-over");
        };
      };
      offer(registration.waiting);
      registration.addEventListener("updatefound", () => {
        const worker = registration.installing;
        worker.addEventListener("statechange", () => worker.state === "installed" && offer(worker));
      });
    }).catch((error) => log("scoopalo: no offline copy: " + error, true));
    // The first visit's worker takes the page over quietly; a new version reloads the page once.
    navigator.serviceWorker.addEventListener("controllerchange", () => tookOver && location.reload());
  }

  // One tab plays at a time: the lock is held for as long as this page lives.
  function withTabLock(start) {
    if (!navigator.locks) {
      log("scoopalo: this browser cannot tell whether another tab runs the game", true);
      return start();
    }
    // The page this tab showed before (a reload, another address) may hold the lock a moment longer
    // as it goes, so it is waited for a while before another tab or window is taken to hold it.
    const giveUp = new AbortController();
    const timer = setTimeout(() => giveUp.abort(), LOCK_WAIT_SECONDS * 1000);
    return navigator.locks.request(LOCK_NAME, { signal: giveUp.signal }, () => {
      clearTimeout(timer);
      return start().then(() => new Promise(() => {}));
    }).catch((error) => {
      if (!giveUp.signal.aborted) throw error;
      status.state = "refused";
      showMessage("Scoopalo is already running in another tab or window. Close it there to play here.",
        "Try again", () => location.reload());
    });
  }

  async function run() {
    const problem = missingFeature();
    if (problem) return fail(problem);
    const params = new URLSearchParams(location.search);
    let extra;
    try {
      extra = commandLine(params);
    } catch (error) {
      return fail("Bad page address: " + error.message);
    }
    const scriptUrl = params.get("script");
    keepPageStill();

    await withTabLock(async () => {
      let files, fetched, scriptText = null, version;
      try {
        version = await (await fetch("version.json", { cache: "no-cache" })).json();
        // An automation run waits for the whole pack; window play starts with the start part.
        const wanted = {};
        for (const name of Object.keys(version.downloads))
          if (scriptUrl || name !== STREAM_PART) wanted[name] = version.downloads[name];
        const [script, downloaded] = await Promise.all([
          scriptUrl ? fetch(scriptUrl).then((r) => {
            if (!r.ok) throw new Error("the script " + scriptUrl + ": the server answered " + r.status);
            return r.text();
          }) : Promise.resolve(null),
          download(wanted),
        ]);
        scriptText = script;
        files = downloaded.files;
        fetched = downloaded.fetched;
      } catch (error) {
        return fail("Scoopalo could not be downloaded (" + error.message + "). Check the connection and try again.", true);
      }
      let pack;
      try {
        const start = openStartPart(files[START_PART]);
        pack = { index: start.index, files: start.files };
        if (scriptText !== null) pack.files = pack.files.concat(cutWhole(start.index.stream, files[STREAM_PART]));
      } catch (error) {
        return fail("Scoopalo could not be downloaded (" + error.message + "). Check the connection and try again.", true);
      }
      $("loading-text").textContent = "Starting…";
      await startProgram(files, pack, scriptText, extra);
      // An automation run is no visit to keep: its page goes on to the next run at once.
      if (scriptText !== null) {
        status.packMs = Math.round(performance.now());
        return registerServiceWorker();
      }
      // The offline copy and the service worker wait for the whole pack, so that the worker never
      // asks the network for a part the page is still bringing in.
      streamRest(pack.index.stream).then((part) => {
        if (!part) return;
        fetched[part.url] = part.bytes;
        keepOffline(version, fetched).then(registerServiceWorker);
      });
    });
  }

  // `pack` holds the files the game starts with ([path, bytes] each) and the index of both parts.
  function startProgram(files, pack, scriptText, extra) {
    return new Promise((resolve) => {
      window.Module = {
        canvas: $("canvas"),
        wasmBinary: files["scoopalo.wasm"],
        print: (line) => log(line, false),
        printErr: (line) => log(line, true),
        onAbort: (what) => fail("Scoopalo stopped: " + what),
        scoopaloPage: { openTab, syncSaves, gameEnded, gameFailed, downloadFile, chooseFile, askLine },
        preRun: [() => {
          const FS = Module.FS;
          FS.mkdir(ASSETS);
          for (const [path, bytes] of pack.files) writeAsset(path, bytes);
          FS.mkdir(SAVES);
          // Without IndexedDB (some private windows) the saves live in this page only: the game plays.
          const noStorage = (why) => {
            status.storage = "this window only";
            log("scoopalo: the saved progress cannot be kept in this window: " + why, true);
            notify("This window cannot keep your progress (the browser gives it no storage, as in some " +
              "private windows). Play on: nothing is saved when the page closes.", true);
          };
          let hasIndexedDB = false;
          try {
            hasIndexedDB = typeof indexedDB === "object" && indexedDB !== null;
          } catch (error) {
            hasIndexedDB = false;
          }
          if (!hasIndexedDB) return noStorage("the browser has no IndexedDB here");
          FS.mount(Module.IDBFS, {}, SAVES);
          status.storage = "browser";
          Module.addRunDependency("saved-progress");
          FS.syncfs(true, (error) => {
            if (error) {
              log("scoopalo: the saved progress could not be read from the browser's storage: " + error, true);
              // An IndexedDB that cannot be opened keeps nothing either.
              try {
                FS.unmount(SAVES);
              } catch (ignored) {}
              noStorage(String(error));
            }
            Module.removeRunDependency("saved-progress");
          });
        }],
        onRuntimeInitialized: () => {
          resolve();
          const args = ["--assets", "/assets", "--data-dir", SAVES].concat(extra);
          if (scriptText !== null) {
            Module.FS.mkdir(AUTOMATION);
            Module.FS.writeFile(AUTOMATION + "/script.txt", scriptText);
            Module.FS.chdir(AUTOMATION);
            status.state = "running-script";
            $("loading-text").textContent = "Running the automation script…";
            // Runs to the end at once; main reports the end (gameEnded) when its saves are out.
            setTimeout(() => {
              const from = performance.now();
              Module.callMain(["--headless", "--script", AUTOMATION + "/script.txt"].concat(args));
              status.scriptMs = performance.now() - from;
            }, 0);
            return;
          }
          // What streams in after the start is on its way, not missing.
          const arriving = pack.files.length < pack.index.start.length + pack.index.stream.length;
          if (arriving) withText(pack.index.stream.map(([path]) => path).join("\n"),
            (at) => Module._scoopalo_files_arriving(at));
          $("loading").hidden = true;
          status.state = "playing";
          catchBackGesture();
          fullScreenOnFirstTouch();
          document.addEventListener("visibilitychange", () => document.hidden && syncSaves());
          window.addEventListener("pagehide", () => syncSaves());
          Module.callMain(args);
          requestAnimationFrame(() => {
            if (status.state === "playing") status.firstFrameMs = Math.round(performance.now());
          });
          $("canvas").focus();
        },
      };
      const program = URL.createObjectURL(new Blob([files["scoopalo.js"]], { type: "text/javascript" }));
      loadScript(program).catch((error) => fail(error.message, true));
    });
  }

  run().catch((error) => fail("Scoopalo could not start: " + error.message));
})();
