// The three browser engines behind one small page interface, so the browser test plays the same
// flows in each: Debian's chromium (playwright-core), firefox-esr (puppeteer-core over WebDriver
// BiDi) and WebKitGTK's MiniBrowser (W3C WebDriver through WebKitWebDriver, under Xvfb).
//
// A phone: engine.open(locale) -> {goto, eval, waitFor, tap, shot, errors, newTab, closeTab, close}.
//   eval(fn, arg)          runs fn(arg) in the page, resolves its (awaited) value
//   waitFor(fn, arg, ms)   until fn(arg) is truthy in the page (polled every 100 ms)
//   tap(x, y)              a real tap (chromium, firefox: touch) or pointer click (webkit: its
//                          driver's touch arrives as a mouse) at CSS pixels of the page
//   newTab()               another tab (webkit: window) of the same browser; closeTab() closes one
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { mkdtemp, rm, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

export const PHONE = { width: 390, height: 844 };
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const FIREFOX = process.env.FIREFOX || "/usr/bin/firefox-esr";
const WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver";
const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// What each engine needs on this machine, or why it cannot run.
export function missing(engine) {
  const need = { chromium: [CHROMIUM], firefox: [FIREFOX], webkit: [WEBKIT_DRIVER, MINIBROWSER, "/usr/bin/Xvfb"] }[engine];
  return need.filter(f => !existsSync(f));
}

// The ad networks are told never to fill (?ads=): their "No fill" answers, and the app-open
// rule finding no ad when the page comes back, are expected. So is firefox's word for a file the
// page was still fetching through the worker when it was reloaded (the fetch dies with the page).
const EXPECTED = /No fill|App open ad is not ready yet/;
const CUT_BY_RELOAD = /A ServiceWorker intercepted the request and encountered an unexpected error/;

function watched(errors, log, leaving) {
  return (type, text) => {
    log.push(text);
    if (type === "error" && !EXPECTED.test(text) && !(leaving() && CUT_BY_RELOAD.test(text))) errors.push(text);
  };
}

const until = async (evalFn, fn, arg, ms, what) => {
  for (const deadline = Date.now() + ms; ;) {
    let value;
    try {
      value = await evalFn(fn, arg);
    } catch {
      value = undefined;  // the page is between documents
    }
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out after ${ms} ms waiting for ${what || fn}`);
    await new Promise(resolve => setTimeout(resolve, 100));
  }
};

// A phone on a playwright or puppeteer page (both have the same page API); `tap` and the tab
// handling are the engine's.
function pagePhone(engine, page, rest) {
  const errors = [], log = [];
  let navigating = 0;  // page.goto calls under way
  const note = watched(errors, log, () => navigating > 0);
  page.on("console", m => note(m.type(), m.text()));
  page.on("pageerror", e => note("error", String(e)));
  const evalFn = (fn, arg) => page.evaluate(fn, arg);
  return {
    engine, raw: page, errors, log,
    goto: async url => {
      navigating++;
      try {
        return await page.goto(url);
      } finally {
        navigating--;
      }
    },
    eval: evalFn,
    waitFor: (fn, arg, ms = 20000, what) => until(evalFn, fn, arg, ms, what),
    shot: path => page.screenshot({ path }),
    closeTab: () => page.close(),
    ...rest,
  };
}

// --- chromium ---------------------------------------------------------------------------------
async function chromium() {
  const { chromium } = await import("playwright-core");
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ["--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-component-update", "--disable-sync", ...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [])],
  });
  const wrap = (context, page) => pagePhone("chromium", page, {
    touch: "touch", context,
    tap: (x, y) => page.touchscreen.tap(x, y),
    newTab: async () => wrap(context, await context.newPage()),
    close: () => context.close(),
  });
  return {
    name: "chromium",
    open: async (locale, init) => {
      const context = await browser.newContext({ viewport: PHONE, deviceScaleFactor: 3, isMobile: true, hasTouch: true, locale });
      if (init) await context.addInitScript(init);
      return wrap(context, await context.newPage());
    },
    close: () => browser.close(),
  };
}

// --- firefox ----------------------------------------------------------------------------------
async function firefox() {
  const puppeteer = (await import("puppeteer-core")).default;
  const browsers = new Map();  // locale -> a browser started in it
  const wrap = (context, page) => pagePhone("firefox", page, {
    touch: "touch",
    // A one-finger touch action. Not page.touchscreen.tap: the contact size it sends is refused
    // by firefox-esr's touch synthesis (NS_ERROR_ILLEGAL_VALUE); the same action without one is
    // a touch the page sees as pointerType "touch".
    tap: (x, y) => page.mainFrame().browsingContext.performActions([{
      type: "pointer", id: "finger", parameters: { pointerType: "touch" },
      actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 }, { type: "pointerUp", button: 0 }] }]),
    newTab: async () => {
      const tab = await context.newPage();
      await tab.setViewport(PHONE);
      return wrap(context, tab);
    },
    close: () => context.close(),
  });
  // The language is a preference set when the browser starts: one browser a locale, each phone
  // a context of its own in it (its own storage, workers and caches).
  const browserFor = locale => {
    if (!browsers.has(locale))
      browsers.set(locale, puppeteer.launch({
        browser: "firefox", executablePath: FIREFOX, headless: true,
        extraPrefsFirefox: { "intl.accept_languages": locale, "intl.locale.requested": locale, "media.autoplay.default": 0,
                             "dom.serviceWorkers.enabled": true, "dom.serviceWorkers.testing.enabled": true },
      }));
    return browsers.get(locale);
  };
  return {
    name: "firefox",
    open: async locale => {
      const context = await (await browserFor(locale)).createBrowserContext();
      const page = await context.newPage();
      await page.setViewport(PHONE);
      return wrap(context, page);
    },
    close: async () => Promise.all([...browsers.values()].map(async b => (await b).close())),
  };
}

// --- webkit -----------------------------------------------------------------------------------
const freePort = () => new Promise(resolve => {
  const s = createServer();
  s.listen(0, "127.0.0.1", () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});

// WebKitGTK takes the page's language from the process's locale (LC_ALL): one not installed
// here is made with localedef into a folder of our own (LOCPATH).
async function localeEnv(locale, folder) {
  const name = locale.replace("-", "_");
  const env = { LANGUAGE: name, LANG: `${name}.UTF-8`, LC_ALL: `${name}.UTF-8` };
  const installed = await run("locale", ["-a"]);
  if (installed.out.split("\n").some(l => l.toLowerCase() === `${name}.utf8`.toLowerCase())) return env;
  const made = await run("localedef", ["-i", name, "-f", "UTF-8", `${folder}/${name}.UTF-8`]);
  if (made.code > 1) throw new Error(`localedef ${name}: ${made.err} (Debian's locales package has the sources)`);
  return { ...env, LOCPATH: folder };
}

function run(command, args) {
  return new Promise(resolve => {
    const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    child.stdout.on("data", d => (out += d));
    child.stderr.on("data", d => (err += d));
    child.on("exit", code => resolve({ code, out, err }));
  });
}

async function webkit() {
  const children = [];
  const locales = await mkdtemp(join(tmpdir(), "slotgame-locales-"));
  // An X display of its own for each MiniBrowser (windows of two phones never overlap), on a
  // display number Xvfb finds free.
  const startDisplay = () => {
    const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: ["ignore", "ignore", "ignore", "pipe"] });
    children.push(xvfb);
    return new Promise((resolve, reject) => {
      let text = "";
      xvfb.stdio[3].on("data", d => {
        text += d;
        if (text.includes("\n")) resolve(`:${text.trim()}`);
      });
      xvfb.on("exit", code => reject(new Error(`Xvfb exited (${code})`)));
    });
  };
  // A WebKitWebDriver (one session, one MiniBrowser) in the locale's language.
  const startDriver = async locale => {
    const port = await freePort();
    const driver = spawn(WEBKIT_DRIVER, [`--port=${port}`], {
      stdio: "ignore", env: { ...process.env, DISPLAY: await startDisplay(), ...(await localeEnv(locale, locales)) },
    });
    children.push(driver);
    const url = `http://127.0.0.1:${port}`;
    await until(async () => (await fetch(`${url}/status`)).ok, null, null, 10000, "WebKitWebDriver");
    return url;
  };
  const call = async (base, method, path, body) => {
    const r = await fetch(base + path, { method, headers: { "Content-Type": "application/json" }, body: body && JSON.stringify(body) });
    const json = await r.json();
    if (json.value && json.value.error) throw new Error(`webdriver ${path}: ${json.value.error}: ${json.value.message}`);
    return json.value;
  };
  // WebKitWebDriver runs one session at a time and is slow to end one: a phone is a MiniBrowser
  // of its locale that no other phone uses now, its first tab brought back to a blank page.
  const idle = new Map();  // locale -> [{base, sessionId, locale, handle, current}]
  const sessions = [];
  const wrap = (browser, handle) => {
    const { base, sessionId } = browser;
    const s = `/session/${sessionId}`;
    const errors = [], log = [];
    // Commands go to the session's current window: this phone's, switched to only when another
    // window had them (a round trip less for each command on a loaded machine).
    const switchTo = async window => {
      await call(base, "POST", `${s}/window`, { handle: window });
      browser.current = window;
    };
    const focus = () => browser.current === handle || switchTo(handle);
    const evalFn = async (fn, arg) => {
      await focus();
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${fn})(arguments[0])).then(v => done({ v: v === undefined ? null : v }), e => done({ e: String(e) }));`;
      const r = await call(base, "POST", `${s}/execute/async`, { script, args: [arg === undefined ? null : arg] });
      if (r && r.e) throw new Error(r.e);
      return r ? r.v : null;
    };
    return {
      engine: "webkit", touch: "pointer", errors, log,
      goto: async url => {
        await focus();
        await call(base, "POST", `${s}/url`, { url });
      },
      eval: evalFn,
      waitFor: (fn, arg, ms = 20000, what) => until(evalFn, fn, arg, ms, what),
      tap: async (x, y) => {
        await focus();
        try {
          await call(base, "POST", `${s}/actions`, { actions: [{ type: "pointer", id: "finger", parameters: { pointerType: "mouse" },
            actions: [{ type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                      { type: "pointerDown", button: 0 }, { type: "pause", duration: 50 }, { type: "pointerUp", button: 0 }] }] });
        } finally {
          // Released even when the driver failed the action part way (a button left down would
          // swallow the next click).
          await call(base, "DELETE", `${s}/actions`);
        }
      },
      shot: async path => {
        await focus();
        await writeFile(path, Buffer.from(await call(base, "GET", `${s}/screenshot`), "base64"));
      },
      // A second window of the same MiniBrowser (the same site storage, locks and channels):
      // a tab of its own would be hidden behind the first, which then draws no frame.
      newTab: async () => {
        const { handle: tab } = await call(base, "POST", `${s}/window/new`, { type: "window" });
        await switchTo(tab);
        await call(base, "POST", `${s}/window/rect`, { width: PHONE.width, height: PHONE.height });
        return { ...wrap(browser, tab), close: async () => {} };
      },
      closeTab: async () => {
        await focus();
        await call(base, "DELETE", `${s}/window`);
        browser.current = null;
      },
      close: async () => {
        // Back to one blank window, ready for the next phone of the locale. A MiniBrowser that
        // has gone (its session with it) is not used again: the next phone starts a new one.
        let handles;
        try {
          handles = await call(base, "GET", `${s}/window/handles`);
        } catch (e) {
          if (!/invalid session id/.test(e.message)) throw e;
          console.log(`note webkit: a MiniBrowser closed its session (${e.message}); the next phone starts another`);
          return;
        }
        for (const other of handles)
          if (other !== handle) {
            await switchTo(other);
            await call(base, "DELETE", `${s}/window`);
            browser.current = null;
          }
        await focus();
        await call(base, "POST", `${s}/url`, { url: "about:blank" });
        idle.get(browser.locale).push(browser);
      },
    };
  };
  return {
    name: "webkit",
    open: async locale => {
      if (!idle.has(locale)) idle.set(locale, []);
      let browser = idle.get(locale).pop();
      if (!browser) {
        const base = await startDriver(locale);
        const { sessionId } = await call(base, "POST", "/session", { capabilities: { alwaysMatch: {
          browserName: "MiniBrowser", "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } } });
        const handle = await call(base, "GET", `/session/${sessionId}/window`);
        browser = { base, sessionId, locale, handle, current: handle };
        sessions.push(browser);
        await call(base, "POST", `/session/${sessionId}/window/rect`, { width: PHONE.width, height: PHONE.height });
      }
      return wrap(browser, browser.handle);
    },
    close: async () => {
      for (const { base, sessionId } of sessions) await call(base, "DELETE", `/session/${sessionId}`).catch(() => {});
      children.forEach(c => c.kill());
      await rm(locales, { recursive: true, force: true });
    },
  };
}

export async function launch(engine) {
  return { chromium, firefox, webkit }[engine]();
}
