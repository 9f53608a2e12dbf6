// The web build in three real browser engines (tests/web/engines.mjs), as a phone: a 390 x 844
// page, real taps (touch in chromium and firefox; pointer clicks in webkit, whose driver has no
// touch here) on the canvas, the game's own signals waited for (its script driver's
// expectations, its page marks), never fixed sleeps; what an animation or the splash shows is
// stepped past by the game's own clock (skipTo), not waited out. The same flows in each engine:
// loading -> lobby with the wheel -> a wheel spin -> the slot machine -> a spin whose outcome is
// forced through the test build's script hook -> the win taken -> a reload keeps the credit; a
// reload mid-game (the wheel turning, a win counting up) finishes that game; in Chinese; offline
// (the server gone); a damaged record and one damaged entry; two tabs; a `?script=` link on the
// shipped page; an update. In chromium besides (init scripts and request routes): two tabs
// without Web Locks, storage full before the first visit, a picture that fails once and one that
// never loads, and where the seeds come from. Screenshots and the figures (first frame, frames a
// second per screen, bytes served, how taps arrive) go to --out (figures.json; figures.mjs puts
// the engines side by side).
//
//   node tests/web/e2e.mjs --site build/web/site --hooks build/web/test-hooks --out /tmp/web [--engines chromium,firefox]
import { cp, mkdir, readFile, rm, symlink, utimes, writeFile, readdir, rename } from "node:fs/promises";
import { join } from "node:path";
import { launch, missing } from "./engines.mjs";
import { plainHost, serve } from "./serve.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((a, v, i, all) => (i % 2 ? a : [...a, [v.replace(/^--/, ""), all[i + 1]]]), []));
const { site, hooks, out } = args;
const ENGINES = (args.engines || "chromium,firefox,webkit").split(",");
const ADS = "main.appopen.fill=never,second.interstitial.fill=never";
const figures = {};
const tappedWith = {};  // engine -> the pointer types its taps arrived as
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

// --- the game's signals ---------------------------------------------------------------------
async function script(phone, text) {
  const r = await phone.eval(t => Module.runScript(t), text);
  if (r.rc !== 0) throw new Error(`script "${text}": ${r.err}`);
  return r.out;
}
const state = async (phone, name) => JSON.parse(await script(phone, "state"))[name];
const store = async phone => JSON.parse(await script(phone, "store"));
// Until the script line passes on the live game, as it plays in real time.
const until = (phone, line, seconds = 20) =>
  phone.waitFor(l => window.Module && Module.runScript && Module.runScript(l).rc === 0, line, seconds * 1000, line);
// The live game stepped on at once, by the game's own clock (60 frames a second of game time,
// as fast as the page computes them), until the `expect-` line holds: what an animation shows
// is not waited out in real time.
const skipTo = (phone, line, seconds = 30) =>
  script(phone, `${line.replace(/^expect-active (\S+) true$/, "wait-active $1").replace(/^expect-state/, "wait-state")} ${seconds}`);
