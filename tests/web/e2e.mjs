// The web build in a real browser (Debian's chromium through playwright-core), as a phone: a
// 390 x 844 viewport, touch, device scale 3, real taps on the canvas. In English and in Chinese:
// loading screen -> lobby with the wheel -> a wheel spin -> the slot machine -> a spin whose
// outcome is forced through the script hook -> the win taken -> a reload keeps the credit. Then
// the page offline, and a damaged settings record. No console errors anywhere else. Screenshots
// and the figures go to --out.
//
//   node tests/web/e2e.mjs --site build/web/site --out /tmp/web-artefacts
import { chromium } from "playwright-core";
import { mkdir, readdir, readFile, stat, writeFile } from "node:fs/promises";
import { join, relative } from "node:path";
import { gzipSync } from "node:zlib";
import { serve } from "./serve.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) => (i % 2 ? a : [...a, [v.replace(/^--/, ""), all[i + 1]]]), []));
const site = args.site, out = args.out, hooks = args.hooks;
const ADS = "main.appopen.fill=never,second.interstitial.fill=never";
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const figures = {};
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// One phone's page, with its console watched.
async function openPhone(browser, locale) {
  const context = await browser.newContext({ ...PHONE, locale });
  const page = await context.newPage();
  const errors = [];
  // The ad networks are told never to fill (?ads=): their "No fill" answers, and the app-open
  // rule finding no ad when the page comes back, are expected.
  const expected = /No fill|App open ad is not ready yet/;
  const log = [];
  page.on("console", m => {
    log.push(m.text());
    if (m.type() === "error" && !expected.test(m.text())) errors.push(m.text());
  });
  page.on("pageerror", e => errors.push(String(e)));
  return { context, page, errors, log };
}

async function script(page, text) {
  const r = await page.evaluate(t => Module.runScript(t), text);
  if (r.rc !== 0) throw new Error(`script "${text}": ${r.err}`);
  return r.out;
}
async function state(page, name) {
  return JSON.parse(await script(page, "state"))[name];
}
async function store(page) {
  return JSON.parse(await script(page, "store"));
}
// Waits in real time (the page runs its own frames) until the script line passes.
async function until(page, line, seconds = 20) {
  await page.waitForFunction(l => window.Module && Module.runScript && Module.runScript(l).rc === 0, line,
                             { timeout: seconds * 1000, polling: 100 });
}
// A real tap on the canvas where the object is drawn.
async function tap(page, path) {
  // As a player does: once the button shows and nothing (a win animation, a pop-up) covers it.
  await page.waitForFunction(p => window.Module && Module.objectRect && Module.objectRect(p).tappable, path,
                             { timeout: 30000, polling: 100 }).catch(() => { throw new Error(`"${path}" never became tappable`); });
  const [x, y] = await page.evaluate(p => {
    const r = Module.objectRect(p);
    return slotgame.toClient(r.x, r.y);
  }, path);
  await page.touchscreen.tap(x, y);
}
async function shot(page, name) {
  await page.screenshot({ path: join(out, `${name}.png`) });
}
async function load(page, url) {
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.firstFrame, null, { timeout: 30000 });
  return Date.now() - start;
}

// Frame time on the current screen over about a second of real frames.
async function frameTime(page, screen) {
  // The engine's frame (the game and the canvas calls) and the page's frame rate (with the
  // browser's own drawing of the canvas).
  const start = await page.evaluate(() => (Module.frameStats(), performance.now()));
  await page.waitForTimeout(1000);
  const [s, end] = await page.evaluate(() => [Module.frameStats(), performance.now()]);
  figures[`frame ms ${screen}`] = { mean: +s.meanMs.toFixed(3), max: +s.maxMs.toFixed(3),
                                    framesPerSecond: +(s.frames / ((end - start) / 1000)).toFixed(1),
                                    allocationsPerFrame: s.allocationsPerFrame, textRendersLastFrame: s.textRendersLastFrame };
}

