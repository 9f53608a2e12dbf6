// The site served for the browser tests by the same server ./play --web runs (web/serve.py, on
// 127.0.0.1 and a free port), with the test build's game in place of the shipped one when
// `overlay` is given (on `port`, or a free one). Every response's size as sent is counted.
import { spawn } from "node:child_process";
import { createServer, request } from "node:http";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

const SERVER = fileURLToPath(new URL("../../web/serve.py", import.meta.url));

// Every server still running when the test ends goes with it: one left behind (a step that
// failed before its close) would keep the test's output open, and ctest would wait on it.
const running = new Set();
process.on("exit", () => running.forEach(child => child.kill()));

export function serve(root, overlay, port = 0) {
  const args = [SERVER, root, "--port", String(port), "--log-bytes", ...(overlay ? ["--overlay", overlay] : [])];
  const child = spawn("python3", args, { stdio: ["ignore", "pipe", "inherit"] });
  running.add(child);
  child.on("exit", () => running.delete(child));
  const served = [];  // {path, bytes, encoding}
  return new Promise((resolve, reject) => {
    child.on("error", reject);
    child.on("exit", code => reject(new Error(`web/serve.py exited (${code})`)));
    // The server's threads print their lines whole but each newline on its own, so two answers
    // can share a line: a record starts at each word the server begins one with.
    const records = line => line.split(/(?=(?:served|listening) )/).map(r => r.trim()).filter(Boolean);
    createInterface({ input: child.stdout }).on("line", line => records(line).forEach(record => {
      const [word, a, b, c] = record.split(" ");
      if (word === "listening") {
        resolve({
          port: Number(a),
          served,
          // The bytes sent since `mark` (an index into `served`).
          bytesSince: mark => served.slice(mark).reduce((sum, r) => sum + r.bytes, 0),
          close: () => child.kill(),
        });
      } else if (word === "served") {
        served.push({ path: a, bytes: Number(b), encoding: c });
      }
    }));
  });
}

// A host that sends no cache headers of its own, only Last-Modified (as a plain file server does):
// `server` behind it, its Cache-Control and ETag dropped. A browser then keeps a day-old file
// fresh for hours without asking, so only a fetch past its HTTP cache sees a new build. A request
// the server drops on a loaded machine is asked again (twice more); what still fails is listed
// in `failed`.
export function plainHost(server) {
  const failed = [];
  const forward = (asked, answer, tries) => {
    const upstream = request({ host: "127.0.0.1", port: server.port, path: asked.url, method: asked.method, headers: asked.headers }, sent => {
      const headers = { ...sent.headers };
      delete headers["cache-control"];
      delete headers.etag;
      answer.writeHead(sent.statusCode, headers);
      sent.pipe(answer);
    });
    upstream.on("error", e => {
      if (tries > 1) return forward(asked, answer, tries - 1);
      failed.push(`${asked.url}: ${e.code || e}`);
      answer.destroy();
    });
    upstream.end();
  };
  const proxy = createServer((asked, answer) => (asked.method === "GET" || asked.method === "HEAD" ? forward(asked, answer, 3) : answer.writeHead(405).end()));
  return new Promise(resolve => proxy.listen(0, "127.0.0.1", () => resolve({
    port: proxy.address().port,
    failed,
    close: () => (proxy.closeAllConnections(), proxy.close()),
  })));
}