// `count` animation frames of the page (what the game draws in).
const frames = (phone, count) => phone.eval(n => new Promise(resolve => {
  const step = () => (--n <= 0 ? resolve(true) : requestAnimationFrame(step));
  requestAnimationFrame(step);
}), count);
// A real tap on the canvas where the object is drawn, once the button shows and nothing (a win
// animation, a pop-up) covers it.
async function tap(phone, path) {
  await phone.waitFor(p => window.Module && Module.objectRect && Module.objectRect(p).tappable, path, 30000, `"${path}" tappable`);
  const [x, y] = await phone.eval(p => {
    const r = Module.objectRect(p);
    return slotgame.toClient(r.x, r.y);
  }, path);
  // What the page sees arrive: a touch or a mouse's click (kept for the figures).
  await phone.eval(() => addEventListener("pointerdown", e => (document.documentElement.dataset.tappedWith = e.pointerType),
                                          { once: true, capture: true }));
  // WebKitWebDriver under a heavy load can fail an action ("unknown error") that never reached
  // the page: tried again only when the page saw nothing, so a tap is never sent twice.
  for (let attempt = 1; ; ++attempt) {
    try {
      await phone.tap(x, y);
      break;
    } catch (e) {
      const seen = await phone.eval(() => document.documentElement.dataset.tappedWith || null);
      if (seen) break;
      if (attempt === 3) throw e;
      console.log(`note ${phone.engine}: the tap on "${path}" failed before it reached the page (${e.message}); tried again`);
    }
  }
  (tappedWith[phone.engine] ??= new Set()).add(await phone.waitFor(() => document.documentElement.dataset.tappedWith, null, 20000, `the tap on "${path}"`));
  await phone.eval(() => delete document.documentElement.dataset.tappedWith);
}
const shot = (phone, name) => phone.shot(join(out, `${phone.engine}-${name}.png`));
async function load(phone, url) {
  const start = Date.now();
  await phone.goto(url);
  await phone.waitFor(() => document.body.dataset.firstFrame, null, 30000, "the first frame");
  return Date.now() - start;
}
// Frame time on the current screen over 60 real frames.
async function frameTime(phone, fig, screen) {
  const start = await phone.eval(() => (Module.frameStats(), performance.now()));
  await frames(phone, 60);
  const [s, end] = await phone.eval(() => [Module.frameStats(), performance.now()]);
  fig[`frames a second (${screen})`] = +(s.frames / ((end - start) / 1000)).toFixed(1);
  fig[`frame ms (${screen})`] = { mean: +s.meanMs.toFixed(3), max: +s.maxMs.toFixed(3), allocationsPerFrame: s.allocationsPerFrame };
}
// The site's storage changed from a page of the site where the game does not run (so no game
// saves its own record over it on the way out).
async function withoutGame(phone, url, change, arg) {
  await phone.goto(new URL("icons/icon-192.png", url).href);
  await phone.eval(change, arg);
}
// A first visit: nothing of the site kept from an earlier phone (WebKitGTK's phones share one
// browser session, see engines.mjs). WebKitGTK on a loaded machine has let this clearing hang
// past the driver's 30 s script time-out: it is done again on a page loaded afresh (it only
// removes, so a second time changes nothing the first did).
async function fresh(phone, url) {
  for (let attempt = 1; ; ++attempt) {
    try {
      return await withoutGame(phone, url, async () => {
        localStorage.clear();
        for (const r of await navigator.serviceWorker.getRegistrations()) await r.unregister();
        for (const name of await caches.keys()) await caches.delete(name);
        return true;
      });
    } catch (e) {
      if (attempt === 3 || !/timed? ?out/i.test(e.message)) throw e;
      console.log(`note ${phone.engine}: clearing the site's storage timed out (${e.message}); done again`);
    }
  }
}
const noErrors = (phone, what) =>
  check(phone.errors.length === 0, `${what}: no console errors${phone.errors.length ? ": " + phone.errors.join(" | ") : ""}`);

// What may follow a win on the machine: an interstitial ad and the bonus note, each closed with
// a tap, until the machine is ready for its next game with nothing left to close for 120 frames
// (stepped at once: the count-up is not waited out).
async function backToNextGame(phone) {
  const popUps = ["Ad_Close", "Btn_OK"];
  for (let deadline = Date.now() + 60000; ;) {
    if (Date.now() > deadline) throw new Error("the machine did not come back to its next game");
    const open = await phone.eval(list => list.filter(p => Module.objectRect(p).tappable), popUps);
    if (open.length) {
      await tap(phone, open[0]);
      await phone.waitFor(p => !Module.objectRect(p).tappable, open[0], 10000, `"${open[0]}" closed`);
      continue;
    }
    const ready = await phone.eval(() =>
      Module.runScript('wait-state Cs_PlayV42.Play_PA "PA_PlayGame" 5\nframes 120\nexpect-state Cs_PlayV42.Play_PA "PA_PlayGame"').rc === 0);
    if (ready && !(await phone.eval(list => list.some(p => Module.objectRect(p).tappable), popUps))) return;
  }
}

