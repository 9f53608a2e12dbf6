// The page's half of the web backend (platform/web/): the canvas drawing, the labels, the sounds,
// the taps and keys, the page's visibility. The game calls it through `slotgame`; it calls the
// game through the exported web_* functions.
"use strict";

const DESIGN_W = 720, DESIGN_H = 1280;
const KEYS = { " ": 1, Escape: 2, Enter: 3, GoBack: 4, BrowserBack: 4 };

// The kinds of draw a frame gathers, and how many unchanged draws are worth a still canvas.
const PICTURE = 0, FILL = 1, TEXT = 2, PUSH_CLIP = 3, POP_CLIP = 4;
const MIN_STILL_DRAWS = 2;

function sameCall(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
  return true;
}

// A picture not in yet: no size, drawn as nothing.
const NOT_IN = Object.freeze({ width: 0, height: 0 });

// A picture's file, decoded off the page's thread where the browser can (createImageBitmap); the
// page's thread then only copies its pixels when a frame draws it.
async function decodedPicture(blob) {
  if (self.createImageBitmap) return createImageBitmap(blob);
  const image = new Image();
  image.src = URL.createObjectURL(blob);
  await image.decode();
  URL.revokeObjectURL(image.src);
  return image;
}

function rgba(packed, alpha) {
  const r = packed >>> 24, g = (packed >>> 16) & 255, b = (packed >>> 8) & 255;
  const a = alpha === undefined ? (packed & 255) / 255 : alpha;
  return `rgba(${r},${g},${b},${a})`;
}

class Slotgame {
  // fetched: where the page keeps its downloads for the offline copy (boot.js's FetchedFiles).
  constructor(canvas, texts, fetched) {
    this.canvas = canvas;
    this.texts_ = texts;           // the page's words in the player's language (boot.js)
    this.loading = { done: 0, total: 1 };
    this.handedOver = false;       // another tab plays now
    this.persistAsked = false;
    this.ctx = canvas.getContext("2d", { alpha: false });
    this.pictures = [];           // by handle: an ImageBitmap (or a decoded Image), NOT_IN until in
    this.awaited = new Set();     // handles of pictures a frame drew before they were in
    this.pictureByName = new Map();
    this.tinted = new Map();      // "handle:rgb" -> canvas
    this.texts = new Map();       // handle -> canvas
    this.fontsIn = false;         // the whole fonts are in (not only the loading font)
    this.earlyLabels = new Map(); // handle -> renderText's arguments, for labels made before
    this.nextText = 1;
    this.box = { scale: 1, x: 0, y: 0 };  // the letterbox, in CSS pixels
    this.audio = new WebAudioVoices(fetched);
    this.wakeLock = null;
  }

