// The deb-src entries the web library build adds beside a machine's own apt lists, for each form a
// fresh Debian 12 keeps them in: one-line, deb822, both, and sources already on.
"use strict";
const { describe, it } = require("node:test");
const assert = require("node:assert/strict");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const SCRIPT = path.join(__dirname, "..", "source-entries.sh");
const KEY = "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg";
const DEB822 = ["Types: deb", "URIs: http://deb.debian.org/debian", "Suites: bookworm bookworm-updates",
  "Components: main", KEY, "", "Types: deb", "URIs: http://deb.debian.org/debian-security",
  "Suites: bookworm-security", "Components: main", KEY, ""].join("\n");

// Runs the script on files named by their contents; returns what it wrote in both forms.
function entries(files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "source-entries-"));
  try {
    const names = Object.entries(files).map(([name, text]) => {
      fs.writeFileSync(path.join(dir, name), text);
      return path.join(dir, name);
    });
    execFileSync("sh", [SCRIPT, "bookworm", path.join(dir, "out.list"), path.join(dir, "out.sources"),
      ...names, path.join(dir, "absent.list")]);
    return { list: fs.readFileSync(path.join(dir, "out.list"), "utf8"),
      sources: fs.readFileSync(path.join(dir, "out.sources"), "utf8") };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

describe("source entries for the web library build", () => {
  const cases = [
    { name: "a one-line sources.list gets its deb-src twin, options and all",
      files: { "sources.list": "# comment\ndeb http://deb.debian.org/debian bookworm main\n" +
        "deb [signed-by=/k.gpg] http://mirror.example/debian/ bookworm-updates main contrib # note\n" },
      list: "deb-src http://deb.debian.org/debian bookworm main\n" +
        "deb-src [signed-by=/k.gpg] http://mirror.example/debian/ bookworm-updates main contrib\n",
      sources: "" },
    { name: "deb822 stanzas are copied as deb-src, Signed-By kept",
      files: { "debian.sources": DEB822 }, list: "",
      sources: DEB822.replace(/Types: deb/g, "Types: deb-src").replace(/\n$/, "") + "\n" },
    { name: "both forms: each (URI, suite) once, in the form it came in",
      files: { "sources.list": "deb http://deb.debian.org/debian bookworm main\n", "debian.sources": DEB822 },
      list: "deb-src http://deb.debian.org/debian bookworm main\n",
      sources: ["Types: deb-src", "URIs: http://deb.debian.org/debian", "Suites: bookworm-updates",
        "Components: main", KEY, "", "Types: deb-src", "URIs: http://deb.debian.org/debian-security",
        "Suites: bookworm-security", "Components: main", KEY, ""].join("\n") },
    { name: "sources already on, and other releases, repositories and disabled stanzas, add nothing",
      files: { "debian.sources": DEB822.replace(/Types: deb\n/g, "Types: deb deb-src\n"),
        "other.list": "deb http://deb.debian.org/debian trixie main\ndeb https://apt.example/ cloud-bookworm main\n" +
          "deb http://deb.debian.org/debian/ bookworm main\n",
        "off.sources": "Types: deb\nURIs: http://x.example/debian\nSuites: bookworm\nComponents: main\nEnabled: no\n" },
      list: "", sources: "" },
  ];
  for (const c of cases) {
    it(c.name, () => {
      const got = entries(c.files);
      assert.equal(got.list, c.list);
      assert.equal(got.sources, c.sources);
    });
  }
});
