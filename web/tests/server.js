// A small static file server for the browser tests, on 127.0.0.1 only: the built site, plus any
// extra files a test adds under their own paths (automation scripts). It can be stopped and
// started again on the same port, to cut the network under a page, and hold back the end of a file
// until told (a slow line, step by step).
"use strict";
const http = require("node:http");
const fs = require("node:fs");
const path = require("node:path");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
  ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".txt": "text/plain",
  ".gz": "application/gzip",
};

class SiteServer {
  constructor(siteDir) {
    this.siteDir = siteDir;
    this.extra = new Map(); // url path -> text
    this.holds = new Map(); // url path -> {bytes: sent before the hold, waiting: answers to go on}
    this.requests = [];
    this.sent = []; // {path, bytes} of every answer with a body, in order
    this.server = null;
    this.port = 0;
  }

  // Serves `text` at `urlPath` (instead of the site's file, if there is one) until removed.
  add(urlPath, text) {
    this.extra.set(urlPath, text);
  }

  remove(urlPath) {
    this.extra.delete(urlPath);
  }

  // Answers for `urlPath` send its first `bytes` bytes, then wait until `release(urlPath)` (which may
  // hold them again further on).
  hold(urlPath, bytes) {
    const entry = this.holds.get(urlPath);
    if (entry) {
      entry.bytes = bytes;
      return;
    }
    this.holds.set(urlPath, { bytes, waiting: new Set() });
  }

  // Lets answers held at `urlPath` go on: to its end, or, given `upTo`, to that byte and hold again.
  release(urlPath, upTo) {
    const entry = this.holds.get(urlPath);
    if (!entry) return;
    if (upTo === undefined) this.holds.delete(urlPath);
    else this.hold(urlPath, upTo);
    const waiting = [...entry.waiting];
    entry.waiting.clear();
    for (const wake of waiting) wake();
  }

  handle(request, response) {
    const url = new URL(request.url, "http://127.0.0.1");
    let name = decodeURIComponent(url.pathname);
    this.requests.push(name);
    if (name.endsWith("/")) name += "index.html";
    if (this.extra.has(name)) {
      const type = TYPES[path.extname(name)] || "text/plain";
      response.writeHead(200, { "Content-Type": type, "Cache-Control": "no-cache" });
      response.end(this.extra.get(name));
      return;
    }
    const file = path.join(this.siteDir, path.normalize(name));
    if (!file.startsWith(this.siteDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
      return;
    }
    const body = fs.readFileSync(file);
    this.sent.push({ path: name, bytes: body.length });
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Content-Length": body.length,
      "Cache-Control": "no-cache",
    });
    if (!this.holds.has(name)) {
      response.end(body);
      return;
    }
    // Held: as far as the hold allows, then on each release further, to the end.
    let at = 0;
    const goOn = () => {
      const entry = this.holds.get(name);
      const upTo = entry ? Math.min(entry.bytes, body.length) : body.length;
      if (upTo > at) {
        response.write(body.subarray(at, upTo));
        at = upTo;
      }
      if (at >= body.length) return response.end();
      entry.waiting.add(goOn);
    };
    response.on("close", () => {
      const entry = this.holds.get(name);
      if (entry) entry.waiting.delete(goOn);
    });
    goOn();
  }

  start() {
    return new Promise((resolve, reject) => {
      this.server = http.createServer((req, res) => this.handle(req, res));
      this.server.keepAliveTimeout = 100;
      this.server.on("error", reject);
      this.server.listen(this.port, "127.0.0.1", () => {
        this.port = this.server.address().port;
        resolve(this);
      });
    });
  }

  stop() {
    return new Promise((resolve) => {
      if (!this.server) return resolve();
      this.server.closeAllConnections();
      this.server.close(() => resolve());
      this.server = null;
    });
  }

  url(pathAndQuery = "/") {
    return "http://127.0.0.1:" + this.port + pathAndQuery;
  }
}

module.exports = { SiteServer };