  // --- loading, before the game starts -------------------------------------------------------
  // Every picture gets its handle at once (the game may ask for any); the first screen's
  // pictures and the loading font (the loading screen's characters; the whole fonts where the
  // site has no such cut) are waited for, the rest load behind the game (`loadRest`: the whole
  // fonts first, then the pictures; a picture not in yet draws nothing). A file that fails is
  // fetched again (`fetchRetried`); one of the first screen's that still fails stops the start.
  async load(list, fetchRetried) {
    const first = new Set(list.first);
    for (const [name] of list.pictures) {
      this.pictureByName.set(name, this.pictures.length);
      this.pictures.push(NOT_IN);
    }
    const picture = async ([name, file]) => {
      const handle = this.pictureByName.get(name);
      this.pictures[handle] = await decodedPicture(await fetchRetried(`assets/png/${file}`, {}, "blob"));
      // A frame drawn without it is drawn again (the still layer kept from it lacks it); a
      // picture no frame has asked for yet changes nothing on screen.
      if (this.awaited.delete(handle)) {
        this.lastCalls = [];
        this.still = null;
      }
      this.progress();
    };
    const font = async ([file, weight, unicodeRange]) => {
      const data = await fetchRetried(`assets/fonts/${file}`, {}, "arrayBuffer");
      const face = await new FontFace("GameFont", data, { weight, ...(unicodeRange ? { unicodeRange } : {}) }).load();
      document.fonts.add(face);
      return face;
    };
    const later = [];
    const firstScreen = [];
    for (const entry of list.pictures) (first.has(entry[0]) ? firstScreen : later).push(entry);
    const loadingFonts = list.loadingFonts && list.loadingFonts.length ? list.loadingFonts : list.fonts;
    this.loading.total = firstScreen.length + loadingFonts.length;
    const fonts = loadingFonts.map(entry => font(entry).then(face => (this.progress(), face)));
    const waited = Promise.all([...firstScreen.map(picture), ...fonts]);
    // The rest once the game shows (loadRest): on a slow link they would otherwise share it with
    // the wasm. The whole fonts first (the next screen's labels need them), the pictures a few at
    // a time. Resolves once all are in (or given up).
    this.loadRest = async () => {
      if (loadingFonts !== list.fonts) {
        try {
          await Promise.all(list.fonts.map(font));
          (await Promise.all(fonts)).forEach(face => document.fonts.delete(face));
          this.fontsComplete();
        } catch (e) {
          console.warn(`font: ${e}`);
        }
      }
      const queue = later.slice();
      const next = () => queue.length && picture(queue.shift()).catch(e => console.warn(`picture: ${e}`)).then(next);
      await Promise.all(Array.from({ length: 6 }, next));
    };
    if (loadingFonts === list.fonts) this.fontsComplete();
    // The clip's file by name, in the format this browser decodes: "win" -> "win.mp3?v=...".
    this.audio.files = new Map(list.sounds[this.audio.format].map(file => [file.replace(/\.[a-z0-9]+(\?.*)?$/, ""), file]));
    await waited;
  }

  // --- drawing -----------------------------------------------------------------------------
  // A frame's draws are gathered and made at endFrame. The longest run of draws at its start that
  // is the same as the last frame's (the still layers below whatever moves) is kept drawn on a
  // canvas of its own: the next frame starts from a copy of it and draws only what follows. A
  // frame the same as the one shown is not drawn at all. The CPU-rasterised canvas then draws a
  // frame's few moving pictures, not its whole stack.

  // Sizes the canvas to the viewport at the device's pixel ratio and starts gathering the
  // frame's draws; returns output pixels per design pixel.
  beginFrame() {
    const dpr = window.devicePixelRatio || 1;
    const cssW = this.canvas.clientWidth, cssH = this.canvas.clientHeight;
    const w = Math.max(1, Math.round(cssW * dpr)), h = Math.max(1, Math.round(cssH * dpr));
    if (this.canvas.width !== w || this.canvas.height !== h) {
      this.canvas.width = w;
      this.canvas.height = h;
      this.lastCalls = [];
      this.still = null;
    }
    const scale = Math.min(cssW / DESIGN_W, cssH / DESIGN_H) || 1;
    this.box = { scale, x: (cssW - DESIGN_W * scale) / 2, y: (cssH - DESIGN_H * scale) / 2 };
    this.transform = [scale * dpr, 0, 0, scale * dpr, this.box.x * dpr, this.box.y * dpr];
    this.calls = [];
    return scale * dpr;
  }

  // Makes the gathered draws (see beginFrame).
  endFrame() {
    const calls = this.calls, last = this.lastCalls || [];
    let same = 0;
    while (same < calls.length && same < last.length && sameCall(calls[same], last[same])) same++;
    this.lastCalls = calls;
    if (same === calls.length && same === last.length && this.drawnOnce) return; // as shown
    this.drawnOnce = true;
    // The longest unchanged start that leaves no clip open.
    let keep = 0;
    for (let i = 0, depth = 0; i < same; i++) {
      depth += calls[i][0] === PUSH_CLIP ? 1 : calls[i][0] === POP_CLIP ? -1 : 0;
      if (depth === 0) keep = i + 1;
    }
    let from = 0;
    if (this.still && this.still.count <= keep && this.still.count > 0) {
      from = this.still.count;
      this.blit(this.still.canvas);
    } else {
      this.clear(this.ctx);
    }
    if (keep - from >= MIN_STILL_DRAWS) {
      // More of the frame has stood still: draw it onto the still canvas, then take that.
      const still = this.still || (this.still = { canvas: document.createElement("canvas"), count: 0 });
      still.canvas.width = this.canvas.width;
      still.canvas.height = this.canvas.height;
      const c = still.canvas.getContext("2d", { alpha: false });
      c.drawImage(this.canvas, 0, 0);
      this.run(c, calls, from, keep);
      still.count = keep;
      this.blit(still.canvas);
      from = keep;
    } else if (this.still && this.still.count > keep) {
      this.still.count = 0; // what it holds has changed
    }
    this.run(this.ctx, calls, from, calls.length);
  }

