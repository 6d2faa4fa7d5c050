// The web build's folder served on a loopback port of its own, as any static host would.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const root = path.resolve(__dirname, "..", "..");
const webDir = process.env.HEXHOLD_WEB_DIR || path.join(root, "build", "web");
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };

// Resolves to the listening server; fails when the folder holds no page.
function serve() {
  if (!fs.existsSync(path.join(webDir, "index.html"))) {
    return Promise.reject(new Error(`${webDir}/index.html is missing: run make web`));
  }
  return new Promise((resolve) => {
    const server = http.createServer((request, response) => {
      const name = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
      const file = path.join(webDir, name === "/" ? "index.html" : name);
      if (!file.startsWith(webDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      fs.createReadStream(file).pipe(response);
    });
    server.listen(0, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve, root, webDir };