async function playThrough(browser, url, locale, tag, texts) {
  const { context, page, errors, log } = await openPhone(browser, locale);
  const ms = await load(page, url);
  figures[`first frame ms (${tag})`] = ms;
  await shot(page, `${tag}-1-loading`);
  check(await state(page, "GsData.LanguageMode") === texts.languageMode, `${tag}: language from the browser (${locale})`);

  await until(page, "expect-active GameLobby true");
  await until(page, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  await page.waitForTimeout(300);
  await shot(page, `${tag}-2-lobby-wheel`);
  if (texts.wheelTitle) check((await script(page, "dump")).includes(texts.wheelTitle), `${tag}: the wheel's title reads ${texts.wheelTitle}`);
  if (tag === "en") await frameTime(page, "wheel");

  // The wheel: a forced 1000 prize.
  await script(page, "rng 20");
  await tap(page, "LuckBonusGame/MyBTN_Spin");
  await until(page, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll_2"', 10);
  await until(page, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"', 10);
  await shot(page, `${tag}-3-wheel-won`);
  check(await state(page, "GsData.MyCoins") === 11000, `${tag}: the wheel's 1000 is credited`);
  if (tag === "zh") {
    // The phone's back gesture closes the wheel, as its exit button does.
    await page.evaluate(() => history.back());
  } else {
    await tap(page, "LuckBonusGame/MyBTN_Exit");
  }
  await until(page, "expect-active LuckBonusGame false");
  await page.waitForTimeout(300);
  if (tag === "en") await frameTime(page, "lobby");
  await shot(page, `${tag}-4-lobby`);

  // The slot machine: nine threes, forced; the win taken.
  await tap(page, "BTN_PlayV42");
  await until(page, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
  await page.waitForTimeout(300);
  await shot(page, `${tag}-5-slot`);
  if (tag === "en") await frameTime(page, "slot machine");
  if (tag === "en") await muteAndBackground(page, log);
  await script(page, "rng 0 50 3");
  await tap(page, "MyBTN_Spin");
  await until(page, "expect-state V42_Data.RollFrame [3,3,3,3,3,3,3,3,3]", 5);
  await page.waitForTimeout(700);
  await shot(page, `${tag}-6-spinning`);
  await until(page, 'expect-state Cs_PlayV42.Play_PA "PA_Compare"', 20);
  await shot(page, `${tag}-7-win`);
  await tap(page, "MyBTN_Score");
  // What may follow a win on this machine: an interstitial ad and the bonus note, each closed
  // with a tap, until the machine is ready for the next game.
  // Settled: the machine ready and nothing left to close for two seconds running.
  for (let deadline = Date.now() + 60000, quiet = 0; quiet < 10;) {
    if (Date.now() > deadline) throw new Error("the machine did not come back to its next game");
    let closed = false;
    for (const button of ["Ad_Close", "Btn_OK"])
      if (await page.evaluate(p => Module.objectRect(p).tappable, button)) {
        await shot(page, `${tag}-7-${button}`);
        await tap(page, button);
        closed = true;
      }
    const ready = (await page.evaluate(() => Module.runScript('expect-state Cs_PlayV42.Play_PA "PA_PlayGame"').rc)) === 0;
    quiet = ready && !closed ? quiet + 1 : 0;
    await page.waitForTimeout(200);
  }
  await page.waitForTimeout(300);
  await shot(page, `${tag}-8-win-taken`);
  const credit = (await store(page)).V42_Credit;
  check(Number(credit) > 11000 - 80, `${tag}: the win is in the store (V42_Credit ${credit})`);

  // A reload (the tab closed and opened again) keeps the credit.
  await load(page, url);
  await until(page, "expect-active GameLobby true");
  await page.waitForTimeout(300);
  await shot(page, `${tag}-9-reloaded`);
  check((await store(page)).V42_Credit === credit, `${tag}: the credit survives a reload (${credit})`);
  check(await state(page, "GsData.MyCoins") === Number(credit), `${tag}: the lobby shows the kept credit`);
  check(errors.length === 0, `${tag}: no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);
  return { context, page, errors, credit: Number(credit) };
}

const audioState = page => page.evaluate(() => slotgame.audio.context.state);

// The machine's sound button silences the page's audio and brings it back; a hidden page is the
// app in the background (silent), shown again it is in front with its sound as the game left it.
async function muteAndBackground(page, log) {
  check(await audioState(page) === "running", `sound: running after the first touch`);
  await tap(page, "MyBTN_SoundOff");
  await until(page, "expect-state V42_Data.IsSoundOff true", 2);
  check(await audioState(page) === "suspended", "sound: the mute suspends the page's audio");
  await tap(page, "MyBTN_SoundOff");
  await until(page, "expect-state V42_Data.IsSoundOff false", 2);
  check(await audioState(page) === "running", "sound: unmuted, it plays again");

  const setHidden = hidden => page.evaluate(h => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const mark = log.length;
  await setHidden(true);
  await until(page, "expect-state WebPage.foreground false", 2);
  check(await audioState(page) === "suspended", "lifecycle: a hidden page is the app in the background, silent");
  await setHidden(false);
  await until(page, "expect-state WebPage.foreground true", 2);
  check(await audioState(page) === "running", "lifecycle: shown again, it is in front with its sound");
  await page.waitForTimeout(200);
  check(log.slice(mark).some(l => l.includes("App open ad")), "lifecycle: coming back runs the app-open ad rules");
}

async function offline(phone, url) {
  const { context, page, errors, credit } = phone;
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 20000 });
  const cached = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys()).find(n => n.startsWith("slotgame-")));
    return (await cache.keys()).map(r => new URL(r.url).pathname).sort();
  });
  const files = ["/", ...(await fetchedFiles()).map(f => "/" + relative(site, f)).filter(f => f !== "/sw.js")].sort();
  const missing = files.filter(f => !cached.includes(f)), extra = cached.filter(f => !files.includes(f));
  check(!missing.length && !extra.length,
        `offline: the service worker keeps exactly the site's ${files.length} files` +
        `${missing.length ? "; missing " + missing.join(" ") : ""}${extra.length ? "; extra " + extra.join(" ") : ""}`);
  const loaded = JSON.parse(await readFile(join(site, "assets.json"), "utf8")).pictures.map(([, file]) => "/assets/png/" + file).sort();
  const pictures = cached.filter(f => f.startsWith("/assets/png/"));
  check(JSON.stringify(pictures) === JSON.stringify(loaded),
        `offline: the pictures kept are the ${loaded.length} the page loads (no baked leftovers)`);
  await context.setOffline(true);
  await load(page, url);
  await until(page, "expect-active GameLobby true");
  await tap(page, "LuckBonusGame/MyBTN_Exit");
  await tap(page, "BTN_PlayV42");
  await until(page, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
  await page.waitForTimeout(300);
  await shot(page, "en-10-offline-slot");
  check(await state(page, "V42_Data.MyCoins") === credit, `offline: the machine has the kept credit (${credit})`);
  check(true, "offline: the page reloads from the service worker's cache and the machine opens");
  check(errors.length === 0, `offline: no console errors${errors.length ? ": " + errors.join(" | ") : ""}`);
  await context.setOffline(false);
}

async function damagedRecord(browser, url) {
  const { context, page, errors } = await openPhone(browser, "en-US");
  await load(page, url);
  await until(page, "expect-active GameLobby true");
  await page.evaluate(() => localStorage.setItem("slotgame.settings", '{"version":1,"entries":{"V42_Credit":{"text":"5'));
  await load(page, `${url}&script=${encodeURIComponent("frames 30\nexpect-state GsData.MyCoins 10000\nstore")}`);
  await until(page, "expect-active GameLobby true");
  const fromAddress = JSON.parse(await page.evaluate(() => document.body.dataset.scriptResult || "{}"));
  check(fromAddress.rc === 0 && fromAddress.out.includes("V42_Credit"), "?script= runs the driver's script on the page");
  const aside = await state(page, "PlayerPrefs.SetAside");
  const kept = await page.evaluate(key => localStorage.getItem(key), aside);
  check(aside.startsWith("slotgame.settings.damaged-") && kept.endsWith('"text":"5'), `damaged record: kept aside as ${aside}`);
  check(await state(page, "GsData.MyCoins") === 10000, "damaged record: the game starts from the default credit");
  check(errors.some(e => e.includes("damaged")), "damaged record: logged as an error");
  await context.close();
}

// Every file of the site the page fetches (the pictures' notes and the font's licence it never does).
async function fetchedFiles() {
  const files = [];
  async function walk(dir) {
    for (const entry of await readdir(dir, { withFileTypes: true })) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) await walk(path);
      else if (!/\.pic$|OFL\.txt$/.test(path)) files.push(path);
    }
  }
  await walk(site);
  return files;
}

async function downloadSize() {
  let raw = 0, gzip = 0;
  const parts = {};
  for (const file of await fetchedFiles()) {
    const body = await readFile(file);
    const packed = /\.(png|jpg|webp|ogg|otf)$/.test(file) ? body.length : gzipSync(body, { level: 9 }).length;
    raw += (await stat(file)).size;
    gzip += packed;
    const part = relative(site, file).split("/").slice(0, 2).join("/");
    parts[part] = (parts[part] || 0) + packed;
  }
  figures["download bytes (gzip where it helps)"] = { total: gzip, uncompressed: raw, parts };
}

await mkdir(out, { recursive: true });
const server = await serve(site, hooks);
const url = `http://127.0.0.1:${server.port}/?ads=${ADS}`;
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
});
try {
  const en = await playThrough(browser, url, "en-US", "en", { languageMode: 1 });
  await offline(en, url);
  await en.context.close();
  const zh = await playThrough(browser, url, "zh-TW", "zh", { languageMode: 0, wheelTitle: "幸運轉盤" });
  await zh.context.close();
  await damagedRecord(browser, url);
  await downloadSize();
} catch (e) {
  console.log(`FAIL ${e.stack || e}`);
  failures++;
} finally {
  await browser.close();
  server.close();
  await writeFile(join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log(JSON.stringify(figures, null, 2));
  console.log(`screenshots and figures: ${out}`);
}
process.exit(failures ? 1 : 0);
