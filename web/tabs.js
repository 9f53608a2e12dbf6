// One tab plays: the game's Web Lock is held by the tab that plays, for as long as it plays. A
// second tab waits for it and can ask the first to hand over (the first saves, stops writing,
// then lets go). Where Web Locks are missing, the tabs agree over a BroadcastChannel instead.
"use strict";

class TabLock {
  static LOCK = "slotgame-game";
  static CHANNEL = "slotgame-tabs";

  constructor() {
    this.channel = "BroadcastChannel" in window ? new BroadcastChannel(TabLock.CHANNEL) : null;
    this.release = null;     // lets go of the lock
    this.onTakeOver = null;  // called when another tab asks to play
    this.held = false;
    if (this.channel) {
      this.channel.onmessage = e => {
        if (e.data === "take" && this.held) this.handOver();
        else if (e.data === "who" && this.held) this.channel.postMessage("playing");
        // Another tab plays too: its answer came after this tab stopped waiting for one (a
        // loaded phone). The tab that was there first keeps the game.
        else if (e.data === "playing" && this.held && !navigator.locks) this.handOver();
      };
      // A tab closed while it plays lets a waiting tab play (a Web Lock goes by itself).
      addEventListener("pagehide", () => this.held && !navigator.locks && this.channel.postMessage("released"));
    }
  }

  // Resolves once this tab holds the game. While another tab holds it, `blocked(playHere)` is
  // called once; playHere() asks that tab to hand over.
  async acquire(blocked) {
    const playHere = () => this.channel && this.channel.postMessage("take");
    if (navigator.locks) {
      if (!(await this.request({ ifAvailable: true }))) {
        blocked(playHere);
        await this.request({});  // granted when the other tab lets go (handed over or closed)
      }
    } else if (this.channel && (await this.answered("who", "playing", 1000))) {
      blocked(playHere);
      // Until the playing tab lets go: it says so (handed over, or closed), or it no longer
      // answers (a closed tab's last word can be lost).
      while (!(await this.answered(null, "released", 2000)) && (await this.answered("who", "playing", 1000)));
    }
    this.held = true;
  }

  request(options) {
    return new Promise(resolve =>
      navigator.locks.request(TabLock.LOCK, options, lock => {
        resolve(!!lock);
        if (lock) return new Promise(release => (this.release = release));
      }));
  }

  // Posts `message` (if any) and resolves true when `answer` comes, false after `ms`.
  answered(message, answer, ms = 300) {
    return new Promise(resolve => {
      const listener = e => {
        if (e.data !== answer) return;
        this.channel.removeEventListener("message", listener);
        resolve(true);
      };
      this.channel.addEventListener("message", listener);
      if (message) this.channel.postMessage(message);
      setTimeout(() => (this.channel.removeEventListener("message", listener), resolve(false)), ms);
    });
  }

  // Another tab plays from now on: the game saves and stops here, then the lock goes.
  handOver() {
    this.held = false;
    if (this.onTakeOver) this.onTakeOver();
    if (this.release) this.release();
    this.release = null;
    if (this.channel) this.channel.postMessage("released");
  }
}
