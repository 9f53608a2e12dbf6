// Starts the game: the loading progress at once, the asset list, the game's lock (one tab
// plays), the first screen's pictures and the loading font, and the wasm alongside (index.html
// has started it already); main() runs when all of them are in, the whole fonts and the rest of
// the pictures come behind its first frame. The service worker (offline after the first visit,
// new builds at the next start) is registered once those are in too, so its copy takes them from
// the browser's cache instead of downloading them again. Each step leaves a performance mark
// (slotgame:list, :assets, :lock, :runtime, :main, :main-returned) for the start-up figures.
"use strict";

const TEXTS = {
  en: {
    lang: "en", title: "Golden Sevens", canvas: "Golden Sevens, a slot machine game",
    loading: "Loading…", turn: "Turn your phone upright to play.",
    elsewhere: "The game is open in another tab.", handedOver: "The game is now playing in another tab.",
    playHere: "Play here", retry: "Try again",
    cannotStart: "The game could not start. Check your connection and try again.",
    update: "A new version is ready: it starts the next time you open the game.",
    quit: "Your game is saved. You can close this tab.",
  },
  zh: {
    lang: "zh-Hant", title: "黃金七", canvas: "黃金七，拉霸遊戲",
    loading: "載入中…", turn: "請將手機轉為直向來玩。",
    elsewhere: "遊戲已在另一個分頁開啟。", handedOver: "遊戲正在另一個分頁進行。",
    playHere: "在這裡玩", retry: "再試一次",
    cannotStart: "遊戲無法啟動。請檢查網路連線後再試一次。",
    update: "新版本已準備好：下次開啟遊戲時生效。",
    quit: "遊戲已儲存。您可以關閉這個分頁。",
  },
};

function playerTexts() {
  const locale = ((navigator.languages && navigator.languages[0]) || navigator.language || "en").toLowerCase();
  return locale.startsWith("zh") ? TEXTS.zh : TEXTS.en;
}

// What a first visit's page has downloaded, kept for the service worker: its offline copy takes
// these files from here instead of downloading them again (each is named by its content, ?v=HASH,
// so the same name is the same bytes). Only where no worker serves the page yet; the worker
// empties it as it installs.
const FETCHED_CACHE = "slotgame-fetched";
class FetchedFiles {
  constructor() {
    const first = "serviceWorker" in navigator && !navigator.serviceWorker.controller && "caches" in self;
    this.cache = first ? caches.open(FETCHED_CACHE).catch(() => null) : null;
    this.puts = [];
  }

  keep(url, response) {
    if (!this.cache || !/[?&]v=[0-9a-f]+$/.test(url)) return;
    const copy = response.clone();  // before the page reads the body
    this.puts.push(this.cache.then(cache => cache && cache.put(url, copy)).catch(e => console.warn(`${url}: not kept: ${e}`)));
  }

  // Once every file kept so far is stored; nothing is kept after this (the worker is about to
  // take them, and a copy kept later would stay behind as a second cache).
  stored() {
    this.cache = null;
    return Promise.all(this.puts);
  }
}

// A file fetched again after a failure (a dropped link, a server error, a body cut off): three
// tries more, a second, two and four seconds apart. Resolves to the body read by `read` (a
// Response method's name: "blob", "json", "arrayBuffer"); the response is kept in `fetched`.
async function fetchRetried(url, init, read, fetched) {
  for (let attempt = 0; ; attempt++) {
    try {
      const response = await fetch(url, init);
      if (!response.ok) throw new Error(`HTTP ${response.status}`);
      if (fetched) fetched.keep(url, response);
      return await response[read]();
    } catch (e) {
      if (attempt >= 3) throw new Error(`${url}: ${e}`);
      console.warn(`${url}: ${e}; trying again`);
      await new Promise(resolve => setTimeout(resolve, 1000 << attempt));
    }
  }
}

// The game's wasm, compiled as it streams in: the download index.html started with the page
// (one download in every engine: WebKit takes no preloaded file for a fetch), or a new one when
// that failed.
async function instantiate(file, imports, fetched) {
  const compile = async response => {
    if (!response.ok) throw new Error(`HTTP ${response.status}`);
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(response, imports);
    return WebAssembly.instantiate(await response.arrayBuffer(), imports);
  };
  try {
    const response = await gameWasm;
    if (response.ok) fetched.keep(file, response);
    return await compile(response);
  } catch (e) {
    if (e instanceof WebAssembly.LinkError || e instanceof WebAssembly.CompileError) throw e;
    console.warn(`${file}: ${e}; trying again`);
    return WebAssembly.instantiate(await fetchRetried(file, { credentials: "same-origin" }, "arrayBuffer", fetched), imports);
  }
}

