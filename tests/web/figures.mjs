// The browser tests' figures side by side: reads each engine's figures.json under the artefacts
// folder (web-artefacts/<engine>/, written by e2e.mjs), writes them together to
// web-artefacts/figures.json and prints one table, an engine a column. Exit 77 when no engine
// left figures (none ran).
//
//   node tests/web/figures.mjs build/check/web-artefacts
import { readFile, readdir, stat, writeFile } from "node:fs/promises";
import { join } from "node:path";

const folder = process.argv[2];
if (!folder) {
  console.error("usage: figures.mjs ARTEFACTS");
  process.exit(2);
}
const figures = {};
for (const entry of (await readdir(folder, { withFileTypes: true }).catch(() => [])).filter(e => e.isDirectory()).sort()) {
  const file = join(folder, entry.name, "figures.json");
  const text = await readFile(file, "utf8").catch(() => null);
  if (text === null) continue;
  const { mtime } = await stat(file);
  for (const [engine, values] of Object.entries(JSON.parse(text)))
    if (values && typeof values === "object") figures[engine] = { ...values, written: mtime.toISOString() };
}
const engines = Object.keys(figures);
if (!engines.length) {
  console.log(`no engine's figures under ${folder}`);
  process.exit(77);
}
await writeFile(join(folder, "figures.json"), JSON.stringify(figures, null, 2) + "\n");

// A cell: numbers as they are, a frame's cost as its mean and worst milliseconds; the reload
// records (what was kept) stay in the JSON.
const cell = value => {
  if (value === undefined) return "-";
  if (value && typeof value === "object") return "meanMs" in value || "mean" in value ? `${value.mean} / ${value.max}` : null;
  return String(value);
};
// The figures first, then the seconds each flow took.
const keys = [];
for (const engine of engines)
  for (const key of Object.keys(figures[engine]))
    if (!keys.includes(key) && !key.startsWith("recall (")) keys.push(key);
const timing = key => key.startsWith("seconds") || key === "written";
const rows = [...keys.filter(k => !timing(k)), ...keys.filter(timing)];
const table = [["", ...engines], ...rows.map(key => [key.replace(/^frame ms/, "frame ms mean / max"), ...engines.map(e => cell(figures[e][key]))])]
  .filter(row => row.slice(1).every(c => c !== null));
const widths = table[0].map((_, i) => Math.max(...table.map(row => row[i].length)));
for (const row of table) console.log(row.map((c, i) => (i ? c.padStart(widths[i]) : c.padEnd(widths[i]))).join("  "));
console.log(`figures: ${join(folder, "figures.json")}`);