  clear(ctx) {
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = "#000";
    ctx.fillRect(0, 0, this.canvas.width, this.canvas.height);
  }

  blit(canvas) {
    const ctx = this.ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.drawImage(canvas, 0, 0);
  }

  // Makes draws [from, to) on `ctx` in the design's letterboxed coordinates.
  run(ctx, calls, from, to) {
    ctx.setTransform(...this.transform);
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = "low";  // bilinear: "high" costs several times more on the CPU
    for (let i = from; i < to; i++) {
      const [kind, a, cx, cy, w, h, degrees, r, g, b, alpha] = calls[i];
      if (kind === PICTURE) {
        if (!this.pictures[a].width) {  // still loading behind the game
          this.awaited.add(a);
          continue;
        }
        const source = r === 255 && g === 255 && b === 255 ? this.pictures[a] : this.tint(a, r, g, b);
        this.placed(ctx, cx, cy, w, h, degrees, alpha / 255, (hw, hh) => ctx.drawImage(source, -hw, -hh, 2 * hw, 2 * hh));
      } else if (kind === FILL) {
        this.placed(ctx, cx, cy, w, h, degrees, alpha / 255, (hw, hh) => {
          ctx.fillStyle = `rgb(${r},${g},${b})`;
          ctx.fillRect(-hw, -hh, 2 * hw, 2 * hh);
        });
      } else if (kind === TEXT) {
        const canvas = this.texts.get(a);
        if (canvas) this.placed(ctx, cx, cy, w, h, degrees, alpha / 255, (hw, hh) => ctx.drawImage(canvas, -hw, -hh, 2 * hw, 2 * hh));
      } else if (kind === PUSH_CLIP) {
        ctx.save();
        ctx.beginPath();
        ctx.rect(cx, cy, w, h);
        ctx.clip();
      } else {
        ctx.restore();
      }
    }
  }

  picture(name) {
    const handle = this.pictureByName.get(name);
    return handle === undefined ? -1 : handle;
  }

  // Runs `draw(halfW, halfH)` about the centre, turned by `degrees` clockwise; a negative size
  // mirrors.
  placed(ctx, cx, cy, w, h, degrees, alpha, draw) {
    ctx.save();
    ctx.globalAlpha = alpha;
    ctx.translate(cx, cy);
    if (degrees) ctx.rotate(degrees * Math.PI / 180);
    if (w < 0 || h < 0) ctx.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
    draw(Math.abs(w) / 2, Math.abs(h) / 2);
    ctx.restore();
  }

  drawPicture(handle, cx, cy, w, h, degrees, r, g, b, a) {
    this.calls.push([PICTURE, handle, cx, cy, w, h, degrees, r, g, b, a]);
  }

  // The picture with each channel multiplied by the colour (as the desktop's colour modulation),
  // made once per picture and colour.
  tint(handle, r, g, b) {
    const key = `${handle}:${r},${g},${b}`;
    let canvas = this.tinted.get(key);
    if (canvas) return canvas;
    const image = this.pictures[handle];
    canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const c = canvas.getContext("2d");
    c.drawImage(image, 0, 0);
    c.globalCompositeOperation = "multiply";
    c.fillStyle = `rgb(${r},${g},${b})`;
    c.fillRect(0, 0, canvas.width, canvas.height);
    c.globalCompositeOperation = "destination-in";
    c.drawImage(image, 0, 0);
    this.tinted.set(key, canvas);
    return canvas;
  }