(async () => {
  const texts = playerTexts();
  document.documentElement.lang = texts.lang;
  document.title = texts.title;
  const canvas = document.getElementById("game");
  canvas.setAttribute("aria-label", texts.canvas);
  document.getElementById("turn").textContent = texts.turn;
  const fetched = new FetchedFiles();
  const game = (window.slotgame = new Slotgame(canvas, texts, fetched));
  game.showLoading(texts.loading);
  watchUpdates(game, texts);
  const fetchFile = (url, init, read) => fetchRetried(url, init, read, fetched);

  let list;
  try {
    list = await fetchRetried("assets.json", { cache: "no-cache" }, "json");
    performance.mark("slotgame:list");
  } catch (e) {
    return game.cannotStart(e);
  }

  // One tab plays: the record is read by main(), which runs only once this tab holds the lock.
  const tabs = new TabLock();
  const locked = tabs.acquire(playHere => {
    game.showNotice(texts.elsewhere, texts.playHere, playHere);
    if (sessionStorage.getItem("slotgame.playHere")) {
      sessionStorage.removeItem("slotgame.playHere");
      playHere();
    }
  });
  tabs.onTakeOver = () => {
    if (window.Module && Module._web_hand_over) Module._web_hand_over();
    game.handedOver = true;
    game.showNotice(texts.handedOver, texts.playHere, () => {
      sessionStorage.setItem("slotgame.playHere", "1");
      location.reload();
    });
  };

  // The wasm downloads while the pictures do.
  const runtime = new Promise((resolve, reject) => {
    window.Module = {
      canvas,
      locateFile: name => list.files[name] || name,
      instantiateWasm: (imports, receive) => {
        instantiate(list.files["slotgame.wasm"], imports, fetched).then(r => receive(r.instance, r.module), reject);
        return {};  // the exports come through receive
      },
      print: line => console.log(line),
      printErr: line => (line.startsWith("[error] ") ? console.error(line) : console.log(line)),
      onAbort: what => game.cannotStart(`the game stopped: ${what}`),
      onRuntimeInitialized: () => (performance.mark("slotgame:runtime"), resolve()),
    };
    const wasm = document.createElement("script");
    wasm.src = list.files["slotgame.js"];
    wasm.onerror = () => reject(new Error("slotgame.js did not load"));
    document.body.appendChild(wasm);
  });
  try {
    await Promise.all([game.load(list, fetchFile).then(() => performance.mark("slotgame:assets")), runtime,
                       locked.then(() => performance.mark("slotgame:lock"))]);
  } catch (e) {
    return game.cannotStart(e);
  }
  game.hideNotice();
  game.listen(Module);
  performance.mark("slotgame:main");
  Module.callMain([]);
  performance.mark("slotgame:main-returned");
  requestAnimationFrame(() => {
    document.body.dataset.firstFrame = String(performance.now());
    game.hideLoading();
    game.loadRest().then(() => fetched.stored()).then(() => registerWorker(game));
  });
})();

// A new build's worker stores the new files and takes over; the page that runs keeps its build
// and says a new one starts next time. Watched from the start: the browser looks for a new
// worker as the page loads, and it may take over before the page registers its own.
function watchUpdates(game, texts) {
  if (!("serviceWorker" in navigator)) return;
  const hadWorker = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener("controllerchange", () => {
    if (hadWorker) game.showBanner("update", texts.update);
  });
}

// The offline copy, registered once the page has every picture and font (the worker takes them
// from FetchedFiles): on a slow link its downloads never compete with the first screen's.
function registerWorker(game) {
  if (!("serviceWorker" in navigator)) return;
  // A new build is looked for at every start (register alone does not when a worker is there;
  // a check made while the page's own start-up check runs may be dropped, so a few seconds on),
  // then every half hour of play.
  navigator.serviceWorker.register(`sw.js?audio=${game.audio.format}`, { updateViaCache: "none" })
    .then(registration => {
      const check = () => registration.update().catch(e => console.warn(`new version check: ${e}`));
      setTimeout(check, 3000);
      setInterval(check, 30 * 60 * 1000);
    })
    .catch(e => console.warn(`offline copy unavailable: ${e}`));
}
