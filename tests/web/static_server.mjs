// Serves a folder over HTTP on 127.0.0.1 for the page tests: the first free port of a range, the
// content types a browser needs to stream-compile WebAssembly, and how many bytes each file has.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};

function listen(server, port) {
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      server.off("error", reject);
      resolve();
    });
  });
}

// Resolves to { url, close } once the folder is served on a port of [first, last].
export async function serveFolder(folder, first, last) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, "http://x").pathname));
    if (path.includes("..")) {
      response.writeHead(400).end();
      return;
    }
    const file = join(folder, path.endsWith("/") ? join(path, "index.html") : path);
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
        "Cache-Control": "no-store",
      });
      response.end(body);
    } catch {
      // A page of the origin all the same (an empty answer would be the browser's own error page).
      response.writeHead(404, { "Content-Type": kTypes[".html"] }).end("<!doctype html><title>Not found</title>");
    }
  });
  for (let port = first; port <= last; ++port) {
    try {
      await listen(server, port);
      // Closing also ends the connections a browser keeps open, so the site is gone at once.
      const close = () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      });
      return { url: `http://127.0.0.1:${port}/`, close };
    } catch (failure) {
      if (failure.code !== "EADDRINUSE") throw failure;
    }
  }
  throw new Error(`no free port in ${first}-${last} on 127.0.0.1`);
}
