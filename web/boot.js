// Starts the game: the service worker (offline after the first visit), the pictures, fonts and
// sound list, then the wasm. The page's address may carry a script for the game's script driver
// (?script=...), run once the first frame is drawn.
"use strict";

(async () => {
  const status = document.getElementById("status");
  const fail = text => {
    status.textContent = text;
    status.hidden = false;
    console.error(text);
  };
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.register("sw.js").catch(e => console.warn(`offline copy unavailable: ${e}`));
  }
  const canvas = document.getElementById("game");
  const game = (window.slotgame = new Slotgame(canvas));
  try {
    const list = await (await fetch("assets.json")).json();
    await game.load(list);
  } catch (e) {
    return fail(`The game could not load its pictures: ${e}`);
  }

  const params = new URLSearchParams(location.search);
  const script = params.get("script");
  window.Module = {
    canvas,
    print: line => console.log(line),
    printErr: line => (line.startsWith("[error] ") ? console.error(line) : console.log(line)),
    onAbort: what => fail(`The game stopped: ${what}`),
    onRuntimeInitialized() {
      game.listen(Module);
      // The script driver on the live game, with the same commands as the headless runs.
      Module.runScript = text => JSON.parse(Module.UTF8ToString(Module._web_run_script_text(text)));
      Module.frameStats = () => JSON.parse(Module.UTF8ToString(Module._web_frame_stats()));
      Module.objectRect = path => JSON.parse(Module.UTF8ToString(Module.ccall("web_object_rect", "number", ["string"], [path])));
      requestAnimationFrame(() => {
        document.body.dataset.firstFrame = String(performance.now());
        if (script) document.body.dataset.scriptResult = JSON.stringify(Module.runScript(script));
      });
    },
  };
  Module._web_run_script_text = text => Module.ccall("web_run_script", "number", ["string"], [text]);
  const wasm = document.createElement("script");
  wasm.src = "slotgame.js";
  wasm.onerror = () => fail("The game could not be loaded.");
  document.body.appendChild(wasm);
})();