  fill(cx, cy, w, h, degrees, r, g, b, a) {
    this.calls.push([FILL, 0, cx, cy, w, h, degrees, r, g, b, a]);
  }

  pushClip(x, y, w, h) {
    this.calls.push([PUSH_CLIP, 0, x, y, w, h]);
  }

  popClip() {
    this.calls.push([POP_CLIP]);
  }

  // --- labels ------------------------------------------------------------------------------
  // Rasterises a label as the desktop does: lines split at "\n", each aligned in the block, an
  // outline when it is opaque; the size shrinks until the block fits the box (0: unbounded).
  // A label made before the whole fonts are in (with the loading font, or a stand-in for what it
  // lacks) is made again once they are (fontsComplete), at the size the game was told.
  renderText(...label) {
    const canvas = this.labelCanvas(...label);
    if (!canvas) return { handle: 0, width: 0, height: 0 };
    const handle = this.nextText++;
    this.texts.set(handle, canvas);
    if (!this.fontsIn) this.earlyLabels.set(handle, label);
    return { handle, width: canvas.width, height: canvas.height };
  }

  fontsComplete() {
    this.fontsIn = true;
    for (const [handle, label] of this.earlyLabels) {
      const canvas = this.labelCanvas(...label);
      if (canvas) this.texts.set(handle, canvas);
    }
    this.earlyLabels.clear();
    this.lastCalls = [];
    this.still = null;
  }

  labelCanvas(text, pixelSize, bold, fill, outline, outlinePx, align, boxW, boxH) {
    const MIN_SIZE = 8;
    const lines = text.split("\n");
    const outlined = (outline & 255) > 0;
    const probe = this.probe || (this.probe = document.createElement("canvas").getContext("2d"));
    let size = Math.max(MIN_SIZE, pixelSize), block;
    for (;;) {
      block = this.measure(probe, lines, size, bold, outlined ? Math.max(1, Math.floor((size + 8) / 16)) : 0);
      const fitsW = boxW <= 0 || block.width <= boxW, fitsH = boxH <= 0 || block.height <= boxH;
      if ((fitsW && fitsH) || size <= MIN_SIZE) break;
      let scale = 1;
      if (!fitsW) scale = Math.min(scale, boxW / block.width);
      if (!fitsH) scale = Math.min(scale, boxH / block.height);
      size = Math.max(MIN_SIZE, Math.min(size - 1, Math.floor(size * scale)));
    }
    if (block.width <= 0) return null;
    const canvas = document.createElement("canvas");
    canvas.width = block.width;
    canvas.height = block.height;
    const c = canvas.getContext("2d");
    c.font = block.font;
    c.textBaseline = "alphabetic";
    c.lineJoin = "round";
    lines.forEach((line, i) => {
      if (!line) return;
      const lineWidth = block.lineWidths[i] + 2 * block.outline;
      const x = align === 0 ? 0 : align === 1 ? (block.width - lineWidth) / 2 : block.width - lineWidth;
      const y = i * block.lineSkip + block.ascent + block.outline;
      if (outlined) {
        c.strokeStyle = rgba(outline);
        c.lineWidth = 2 * block.outline;
        c.strokeText(line, x + block.outline, y);
      }
      c.fillStyle = rgba(fill);
      c.fillText(line, x + block.outline, y);
    });
    return canvas;
  }

  measure(c, lines, size, bold, outline) {
    const font = `${bold ? "bold " : ""}${size}px GameFont`;
    c.font = font;
    const m = c.measureText("Hg");
    const ascent = Math.ceil(m.fontBoundingBoxAscent), descent = Math.ceil(m.fontBoundingBoxDescent);
    const lineWidths = lines.map(line => (line ? Math.ceil(c.measureText(line).width) : 0));
    const lineSkip = ascent + descent;
    return {
      font, ascent, outline, lineSkip, lineWidths,
      width: Math.max(...lineWidths) + 2 * outline,
      height: lineSkip * (lines.length - 1) + ascent + descent + 2 * outline,
    };
  }

