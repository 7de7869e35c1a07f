"""A static web host for the browser tests, on 127.0.0.1 at a port the system
picks, printed as the first line of standard output.

server.py [--gzip] SITE DATA [LOG]: /CASE/FILE answers SITE/FILE, except the data file
Quorindel.txt, whose answer CASE picks: a status code (403, 404, 410, 500...),
"refuse" (the connection is closed with no answer), or a name: DATA/NAME.txt,
read at each request so that a test may change it between loads. Each case is
a folder of its own, so that service workers of different cases never meet.
With LOG, each answer's path and size in bytes is appended to it.
Answers may be kept for ten minutes, as common static hosts allow. With
--gzip, all but images are gzipped for a browser that takes it, as common
static hosts send them.

A case is also a host of its own where DATA holds them, read at each
request: CASE.site/, a folder whose files are answered in place of SITE's (a
deployment of another build), and CASE.json, how the host answers a file of
the case, by name: {"Quorindel.wasm": {"delay": 4}} answers it 4 seconds
late; "over": N sends its body in pieces over N seconds; "refuse": true
closes the connection with no answer; "status", "type" and "body" give the
answer's status, Content-Type and text in place of the file's, "file" the
file whose bytes are answered, "cache" its Cache-Control. What "*" says holds
for every file of the case.
"""

import functools
import gzip
import http.server
import json
import os
import sys
import threading
import time

DATA_FILE = "Quorindel.txt"
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".css": "text/css",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".ico": "image/x-icon",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
}
# Compressed already.
UNZIPPED_TYPES = ("image/png", "image/x-icon")


# Compressed once, as hosts keep what they have compressed.
@functools.lru_cache(maxsize=64)
def gzipped(body):
    return gzip.compress(body, compresslevel=6, mtime=0)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # An answer's head and body are two writes: with Nagle's algorithm the
    # body would wait for the browser's delayed acknowledgement of the
    # head, some 40 ms, which no common static host makes it wait.
    disable_nagle_algorithm = True
    site = ""
    data = ""
    gzip = False
    log = None
    log_lock = threading.Lock()
    how = {}  # how the host answers the file asked for

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        parts = path.lstrip("/").split("/", 1)
        if len(parts) != 2 or not parts[0] or ".." in path:
            self.answer_status(404)
            return
        case, name = parts
        if name == "":
            name = "index.html"
        host = self.host(case)
        self.how = {**host.get("*", {}), **host.get(name, {})}
        if self.how.get("refuse"):
            self.close_connection = True
            return
        time.sleep(self.how.get("delay", 0))
        if "file" in self.how:
            self.answer_file(self.how["file"], name)
            return
        if "body" in self.how or "status" in self.how:
            self.answer(self.how.get("status", 200), self.how.get("body", "").encode(),
                        self.how.get("type", "text/plain"))
            return
        if name == DATA_FILE:
            if case == "refuse":
                self.close_connection = True
                return
            if case.isdigit():
                self.answer_status(int(case))
                return
            self.answer_file(os.path.join(self.data, case + ".txt"), name)
            return
        deployed = os.path.join(self.data, case + ".site", name)
        self.answer_file(deployed if os.path.exists(deployed) else os.path.join(self.site, name), name)

    def host(self, case):
        try:
            with open(os.path.join(self.data, case + ".json"), encoding="utf-8") as f:
                return json.load(f)
        except OSError:
            return {}

    def answer_file(self, file, name):
        try:
            with open(file, "rb") as f:
                body = f.read()
        except OSError:
            self.answer_status(404)
            return
        kind = self.how.get("type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.answer(200, body, kind)

    def answer_status(self, status):
        self.answer(status, b"%d\n" % status, "text/plain")

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        if self.gzip and kind not in UNZIPPED_TYPES:
            self.send_header("Vary", "Accept-Encoding")
            if "gzip" in self.headers.get("Accept-Encoding", ""):
                body = gzipped(body)
                self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", self.how.get("cache", "max-age=600"))
        self.end_headers()
        over = self.how.get("over", 0)
        pieces = 30 if over else 1
        for at in range(pieces):
            if at:
                time.sleep(over / pieces)
            self.wfile.write(body[len(body) * at // pieces:len(body) * (at + 1) // pieces])
            self.wfile.flush()
        if self.log:
            with self.log_lock, open(self.log, "a") as log:
                log.write("%s %d\n" % (self.path, len(body)))

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    # A browser drops connections it has no more use for, as when its page
    # closes: no error of the server's.
    def handle_error(self, request, client_address):
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    args = sys.argv[1:]
    Handler.gzip = "--gzip" in args
    args = [a for a in args if a != "--gzip"]
    Handler.site, Handler.data = args[0], args[1]
    Handler.log = args[2] if len(args) > 2 else None
    server = Server(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
