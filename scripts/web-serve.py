#!/usr/bin/env python3
"""Serves the browser build on loopback: only the page's own files (never the library cache or
the build tree), gzip-compressed when the browser takes it. Prints the address on its first line.
Usage: web-serve.py [DIR] [PORT]   (PORT 0 picks a free one)"""
import http.server
import os
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
PORT = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
FILES = {
    "index.html": "text/html; charset=utf-8",
    "menagerie.js": "text/javascript",
    "menagerie-data.js": "text/javascript",
    "menagerie.wasm": "application/wasm",
    "menagerie.data": "application/octet-stream",
}


class PageHandler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self.send_file(head_only=False)

    def do_HEAD(self):
        self.send_file(head_only=True)

    def send_file(self, head_only):
        name = self.path.split("?", 1)[0].lstrip("/") or "index.html"
        if name not in FILES:
            self.send_error(404)
            return
        path = os.path.join(ROOT, name)
        gzipped = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.exists(path + ".gz")
        try:
            with open(path + ".gz" if gzipped else path, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", FILES[name])
        self.send_header("Content-Length", str(len(body)))
        if gzipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head_only:
            self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", PORT), PageHandler)
print(f"Serving the game at http://127.0.0.1:{server.server_address[1]}/ (Ctrl-C stops)", flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