  drawText(handle, cx, cy, w, h, degrees, alpha) {
    this.calls.push([TEXT, handle, cx, cy, w, h, degrees, 255, 255, 255, alpha]);
  }

  dropText(handle) {
    this.texts.delete(handle);
    this.earlyLabels.delete(handle);
  }

  // --- input and the page ------------------------------------------------------------------
  // A point in CSS pixels of the page -> design coordinates; off the canvas: (-1, -1).
  toDesign(clientX, clientY) {
    const rect = this.canvas.getBoundingClientRect();
    const x = (clientX - rect.left - this.box.x) / this.box.scale;
    const y = (clientY - rect.top - this.box.y) / this.box.scale;
    return x >= 0 && x < DESIGN_W && y >= 0 && y < DESIGN_H ? [x, y] : [-1, -1];
  }

  // Design coordinates -> CSS pixels of the page (where a test taps).
  toClient(x, y) {
    const rect = this.canvas.getBoundingClientRect();
    return [rect.left + this.box.x + x * this.box.scale, rect.top + this.box.y + y * this.box.scale];
  }

  listen(game) {
    this.game = game;
    const canvas = this.canvas;
    let pointer = null;  // the finger (or mouse) that taps; others are ignored while it is down
    const unlock = () => this.audio.unlock();
    canvas.addEventListener("pointerdown", e => {
      unlock();
      this.askPersistence();
      if (pointer !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      pointer = e.pointerId;
      e.preventDefault();
      game._web_pointer(1, ...this.toDesign(e.clientX, e.clientY));
    });
    const up = e => {
      if (e.pointerId !== pointer) return;
      pointer = null;
      e.preventDefault();
      game._web_pointer(0, ...(e.type === "pointercancel" ? [-1, -1] : this.toDesign(e.clientX, e.clientY)));
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    window.addEventListener("keydown", e => {
      unlock();
      const key = KEYS[e.key];
      if (!key || e.repeat) return;
      e.preventDefault();
      game._web_key(key);
    });
    // The phone's back gesture leaves the page's history entry: put it back and hand the game a
    // Back key instead, as a phone app gets.
    history.pushState({ slotgame: true }, "");
    window.addEventListener("popstate", () => {
      history.pushState({ slotgame: true }, "");
      game._web_key(KEYS.BrowserBack);
    });
    // Hidden (and so possibly never shown again) or leaving: whatever the game holds is saved.
    document.addEventListener("visibilitychange", () => game._web_visible(document.hidden ? 0 : 1));
    window.addEventListener("pagehide", () => game._web_save());
  }

  // --- the page around the game ------------------------------------------------------------
  showLoading(text) {
    document.getElementById("loading-text").textContent = text;
    document.getElementById("loading").hidden = false;
  }

  progress() {
    this.loading.done++;
    const bar = document.getElementById("loading-bar");
    if (bar) bar.style.width = `${Math.min(100, (100 * this.loading.done) / this.loading.total)}%`;
  }

  hideLoading() {
    document.getElementById("loading").hidden = true;
  }

  // A message over the game with one button (another tab plays, the game cannot start).
  showNotice(text, button, action) {
    document.getElementById("notice-text").textContent = text;
    const b = document.getElementById("notice-button");
    b.textContent = button;
    b.onclick = action;
    document.getElementById("notice").hidden = false;
    document.body.dataset.notice = text;
  }

  hideNotice() {
    document.getElementById("notice").hidden = true;
    delete document.body.dataset.notice;
  }

  cannotStart(error) {
    console.error(`The game could not start: ${error}`);
    this.hideLoading();
    this.showNotice(this.texts_.cannotStart, this.texts_.retry, () => location.reload());
  }

  // A small line along the top of the game (a new version, storage that refuses the record);
  // the game goes on under it.
  showBanner(kind, text) {
    const banner = document.getElementById("banner");
    banner.textContent = text;
    banner.hidden = false;
    banner.dataset.kind = kind;
    document.body.dataset.banner = kind;
  }

  hideBanner(kind) {
    const banner = document.getElementById("banner");
    if (banner.dataset.kind !== kind) return;
    banner.hidden = true;
    delete document.body.dataset.banner;
  }

  // From the web store after each write: the browser refused it (full or blocked storage), or
  // took it. The game shows the player its own notice; while the browser refuses, the page tries
  // the save again every few seconds.
  saveRefused(refused) {
    if (refused && !this.saveRetry) {
      this.saveRetry = setInterval(() => this.game && this.game._web_save(), 5000);
    } else if (!refused && this.saveRetry) {
      clearInterval(this.saveRetry);
      this.saveRetry = null;
    }
    document.body.dataset.saveRefused = String(refused);
  }

  // Once the player has played, the browser is asked to keep the site's storage for good.
  askPersistence() {
    if (this.persistAsked) return;
    this.persistAsked = true;
    document.body.dataset.persistAsked = "1";
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().then(granted => (document.body.dataset.persisted = String(granted)), () => {});
  }

  // The lobby's QUIT: a tab cannot close itself, so the game is saved and the page says so.
  quit() {
    if (this.game) this.game._web_save();
    this.showBanner("quit", this.texts_.quit);
  }

  keepAwake(awake) {
    if (!("wakeLock" in navigator)) return;
    if (awake && !this.wakeLock) {
      navigator.wakeLock.request("screen").then(lock => (this.wakeLock = lock), () => {});
    } else if (!awake && this.wakeLock) {
      this.wakeLock.release();
      this.wakeLock = null;
    }
  }
}

// The game's voices on one AudioContext. Browsers let it run only after a touch or a key.
class WebAudioVoices {
  constructor(fetched) {
    this.fetched = fetched;
    const Context = window.AudioContext || window.webkitAudioContext;
    this.context = Context ? new Context() : null;
    this.buffers = new Map();  // name -> Promise<AudioBuffer|null>
    this.voices = new Map();   // id -> voice
    this.next = 0;
    this.paused = false;
    this.files = new Map();
    // Ogg Vorbis where the browser decodes it, MP3 elsewhere (older iOS Safari).
    const probe = document.createElement("audio");
    this.format = probe.canPlayType && probe.canPlayType('audio/ogg; codecs="vorbis"') ? "ogg" : "mp3";
  }

  unlock() {
    if (this.context && !this.paused && this.context.state === "suspended") this.context.resume();
  }

  buffer(name) {
    let b = this.buffers.get(name);
    if (!b) {
      const url = `assets/audio/${this.files.get(name)}`;
      b = fetch(url)
        .then(r => (r.ok ? (this.fetched && this.fetched.keep(url, r), r.arrayBuffer()) : Promise.reject(new Error(r.status))))
        .then(data => this.context.decodeAudioData(data))
        .catch(e => (console.warn(`sound "${name}": ${e}`), null));
      this.buffers.set(name, b);
    }
    return b;
  }

  play(name, loop, volume) {
    if (!this.context || !this.files.has(name)) return -1;
    const id = this.next++;
    const gain = this.context.createGain();
    gain.gain.value = volume;
    gain.connect(this.context.destination);
    const voice = { gain, source: null, stopped: false };
    this.voices.set(id, voice);
    this.buffer(name).then(buffer => {
      if (voice.stopped || !buffer) return this.voices.delete(id);
      const source = this.context.createBufferSource();
      source.buffer = buffer;
      source.loop = loop;
      source.connect(gain);
      source.onended = () => this.voices.delete(id);
      source.start();
      voice.source = source;
    });
    return id;
  }

  stop(id) {
    const voice = this.voices.get(id);
    if (!voice) return;
    voice.stopped = true;
    if (voice.source) voice.source.stop();
    this.voices.delete(id);
  }

  playing(id) {
    return this.voices.has(id);
  }

  volume(id, volume) {
    const voice = this.voices.get(id);
    if (voice) voice.gain.gain.value = volume;
  }

  pause(paused) {
    this.paused = paused;
    if (!this.context) return;
    if (paused) this.context.suspend();
    else this.context.resume();
  }
}
