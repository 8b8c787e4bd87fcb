"""A threaded HTTP(S) server on 127.0.0.1 for the internet component's tests.

Prints its port on the first line of stdout, then serves until killed.
Usage: http_peer.py [--tls CERT KEY]
"""
import http.server
import os
import socketserver
import ssl
import sys
import threading
import time

TABLE_PAGE = (b"<html><head><title>Koersen</title></head><body>"
              b"<table><tr><td>a<b>b</b></td><td><a href=\"q.htm\">Koers</a></td></tr>"
              b"<tr><td><table><tr><td>inner</td></tr></table></td><td>after</td></tr></table>"
              b"</body></html>")
SCRIPT_PAGE = (b"<!DOCTYPE html><html lang=\"nl\"><head><title>Script</title>"
               b"<script>document.title='ran'; window.location='http://127.0.0.1:1/';</script></head>"
               b"<body><p>Zichtbare tekst %s %d<img src=\"/pixel.png\"></p></body></html>")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    seen = []

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"", length=True, extra=()):
        self.send_response(status)
        for name, value in extra:
            self.send_header(name, value)
        if length:
            self.send_header("Content-Length", str(len(body)))
        else:
            self.send_header("Connection", "close")
            self.close_connection = True
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def do_HEAD(self):
        self.do_GET()

    def do_POST(self):
        self.do_GET()

    def do_GET(self):
        path = self.path
        if path != "/seen":
            Handler.seen.append(self.command + " " + path)
        if path == "/ok.txt":
            self.answer(200, b"first line\r\nsecond line\r\n")
        elif path == "/agent":
            self.answer(200, self.headers.get("User-Agent", "").encode())
        elif path == "/big":
            self.answer(200, bytes(range(256)) * 800)
        elif path == "/nolength":
            self.answer(200, b"x" * 5000, length=False)
        elif path == "/short":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"only a part")
            self.wfile.flush()
            self.close_connection = True
        elif path == "/slow":
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            try:
                for _ in range(1000):
                    self.wfile.write(b"s" * 1000)
                    self.wfile.flush()
                    time.sleep(0.05)
            except OSError:
                pass
            self.close_connection = True
        elif path == "/redirect":
            self.answer(302, b"", extra=[("Location", "/ok.txt")])
        elif path in ("/401", "/404", "/500"):
            self.answer(int(path[1:]), b"error page")
        elif path == "/number":
            self.answer(200, b"12.5 EUR")
        elif path == "/table.html":
            self.answer(200, TABLE_PAGE)
        elif path == "/script.html":
            self.answer(200, SCRIPT_PAGE)
        elif path == "/seen":
            self.answer(200, "\n".join(Handler.seen).encode())
        else:
            self.answer(404, b"no such page")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def end_with_parent():
    """Ends this peer when the test that started it ends, even by a crash:
    the test holds the other end of stdin."""
    def wait():
        sys.stdin.read()
        os._exit(0)
    threading.Thread(target=wait, daemon=True).start()


def main():
    end_with_parent()
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
