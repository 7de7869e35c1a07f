"""A static web host for the browser tests, on 127.0.0.1 at a port the system
picks, printed as the first line of standard output.

server.py SITE DATA [LOG]: /CASE/FILE answers SITE/FILE, except the data file
Quorindel.txt, whose answer CASE picks: a status code (403, 404, 410, 500...),
"refuse" (the connection is closed with no answer), or a name: DATA/NAME.txt,
read at each request so that a test may change it between loads. Each case is
a folder of its own, so that service workers of different cases never meet.
With LOG, each answer's path and size in bytes is appended to it.
Answers may be kept for ten minutes, as common static hosts allow.
"""

import http.server
import os
import sys
import threading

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


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # An answer's head and body are two writes: with Nagle's algorithm the
    # body would wait for the browser's delayed acknowledgement of the
    # head, some 40 ms, which no common static host makes it wait.
    disable_nagle_algorithm = True
    site = ""
    data = ""
    log = None
    log_lock = threading.Lock()

    def do_GET(self):
        path = self.path.split("?", 1)[0]
        parts = path.lstrip("/").split("/", 1)
        if len(parts) != 2 or not parts[0] or ".." in path:
            self.answer_status(404)
            return
        case, name = parts
        if name == "":
            name = "index.html"
        if name == DATA_FILE:
            if case == "refuse":
                self.close_connection = True
                return
            if case.isdigit():
                self.answer_status(int(case))
                return
            self.answer_file(os.path.join(self.data, case + ".txt"), name)
            return
        self.answer_file(os.path.join(self.site, name), name)

    def answer_file(self, file, name):
        try:
            with open(file, "rb") as f:
                body = f.read()
        except OSError:
            self.answer_status(404)
            return
        kind = TYPES.get(os.path.splitext(name)[1], "application/octet-stream")
        self.answer(200, body, kind)

    def answer_status(self, status):
        self.answer(status, b"%d\n" % status, "text/plain")

    def answer(self, status, body, kind):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "max-age=600")
        self.end_headers()
        self.wfile.write(body)
        if self.log:
            with self.log_lock, open(self.log, "a") as log:
                log.write("%s %d\n" % (self.path, len(body)))

    def log_message(self, *args):
        pass


def main():
    Handler.site, Handler.data = sys.argv[1], sys.argv[2]
    Handler.log = sys.argv[3] if len(sys.argv) > 3 else None
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
