// The first visit on a slow phone link, measured: the built site served by web/serve.py (as
// ./play --web serves it: precompressed files, cache headers) and opened in headless Chromium as
// a phone (390 x 844 at device scale 3) on a shaped "Slow 4G" link (1.6 Mbit/s down, 750 kbit/s
// up, 150 ms latency), cold (a fresh profile: empty cache, no service worker), then warm (the
// same profile again, the offline copy in place). Prints one JSON object:
//   {cold: {pageMs, progressMs, paintMs, firstFrameMs, bytesBeforeFirstFrame, bytesTotal, ...}, warm: {...}}
// pageMs: the page itself in (index.html's last byte: a round trip of the link at least);
// progressMs: the first animation frame with the progress bar on screen; paintMs: the page's
// first contentful paint; firstFrameMs: the game's first frame (body[data-first-frame], what the
// browser test waits for), all from the start of the navigation. Bytes are as sent on the wire:
// before the first frame from the page's resource timings (--requests 1 lists them), in all from the server's log (the
// service worker's own downloads included; they are not shaped).
//   node tools/slow_link.mjs --site build/check/web/site
// Needs playwright-core (npm ci --prefix tests/web) and Debian's chromium; never downloads one.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "tests", "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(here, "..", "tests", "web", "serve.mjs"));

const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) => (i % 2 ? a : [...a, [v.replace(/^--/, ""), all[i + 1]]]), []));
if (!args.site) throw new Error("usage: node tools/slow_link.mjs --site SITE_FOLDER");
const ADS = "main.appopen.fill=never,second.interstitial.fill=never,main.interstitial.fill=never";
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SLOW_4G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const CHROMIUM = process.env.CHROMIUM || execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();

// Before the page's own scripts: a frame-by-frame watch for the progress bar being on screen.
function watchProgress(list) {
  window.__listRequests = list;
  performance.setResourceTimingBufferSize(2000);
  const look = () => {
    const bar = document.getElementById("loading-bar");
    const box = document.getElementById("loading");
    if (bar && box && !box.hidden && bar.getBoundingClientRect().width > 0) window.__progressShown = performance.now();
    else requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
}

async function visit(context, server) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", SLOW_4G);
  const mark = server.served.length;
  await page.goto(`http://127.0.0.1:${server.port}/?ads=${ADS}`, { waitUntil: "commit" });
  await page.waitForFunction(() => document.body && document.body.dataset.firstFrame, null, { timeout: 120000, polling: 50 });
  const figures = await page.evaluate(() => {
    const firstFrame = Number(document.body.dataset.firstFrame);
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    const entries = [performance.getEntriesByType("navigation")[0], ...performance.getEntriesByType("resource")];
    const before = entries.filter(e => e && e.responseEnd <= firstFrame);
    return {
      pageMs: Math.round(entries[0].responseEnd),
      progressMs: Math.round(window.__progressShown ?? NaN),
      paintMs: paint ? Math.round(paint.startTime) : null,
      firstFrameMs: Math.round(firstFrame),
      requestsBeforeFirstFrame: before.length,
      bytesBeforeFirstFrame: before.reduce((sum, e) => sum + e.transferSize, 0),
      ...(window.__listRequests ? { requests: before.map(e => [e.name.replace(location.origin, "").slice(0, 40), Math.round(e.startTime), Math.round(e.responseEnd), e.transferSize]) } : {}),
    };
  });
  // Everything else the visit fetches (the rest of the pictures, the sounds, the offline copy):
  // done once the server has been quiet for three seconds.
  for (let count = -1; count !== server.served.length;) {
    count = server.served.length;
    await page.waitForTimeout(3000);
  }
  figures.bytesTotal = server.bytesSince(mark);
  figures.requestsTotal = server.served.length - mark;
  return { page, figures };
}

const server = await serve(args.site);
const browser = await chromium.launch({
  executablePath: CHROMIUM,
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-component-update", "--disable-sync",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
const result = {};
try {
  const context = await browser.newContext({ ...PHONE, locale: "en-US" });
  await context.addInitScript(watchProgress, !!args.requests);
  const cold = await visit(context, server);
  result.cold = cold.figures;
  await cold.page.evaluate(() => navigator.serviceWorker.ready);
  await cold.page.close();
  result.warm = (await visit(context, server)).figures;
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(result));
