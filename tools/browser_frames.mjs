// The web build's frame rate per screen in headless Chromium rasterising on the CPU (no GPU), as
// a phone: 390 x 844 at device scale 3. Prints one JSON object, screen -> frames a second the page
// showed (requestAnimationFrame callbacks) and the engine's own mean frame time.
//   node tools/browser_frames.mjs --site build/web/site [--hooks build/web/test-hooks]
// The screens are reached by the headless driver's script, which only the test build's game
// answers: --hooks is that build (by default test-hooks beside the site).
// --shots DIR also saves a screenshot of each screen there, to look at.
// Needs playwright-core (npm ci --prefix tests/web) and Debian's chromium; never downloads one.
import { createRequire } from "node:module";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, "..", "tests", "web", "package.json"));
const { chromium } = require("playwright-core");
const { serve } = await import(join(here, "..", "tests", "web", "serve.mjs"));

const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) => (i % 2 ? a : [...a, [v.replace(/^--/, ""), all[i + 1]]]), []));
const ADS = "main.appopen.fill=never,second.interstitial.fill=never,main.interstitial.fill=never";
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function script(page, text) {
  const r = await page.evaluate(t => Module.runScript(t), text);
  if (r.rc !== 0) throw new Error(`script "${text}": ${r.err}`);
}
async function until(page, line, seconds = 20) {
  await page.waitForFunction(l => window.Module && Module.runScript && Module.runScript(l).rc === 0, line,
                             { timeout: seconds * 1000, polling: 100 });
}
// Frames the page showed over `ms` of real time, and the engine's mean frame.
async function rate(page, ms = 1500, name = "") {
  if (args.shots && name) await page.screenshot({ path: join(args.shots, `${name.replace(/ /g, "_")}.png`) });
  return page.evaluate(async ms => {
    Module.frameStats();
    let frames = 0, running = true;
    const count = () => { frames++; if (running) requestAnimationFrame(count); };
    requestAnimationFrame(count);
    const start = performance.now();
    await new Promise(r => setTimeout(r, ms));
    running = false;
    const s = Module.frameStats();
    return { framesPerSecond: +(frames / ((performance.now() - start) / 1000)).toFixed(1), engineMs: +s.meanMs.toFixed(2) };
  }, ms);
}

const server = await serve(args.site, args.hooks || join(dirname(args.site), "test-hooks"));
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-gpu-rasterization", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync",
         ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
const figures = {};
try {
  const context = await browser.newContext({ ...PHONE, locale: "en-US" });
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.port}/?ads=${ADS}`);
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 30000 });
  figures.loading = await rate(page, 1000, "loading");
  await until(page, "expect-active GameLobby true");
  await until(page, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  figures["wheel at rest"] = await rate(page, 1500, "wheel at rest");
  await script(page, "rng 5");
  await script(page, "click MyBTN_Spin");
  await page.waitForTimeout(300);
  figures["wheel turning"] = await rate(page, 1500, "wheel turning");
  await until(page, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"', 20);
  await script(page, "click LuckBonusGame/MyBTN_Exit");
  await until(page, "expect-active LuckBonusGame false");
  await page.waitForTimeout(300);
  figures.lobby = await rate(page, 1500, "lobby");
  await script(page, "click BTN_PlayV42");
  await until(page, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
  await page.waitForTimeout(300);
  figures["slot machine"] = await rate(page, 1500, "slot machine");
  await script(page, "click MyBTN_AutoSpin");
  await page.waitForTimeout(300);
  figures["reels spinning"] = await rate(page, 1500, "reels spinning");
} finally {
  await browser.close();
  server.close();
}
console.log(JSON.stringify(figures));
