// The page's pack in two parts, from the native build's web pack (WebP pictures, Ogg sounds), in the
// order web/pack-order.txt gives: scoopalo-start.data (what the game needs to start) and
// scoopalo-stream.data (the rest, in the order it is needed). Each part is its files one after the
// other; the start part begins with the index of both: a 4-byte little-endian length, then JSON
//   {"start": [[path, size], ...], "stream": [[path, size], ...]}
// so that the page can take each file out as it arrives.
//   node web/make-pack.js PACK-FOLDER ORDER-FILE OUT-FOLDER
"use strict";
const fs = require("node:fs");
const path = require("node:path");

const [packDir, orderFile, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error("usage: node make-pack.js PACK-FOLDER ORDER-FILE OUT-FOLDER");
  process.exit(2);
}

// Every file of the pack, by its path under the folder, in a fixed order.
function listFiles(dir, under = "") {
  const out = [];
  for (const entry of fs.readdirSync(path.join(dir, under), { withFileTypes: true })
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0))) {
    const name = under ? under + "/" + entry.name : entry.name;
    if (entry.isDirectory()) out.push(...listFiles(dir, name));
    else if (entry.isFile()) out.push(name);
  }
  return out;
}

// The order file's lines by part; x.png and x.mp3 also take the pack's x.webp and x.ogg.
function readOrder(file) {
  const parts = { start: [], stream: [] };
  let part = null;
  for (const raw of fs.readFileSync(file, "utf8").split("\n")) {
    const line = raw.replace(/\r$/, "");
    if (!line || line.startsWith("#")) continue;
    const heading = /^\[(\w+)\]$/.exec(line);
    if (heading) {
      if (!(heading[1] in parts)) throw new Error(file + ": no part called [" + heading[1] + "]");
      part = heading[1];
      continue;
    }
    if (!part) throw new Error(file + ": '" + line + "' comes before any part");
    const names = [line];
    if (line.endsWith(".png")) names.push(line.slice(0, -4) + ".webp");
    if (line.endsWith(".mp3")) names.push(line.slice(0, -4) + ".ogg");
    parts[part].push(names);
  }
  return parts;
}

const files = listFiles(packDir);
const order = readOrder(orderFile);
const taken = new Set();
const part = {};
for (const name of ["start", "stream"]) {
  part[name] = [];
  for (const names of order[name]) {
    const matched = files.filter((f) => !taken.has(f) && names.some((n) => f.startsWith(n)));
    if (matched.length === 0 && !names.some((n) => files.some((f) => f.startsWith(n))))
      throw new Error(orderFile + ": '" + names[0] + "' names nothing in " + packDir);
    for (const f of matched) {
      taken.add(f);
      part[name].push(f);
    }
  }
}
part.stream.push(...files.filter((f) => !taken.has(f)));

const index = {};
for (const name of ["start", "stream"])
  index[name] = part[name].map((f) => [f, fs.statSync(path.join(packDir, f)).size]);
const indexBytes = Buffer.from(JSON.stringify(index), "utf8");
const length = Buffer.alloc(4);
length.writeUInt32LE(indexBytes.length);
fs.mkdirSync(outDir, { recursive: true });
const write = (file, head, names) =>
  fs.writeFileSync(path.join(outDir, file), Buffer.concat([...head, ...names.map((f) => fs.readFileSync(path.join(packDir, f)))]));
write("scoopalo-start.data", [length, indexBytes], part.start);
write("scoopalo-stream.data", [], part.stream);