// --- the flows ------------------------------------------------------------------------------
async function playThrough(engine, url, locale, tag, texts, fig) {
  const phone = await engine.open(locale);
  if (engine.name === "webkit") await fresh(phone, url);
  fig[`first frame ms (${tag})`] = await load(phone, url);
  await shot(phone, `${tag}-1-loading`);
  check(await state(phone, "GsData.LanguageMode") === texts.languageMode, `${tag}: language from the browser (${locale})`);
  check(await phone.eval(() => [document.documentElement.lang, document.title].join("|")) === texts.page,
        `${tag}: the page's language and title (${texts.page})`);

  await skipTo(phone, "expect-active GameLobby true");
  await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  await frames(phone, 10);
  await shot(phone, `${tag}-2-lobby-wheel`);
  if (texts.wheelTitle) check((await script(phone, "dump")).includes(texts.wheelTitle), `${tag}: the wheel's title reads ${texts.wheelTitle}`);
  if (tag === "en") await frameTime(phone, fig, "wheel");

  // The wheel: a forced 1000 prize.
  await script(phone, "rng 20");
  await tap(phone, "LuckBonusGame/MyBTN_Spin");
  await until(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll"', 10);
  await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll_2"', 10);
  await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"', 10);
  await shot(phone, `${tag}-3-wheel-won`);
  check(await state(phone, "GsData.MyCoins") === 11000, `${tag}: the wheel's 1000 is credited`);
  // The phone's back gesture closes the wheel, as its exit button does.
  if (tag === "zh") await phone.eval(() => history.back());
  else await tap(phone, "LuckBonusGame/MyBTN_Exit");
  await until(phone, "expect-active LuckBonusGame false");
  check(await phone.eval(() => document.body.dataset.persistAsked === "1"), `${tag}: persistent storage asked once the player has played`);
  if (tag === "en") await frameTime(phone, fig, "lobby");
  await shot(phone, `${tag}-4-lobby`);

  // The slot machine: nine threes, forced; the win taken.
  await tap(phone, "BTN_PlayV42");
  await until(phone, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
  await frames(phone, 10);
  await shot(phone, `${tag}-5-slot`);
  if (tag === "en") await frameTime(phone, fig, "slot machine");
  await script(phone, "rng 0 50 3");
  await tap(phone, "MyBTN_Spin");
  await until(phone, "expect-state V42_Data.RollFrame [3,3,3,3,3,3,3,3,3]", 5);
  await shot(phone, `${tag}-6-spinning`);
  await skipTo(phone, 'expect-state Cs_PlayV42.Play_PA "PA_Compare"', 20);
  await shot(phone, `${tag}-7-win`);
  await tap(phone, "MyBTN_Score");
  await backToNextGame(phone);
  await shot(phone, `${tag}-8-win-taken`);
  const credit = (await store(phone)).V42_Credit;
  check(Number(credit) > 11000 - 80, `${tag}: the win is in the store (V42_Credit ${credit})`);

  // A reload (the tab closed and opened again) keeps the credit.
  await load(phone, url);
  await skipTo(phone, "expect-active GameLobby true");
  await shot(phone, `${tag}-9-reloaded`);
  check((await store(phone)).V42_Credit === credit, `${tag}: the credit survives a reload (${credit})`);
  check(await state(phone, "GsData.MyCoins") === Number(credit), `${tag}: the lobby shows the kept credit`);
  noErrors(phone, tag);
  return { phone, credit: Number(credit) };
}

// A reload in the middle of a game: the wheel while it turns, the machine while it counts a
// forced win into the credit. The next start finishes the game and the lobby says so; the store
// then holds what the same game played to its end holds.
async function recall(engine, ctx, fig) {
  const kept = async phone => {
    const s = await store(phone);
    return { credit: Number(s.V42_Credit), tickets: Number(s.V42_Tickets) };
  };
  const toLobby = async phone => {
    await skipTo(phone, "expect-active GameLobby true");
    await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  };
  // The page's frames stop in the same task that saw the line hold: a loaded machine's slow
  // answers give the game no real time to finish what the reload should come in the middle of.
  const held = (phone, line, seconds) =>
    phone.eval(([l, s]) => {
      const r = Module.runScript(`${l.replace(/^expect-state/, "wait-state")} ${s}`);
      Module.holdFrames(true);
      return r.rc === 0 || r.err;
    }, [line, seconds]).then(r => { if (r !== true) throw new Error(`${line}: ${r}`); });
  const spinWheel = async (phone, hold = false) => {
    await script(phone, "rng 20\nclick LuckBonusGame/MyBTN_Spin");  // the 1000 prize
    if (hold) await held(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll"', 10);
    else await until(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll"', 10);
  };
  const countUp = async (phone, hold = false) => {
    await script(phone, "click LuckBonusGame/MyBTN_Exit");
    await until(phone, "expect-active LuckBonusGame false");
    await script(phone, "click BTN_PlayV42");
    await skipTo(phone, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
    await script(phone, "rng 0 50 3\nclick MyBTN_Spin");  // nine 3s
    await skipTo(phone, 'expect-state Cs_PlayV42.Play_PA "PA_Compare"', 20);
    await script(phone, "click MyBTN_Score");
    if (hold) await held(phone, 'expect-state Cs_PlayV42.Play_PA "PA_AddCoin"', 10);
    else await skipTo(phone, 'expect-state Cs_PlayV42.Play_PA "PA_AddCoin"', 10);
  };

  // The same games played to their ends.
  const played = {};
  {
    const phone = await engine.open("en-US");
    await fresh(phone, ctx.url);
    await load(phone, ctx.url);
    await toLobby(phone);
    await spinWheel(phone);
    await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"', 10);
    played.wheel = await kept(phone);
    await countUp(phone);
    await backToNextGame(phone);
    played.slot = await kept(phone);
    await phone.close();
  }

  const phone = await engine.open("en-US");
  await fresh(phone, ctx.url);
  await load(phone, ctx.url);
  const reloaded = async (what, before, flow) => {
    await load(phone, ctx.url);
    await skipTo(phone, "expect-active GameLobby true");
    const after = await kept(phone);
    const paid = await state(phone, "LeftGames.Paid");
    const told = (await script(phone, "dump")).includes("Your last game was finished!");
    await shot(phone, `recall-${what}`);
    fig[`recall (${what})`] = { flow, before, paid, after, playedToItsEnd: played[what] };
    check(JSON.stringify(after) === JSON.stringify(played[what]) && await state(phone, "GsData.MyCoins") === after.credit,
          `recall: a reload in ${flow} keeps what the game played to its end keeps (${JSON.stringify(before)} -> ` +
          `${JSON.stringify(after)}, played to its end ${JSON.stringify(played[what])}; ${paid} paid at the start)`);
    check(told && paid > 0, `recall: the lobby tells the player the last game was finished (${what}, + ${paid})`);
  };

  await toLobby(phone);
  await spinWheel(phone, true);
  const wheelBefore = await kept(phone);
  await reloaded("wheel", wheelBefore, "Pa_Roll");
  await tap(phone, "Btn_OK");
  await skipTo(phone, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  await countUp(phone, true);
  const slotBefore = { ...(await kept(phone)), owed: await state(phone, "Cs_PlayV42.NeedAddScore") };
  check(slotBefore.owed > 0, `recall: the reload comes in the count-up (${slotBefore.owed} still to count)`);
  await reloaded("slot", slotBefore, "PA_AddCoin");
  noErrors(phone, "recall");
  await phone.close();
}

// The server gone: the page reloads from the service worker's cache and the machine opens.
async function offline(ctx, played) {
  const { phone, credit } = played;
  await phone.waitFor(() => navigator.serviceWorker.controller && caches.keys().then(k => k.length === 1), null, 30000, "the offline copy");
  const cached = await phone.eval(async () => {
    const cache = await caches.open((await caches.keys()).find(n => n.startsWith("slotgame-")));
    return (await cache.keys()).map(r => { const u = new URL(r.url); return u.pathname + u.search; }).sort();
  });
  const worker = await readFile(join(site, "sw.js"), "utf8");
  const lists = JSON.parse(worker.match(/const FILES = (.*);/)[1]);
  const format = await phone.eval(() => slotgame.audio.format);
  const expected = [...lists.common, ...lists[format]].map(f => (f === "./" ? "/" : "/" + f)).sort();
  check(JSON.stringify(cached) === JSON.stringify(expected), `offline: the cache holds the build's ${expected.length} files, sounds as ${format}`);
  await ctx.stopServer();
  try {
    await load(phone, ctx.url);
    await skipTo(phone, "expect-active GameLobby true");
    await tap(phone, "LuckBonusGame/MyBTN_Exit");
    await tap(phone, "BTN_PlayV42");
    await until(phone, 'expect-state Cs_PlayV42.Play_PA "PA_PlayGame"');
    await shot(phone, "en-10-offline-slot");
    check(await state(phone, "V42_Data.MyCoins") === credit, `offline: the machine opens with the kept credit (${credit})`);
    noErrors(phone, "offline");
  } finally {
    await ctx.startServer();
  }
}

// A record cut off mid-write is set aside whole; a record with one bad entry (a float where a
// whole number belongs) loses only that entry.
async function damagedRecord(engine, ctx) {
  const phone = await engine.open("en-US");
  await load(phone, ctx.url);
  await skipTo(phone, "expect-active GameLobby true");
  await withoutGame(phone, ctx.url, () => localStorage.setItem("slotgame.settings", '{"version":1,"entries":{"V42_Credit":{"text":"5'));
  await load(phone, ctx.url);
  await skipTo(phone, "expect-active GameLobby true");
  const aside = await state(phone, "PlayerPrefs.SetAside");
  const kept = await phone.eval(key => localStorage.getItem(key), aside);
  check(aside.startsWith("slotgame.settings.damaged-") && kept.endsWith('"text":"5'), `damaged record: kept aside as ${aside}`);
  check(await state(phone, "GsData.MyCoins") === 10000, "damaged record: the game starts from the default credit");

  await withoutGame(phone, ctx.url, () => {
    localStorage.clear();
    localStorage.setItem("slotgame.settings", '{"version":1,"entries":{"V42_Credit":{"text":"31809"},"V42_Tickets":{"number":3.0}}}');
  });
  const mark = phone.log.length;
  await load(phone, ctx.url);
  await skipTo(phone, "expect-active GameLobby true");
  check(await state(phone, "GsData.MyCoins") === 31809 && await state(phone, "PlayerPrefs.SetAside") === "",
        "float entry: V42_Tickets 3.0 skipped, the credit 31809 kept, nothing set aside");
  check(phone.log.slice(mark).some(l => l.includes("skipped a damaged entry (V42_Tickets")) || engine.name === "webkit",
        "float entry: logged");
  await phone.close();
}

// Two tabs: the second waits with a button; the first keeps playing and its win is the one kept;
// "play here" hands over, the first stops writing; a tab that waits plays once the playing tab is
// closed. `how` names the way the tabs agree: Web Locks, or (where the page has none: an init
// script takes them away, in chromium) the BroadcastChannel.
async function twoTabs(engine, ctx, how = "locks") {
  const noLocks = () => Object.defineProperty(Navigator.prototype, "locks", { value: undefined, configurable: true });
  const a = await engine.open("en-US", how === "channel" ? noLocks : undefined);
  const tag = `two tabs (${how})`;
  if (engine.name === "webkit") await fresh(a, ctx.url);
  await load(a, ctx.url);
  await skipTo(a, "expect-active GameLobby true");
  // The first tab wins (the wheel's forced 1000); then a second tab opens.
  await skipTo(a, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"');
  await script(a, "rng 20\nclick LuckBonusGame/MyBTN_Spin");
  await skipTo(a, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Roll_2"', 10);
  await skipTo(a, 'expect-state Cs_LuckyBonusGame.Play_PA "Pa_Play"', 10);
  const b = await a.newTab();
  await b.goto(ctx.url);
  await b.waitFor(() => document.body.dataset.notice, null, 20000, "the other-tab notice");
  await shot(b, `tabs-${how}-1-second-tab`);
  check(await b.eval(() => !window.Module || !Module.runScript || Module.runScript("state").rc !== 0),
        `${tag}: the second tab does not start the game (nor read the record)`);
  const tapped = await b.eval(() => {
    const r = document.getElementById("notice-button").getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  await b.tap(...tapped);
  await b.waitFor(() => document.body.dataset.firstFrame, null, 20000, "the second tab's game");
  await skipTo(b, "expect-active GameLobby true");
  check(await state(b, "GsData.MyCoins") === 11000, `${tag}: the tab that took over plays on from the first tab's win (11000)`);
  await a.waitFor(() => document.body.dataset.notice, null, 10000, "the handed-over notice");
  check(await state(a, "WebApp.Playing") === false, `${tag}: the first tab has stopped playing`);
  await script(a, "store-set V42_Credit 1");
  await a.eval(() => Module._web_save());
  await script(b, "store-set TabCheck \"second\"");
  await b.eval(() => Module._web_save());
  const stored = JSON.parse(await b.eval(() => localStorage.getItem("slotgame.settings"))).entries;
  check(stored.V42_Credit.text === "11000" && stored.TabCheck && stored.TabCheck.text === "second",
        `${tag}: the first tab writes nothing more; the second's saves stand (${JSON.stringify([stored.V42_Credit, stored.TabCheck])})`);
  await shot(a, `tabs-${how}-2-handed-over`);
  check(await b.eval(() => navigator.locks === undefined) === (how === "channel"), `${tag}: the page ${how === "channel" ? "has no" : "has"} Web Locks`);

  // A third tab waits while the second plays; the second is closed: the third plays.
  const c = await a.newTab();
  await c.goto(ctx.url);
  await c.waitFor(() => document.body.dataset.notice, null, 20000, "the third tab's other-tab notice");
  await b.closeTab();
  await c.waitFor(() => document.body.dataset.firstFrame, null, 20000, "the third tab's game once the playing tab is closed");
  await skipTo(c, "expect-active GameLobby true");
  check(await state(c, "GsData.MyCoins") === 11000, `${tag}: with the playing tab closed, the waiting tab plays (11000)`);
  await a.close();
}

// The shipped page (no test hooks): a link with ?script= changes nothing and no script function
// is there to call.
async function scriptLink(engine, ctx) {
  const phone = await engine.open("en-US");
  await withoutGame(phone, ctx.shippedUrl, () => localStorage.setItem("slotgame.settings", '{"version":1,"entries":{"V42_Credit":{"text":"31809"}}}'));
  await load(phone, `${ctx.shippedUrl}&script=${encodeURIComponent("store-set V42_Credit 0\nsave")}`);
  await frames(phone, 30);
  const seen = await phone.eval(() => ({
    hooks: ["_web_run_script", "_web_object_rect", "_web_frame_stats", "runScript"].filter(n => n in Module),
    result: document.body.dataset.scriptResult || null,
    credit: JSON.parse(localStorage.getItem("slotgame.settings")).entries.V42_Credit.text,
  }));
  check(seen.hooks.length === 0 && seen.result === null && seen.credit === "31809",
        `?script= link: the shipped page runs nothing and exposes no script function (${JSON.stringify(seen)})`);
  await phone.close();
}

// A new build on a host whose files are a day old and who sends no cache headers: the next
// start is the new build, with a notice on the page that saw it arrive, and the cache holds it
// alone.
async function update(engine, ctx) {
  const dayOld = new Date(Date.now() - 24 * 3600 * 1000);
  const v1 = join(ctx.work, "update-v1"), v2 = join(ctx.work, "update-v2"), live = join(ctx.work, "update-live");
  await rm(ctx.work, { recursive: true, force: true });
  await mkdir(ctx.work, { recursive: true });
  await cp(site, v1, { recursive: true });
  await cp(site, v2, { recursive: true });
  await writeFile(join(v2, "boot.js"), (await readFile(join(v2, "boot.js"), "utf8")) + "\n// build 2\n");
  for (const ext of [".gz", ".br"]) await rm(join(v2, "boot.js" + ext), { force: true });
  const worker = await readFile(join(v2, "sw.js"), "utf8");
  await writeFile(join(v2, "sw.js"), worker.replace(/const VERSION = "([0-9a-f]+)"/, 'const VERSION = "$1b2"'));
  for (const ext of [".gz", ".br"]) await rm(join(v2, "sw.js" + ext), { force: true });
  for (const dir of [v1, v2]) await touchAll(dir, dayOld);
  await symlink(v1, live);
  const server = await serve(live, hooks);
  const host = await plainHost(server);
  const url = `http://127.0.0.1:${host.port}/?ads=${ADS}`;
  const phone = await engine.open("en-US");
  try {
    await load(phone, url);
    await phone.waitFor(() => navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && r.active.state === "activated")),
                        null, 30000, "the first build's worker");
    await rm(live);
    await symlink(v2, live);
    const mark = server.served.length;
    await load(phone, url);  // this start is still the first build; its worker finds the second
    // The new worker stores the whole build before it takes over: a while on a loaded machine.
    await phone.waitFor(() => document.body.dataset.banner === "update", null, 60000, "the new-version notice")
      .catch(async e => {
        const asked = server.served.slice(mark).map(r => r.path);
        const workers = await phone.eval(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return r ? ["installing", "waiting", "active"].map(k => `${k} ${r[k] ? r[k].state : "-"}`).join(", ") : "none";
        }).catch(() => "?");
        throw new Error(`${e.message}; ${asked.length} requests since the new build (sw.js ${asked.filter(p => p.startsWith("/sw.js")).length}; ` +
                        `failed: ${host.failed.join(", ") || "none"}; workers: ${workers}); ` +
                        `page log: ${phone.log.filter(l => /offline|worker|sw|version/i.test(l)).join(" | ")}`);
      });
    await shot(phone, "update-1-notice");
    await load(phone, url);
    const seen = await phone.eval(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      const cachedBoot = await (await cache.match("boot.js")).text();
      const pageBoot = [...document.scripts].some(s => s.src.endsWith("boot.js"));
      return { names, cachedBoot2: cachedBoot.includes("// build 2"), served2: (await (await fetch("boot.js")).text()).includes("// build 2"), pageBoot };
    });
    const version = worker.match(/const VERSION = "([0-9a-f]+)"/)[1] + "b2";
    check(seen.names.length === 1 && seen.names[0] === `slotgame-${version}` && seen.cachedBoot2 && seen.served2,
          `update: with day-old files the next start is the new build, and the cache holds it alone (${JSON.stringify(seen)})`);
  } finally {
    try {
      await phone.close();
    } finally {
      host.close();
      server.close();
    }
  }
}

async function touchAll(dir, when) {
  for (const entry of await readdir(dir, { withFileTypes: true })) {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) await touchAll(path, when);
    else await utimes(path, when, when);
  }
}

// --- chromium's fault tests (init scripts and request routes) -------------------------------
async function faults(engine, ctx) {
  // Seeds: from crypto.getRandomValues, one 64-bit seed per stream.
  {
    const phone = await engine.open("en-US", () => {
      let next = 1;
      crypto.getRandomValues = array => (array.forEach((_, i) => (array[i] = next++ & 255)), array);
    });
    await load(phone, ctx.url);
    const seeds = [await state(phone, "WebApp.OutcomeSeed"), await state(phone, "WebApp.CosmeticSeed")];
    check(seeds[0] === "578437695752307201" && seeds[1] === "1157159078456920585",
          `seeds: each stream's 64 bits come from crypto.getRandomValues (${seeds.join(", ")})`);
    await phone.close();
    const again = await engine.open("en-US");
    await load(again, ctx.url);
    const other = [await state(again, "WebApp.OutcomeSeed"), await state(again, "WebApp.CosmeticSeed")];
    check(other[0] !== other[1] && !seeds.includes(other[0]), "seeds: two streams, two seeds, new on every start");
    await again.close();
  }
  // Storage full before the first visit: the player is told, the save is tried again, and the
  // record is written once there is room.
  {
    const phone = await engine.open("en-US");
    await withoutGame(phone, ctx.url, () => {
      localStorage.clear();
      const block = "x".repeat(256 * 1024);
      try { for (let i = 0; ; i++) localStorage.setItem(`filler-${i}`, block); } catch {}
      try { for (let i = 0; ; i++) localStorage.setItem(`small-${i}`, "x".repeat(1024)); } catch {}
      try { for (let i = 0; ; i++) localStorage.setItem(`s${i}`, "x"); } catch {}
    });
    await load(phone, ctx.url);
    await skipTo(phone, "expect-active GameLobby true");
    await phone.waitFor(() => document.body.dataset.saveRefused === "true", null, 10000, "the refused save");
    await until(phone, "expect-active SaveNotice true", 10);
    await shot(phone, "storage-1-full");
    check(await state(phone, "PlayerPrefs.SaveProblem") !== "", "full storage: the game tells the player progress cannot be saved");
    await phone.eval(() => Object.keys(localStorage).filter(k => k.startsWith("filler-")).forEach(k => localStorage.removeItem(k)));
    await phone.waitFor(() => document.body.dataset.saveRefused === "false", null, 15000, "the save tried again");
    await until(phone, "expect-active SaveNotice false", 10);
    const credit = await phone.eval(() => JSON.parse(localStorage.getItem("slotgame.settings")).entries.V42_Credit.text);
    check(credit === "10000", `full storage: once there is room the kept-trying save writes the record (credit ${credit})`);
    await phone.close();
  }
  // A first-screen picture that fails once is fetched again; one that never loads ends in a
  // message in the player's language with a button to try again.
  {
    const phone = await engine.open("en-US");
    let failed = 0;
    await phone.raw.route(/assets\/png\/ui\/logo\./, route => (failed++ === 0 ? route.fulfill({ status: 503, body: "busy" }) : route.continue()));
    await load(phone, ctx.url);
    await skipTo(phone, "expect-active GameLobby true");
    check(failed >= 2 && await phone.eval(() => slotgame.pictures[slotgame.picture("ui/logo")].width > 0),
          "failed picture: fetched again and shown");
    await phone.close();
    const zh = await engine.open("zh-TW");
    await zh.raw.route(/assets\/png\/ui\/bg_loading\./, route => route.fulfill({ status: 404, body: "gone" }));
    await zh.goto(ctx.url);
    await zh.waitFor(() => document.body.dataset.notice, null, 30000, "the cannot-start message");
    await shot(zh, "start-failed-zh");
    check(await zh.eval(() => document.body.dataset.notice) === "遊戲無法啟動。請檢查網路連線後再試一次。",
          "failed picture: the game that cannot start says so in the player's language");
    await zh.close();
  }
}

// --- the run --------------------------------------------------------------------------------
// The servers a lane of flows plays on: the test build's site (stopped and started again by the
// offline flow) and the shipped one, on ports (so origins, with their storage) of its own.
async function laneSites(name, lane) {
  const ctx = { work: join(out, `${name}-work-${lane}`) };
  let server = await serve(site, hooks);
  const port = server.port;
  ctx.url = `http://127.0.0.1:${port}/?ads=${ADS}`;
  ctx.server = () => server;
  ctx.stopServer = async () => server.close();
  ctx.startServer = async () => (server = await serve(site, hooks, port));
  const shipped = await serve(site);
  ctx.shippedUrl = `http://127.0.0.1:${shipped.port}/?ads=${ADS}`;
  ctx.close = () => (server.close(), shipped.close());
  return ctx;
}

async function runEngine(name) {
  const gone = missing(name);
  if (gone.length) {
    check(false, `${name}: not installed (${gone.join(", ")}; tools/deps.sh test installs it)`);
    return;
  }
  const fig = (figures[name] = {});
  const engine = await launch(name);
  const step = async (what, run) => {
    if (args.only && !args.only.split(",").includes(what)) return;
    const start = Date.now();
    try {
      let timer;
      const limit = new Promise((_, reject) => (timer = setTimeout(() => reject(new Error("took over 150 s")), 150000)));
      await Promise.race([run(), limit]).finally(() => clearTimeout(timer));
    } catch (e) {
      check(false, `${name} ${what}: ${e.stack || e}`);
    }
    fig[`seconds (${what})`] = +((Date.now() - start) / 1000).toFixed(1);
  };
  // The first play-through alone (its first frame and frames a second are the figures), then the
  // other flows in two lanes side by side, each lane on servers of its own.
  const first = await laneSites(name, 1);
  const second = await laneSites(name, 2);
  try {
    let en;
    await step("en", async () => {
      const mark = first.server().served.length;
      en = await playThrough(engine, first.url, "en-US", "en", { languageMode: 1, page: "en|Golden Sevens" }, fig);
      fig["bytes served (first visit with the worker's copy)"] = first.server().bytesSince(mark);
    });
    await Promise.all([
      (async ctx => {
        if (en) await step("offline", () => offline(ctx, en));
        if (en) await en.phone.close().catch(() => {});
        await step("zh", async () => (await playThrough(engine, ctx.url, "zh-TW", "zh",
                                                        { languageMode: 0, wheelTitle: "幸運轉盤", page: "zh-Hant|黃金七" }, fig)).phone.close());
        await step("recall", () => recall(engine, ctx, fig));
        await step("damaged record", () => damagedRecord(engine, ctx));
        if (name === "chromium") await step("faults", () => faults(engine, ctx));
      })(first),
      (async ctx => {
        await step("two tabs", () => twoTabs(engine, ctx));
        if (name === "chromium") await step("two tabs without Web Locks", () => twoTabs(engine, ctx, "channel"));
        await step("script link", () => scriptLink(engine, ctx));
        await step("update", () => update(engine, ctx));
        await step("bytes", () => bytesServed(engine, ctx, fig));
      })(second),
    ]);
  } finally {
    fig["taps arrive as"] = [...(tappedWith[name] || [])].join(",");
    await engine.close();
    first.close();
    second.close();
  }
}

// What a first visit downloads as served (compressed where the server has it): the page's own
// fetches until every picture is in, and the worker's offline copy beside them.
async function bytesServed(engine, ctx, fig) {
  const server = await serve(site);
  const phone = await engine.open("en-US");
  try {
    await load(phone, `http://127.0.0.1:${server.port}/?ads=${ADS}`);
    await phone.waitFor(() => slotgame.pictures.every(p => p.width > 0), null, 30000, "every picture");
    // The first frame waits only for the loading screen's cut of the font; the whole fonts follow
    // it and take its place.
    const fonts = await phone.eval(() => {
      const first = Number(document.body.dataset.firstFrame);
      const files = performance.getEntriesByType("resource").filter(e => /\/GameFont/.test(e.name))
        .map(e => `${e.name.replace(/^.*\/|\?.*$/g, "")} ${e.responseEnd <= first ? "before" : "after"}`).sort();
      const faces = [...document.fonts].filter(f => f.family.replace(/"/g, "") === "GameFont").map(f => `${f.weight} ${f.unicodeRange}`);
      return { files, faces };
    });
    check(JSON.stringify(fonts.files) === '["GameFont-Bold.otf after","GameFont-Loading.otf before","GameFont.otf after"]' &&
          fonts.faces.length === 2 && fonts.faces.every(f => f.toUpperCase().endsWith("U+0-10FFFF")),
          `the loading font before the first frame, the whole fonts after it in its place (${JSON.stringify(fonts)})`);
    // Each file once: what the game downloads (the worker then stores its own copy of them).
    const once = new Map();
    for (const r of server.served) if (!once.has(r.path)) once.set(r.path, r.bytes);
    const page = [...once.values()].reduce((a, b) => a + b, 0);
    await phone.waitFor(() => navigator.serviceWorker.getRegistration().then(r => !!(r && r.active && r.active.state === "activated")),
                        null, 30000, "the offline copy");
    const encodings = [...new Set(server.served.filter(r => /\.(js|wasm)$/.test(r.path)).map(r => r.encoding))];
    fig["bytes served (the game, each file once)"] = page;
    const visit = server.bytesSince(0);
    fig["bytes served (with the offline copy)"] = visit;
    fig["encodings of the scripts and the wasm"] = encodings.join(",");
    check(page <= 3 * 1024 * 1024, `download as served: ${page} bytes <= 3 MB (${encodings.join(",")})`);
    // The offline copy takes what the page fetched from the browser's cache: each of the game's
    // assets and its wasm is sent once (only the page's few small files are fetched again).
    const sent = new Map();
    for (const r of server.served) if (r.bytes > 0) sent.set(r.path, (sent.get(r.path) || 0) + 1);
    const again = [...sent].filter(([path, n]) => n > 1 && /^\/(assets\/|slotgame\.wasm)/.test(path));
    check(visit <= 3 * 1024 * 1024 && again.length === 0,
          `first visit with the offline copy: ${visit} bytes <= 3 MB, no asset or wasm sent twice (${again.map(a => a.join(" x")).join(", ") || "none"})`);
  } finally {
    try {
      await phone.close();
    } finally {
      server.close();
    }
  }
}

await mkdir(out, { recursive: true });
const started = Date.now();
await Promise.all(ENGINES.map(runEngine));
figures["seconds (all engines)"] = +((Date.now() - started) / 1000).toFixed(1);
await writeFile(join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
console.log(JSON.stringify(figures, null, 2));
console.log(`screenshots and figures: ${out}`);
process.exit(failures ? 1 : 0);
