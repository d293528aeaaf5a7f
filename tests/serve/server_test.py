#!/usr/bin/python3
"""panelhost serve as an attacker or a broken client sees it: every path that
tries to leave the panel folder, every malformed, oversized, slow, foreign or
cross-site request and every unknown route gets a 4xx with a message or is
dropped, and the server goes on answering everyone else; every answer says
how a browser may use it, the panel folder's files are data, idle
connections never lock the page out and clients that never read hold no
memory. Then the files under it: deleted and restored, written in steps,
emptied. And a panel whose gauges are slow to set up: the server answers
while it loads.

Usage: server_test.py PANELHOST DIST_DIR PANEL_DIR; GAUGE_FIXTURE_DIR names
the folder of the cross-built fixtures (the slow gauge).
"""

import http.client
import json
import os
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import unittest
from urllib.parse import quote, urlparse

from serve_process import ServeProcess, panelhost_command, run_panelhost

PANELHOST, DIST, PANEL = sys.argv[1:4]
FIXTURES = os.environ["GAUGE_FIXTURE_DIR"]
WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "panelhost", "web")

# The server's limits, as docs/reliability.md gives them.
IDLE_SECONDS = 5
REQUEST_SECONDS = 5
CONNECTIONS_PER_CLIENT = 64
CONNECTIONS = 256

# What every answer says about how a browser may use it.
BROWSER_POLICY = {
    b"x-frame-options": b"DENY",
    b"x-content-type-options": b"nosniff",
}
FRAME_ANCESTORS = b"frame-ancestors 'none'"


def read_response(s, reply=b"", head_only=False):
    """Reads one response from the socket (after what `reply` holds already):
    (status, headers, body, what came after it). Status 0 if the server
    closed without a whole answer. The answer to a HEAD has no body."""
    while True:
        head, separator, rest = reply.partition(b"\r\n\r\n")
        if separator:
            lines = head.split(b"\r\n")
            headers = {}
            for line in lines[1:]:
                if b": " in line:
                    name, value = line.split(b": ", 1)
                    headers[name.lower()] = value
            length = 0 if head_only else int(headers.get(b"content-length", b"0"))
            if len(rest) >= length:
                status = int(lines[0].split(b" ")[1]) if lines[0].startswith(b"HTTP/1.1 ") else 0
                return status, headers, rest[:length], rest[length:]
        try:
            chunk = s.recv(65536)
        except (ConnectionResetError, socket.timeout):
            chunk = b""
        if not chunk:
            return 0, {}, b"", b""
        reply += chunk


def assert_browser_policy(test, headers):
    for name, value in BROWSER_POLICY.items():
        test.assertEqual(headers.get(name), value, name)
    test.assertIn(FRAME_ANCESTORS, headers.get(b"content-security-policy", b""))


def process_rss_bytes(server):
    """The resident memory of the server's process: the one in the server's
    session whose command line names panelhost (under Wine, the Windows
    program's own process)."""
    largest = 0
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{pid}/stat") as f:
                session = int(f.read().rsplit(")", 1)[1].split()[3])
            with open(f"/proc/{pid}/cmdline", "rb") as f:
                command = f.read()
            if session != server.process.pid or b"panelhost" not in command:
                continue
            with open(f"/proc/{pid}/status") as f:
                rss = next(line for line in f if line.startswith("VmRSS:"))
            largest = max(largest, int(rss.split()[1]) * 1024)
        except (OSError, StopIteration, ValueError, IndexError):
            continue
    return largest


def closed_by_server(s):
    """True when the server has closed the connection (nothing more to read)."""
    try:
        return s.recv(65536) == b""
    except ConnectionResetError:
        return True
    except BlockingIOError:
        return False


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_server_")
        cls.panel = os.path.join(cls.work, "panel")
        shutil.copytree(PANEL, cls.panel)
        # Something outside the panel folder worth stealing, and links to it
        # from the panel folder and from the page's own folder.
        cls.secret = os.path.join(cls.work, "secret.txt")
        with open(cls.secret, "w") as f:
            f.write("secret-bytes")
        os.symlink(cls.secret, os.path.join(cls.panel, "link_out.txt"))
        os.symlink(cls.work, os.path.join(cls.panel, "folder_out"))
        with open(os.path.join(cls.panel, "notes.txt"), "w") as f:
            f.write("inside")
        cls.web = os.path.join(cls.work, "web")
        shutil.copytree(WEB, cls.web)
        os.symlink(cls.secret, os.path.join(cls.web, "link_out.js"))
        # A button told to step two billion times.
        config = os.path.join(cls.panel, "panel.cfg")
        with open(config, encoding="latin-1") as f:
            text = f.read()
        with open(config, "w", encoding="latin-1") as f:
            f.write(text.replace("[Window01]", "gauge19=Sarvek_Instr!Show_Yoke, 900, 172, 19, 19, "
                                 "p-99999999999\n"
                                 "gauge20=Sarvek_Instr!Autopilot_Toggle, 940, 172, 19, 19, "
                                 "tGPS_PANLE\n"
                                 "gauge21=Sarvek_Instr!No_Such_Toggle, 980, 172, 19, 19\n\n"
                                 "[Window01]", 1))
        cls.server = ServeProcess(PANELHOST, [cls.panel, "--gauges", DIST, "--web", cls.web])
        address = urlparse(cls.server.url)
        cls.address = (address.hostname, address.port)
        cls.host = f"{address.hostname}:{address.port}"

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.work, ignore_errors=True)

    def connect(self, timeout=10, source="127.0.0.1"):
        """A connection from `source`, one of this machine's loopback addresses."""
        return socket.create_connection(self.address, timeout=timeout, source_address=(source, 0))

    def exchange(self, raw):
        """Sends raw bytes as one request; returns (status, body)."""
        status, _, body = self.exchange_with_headers(raw)
        return status, body

    def exchange_with_headers(self, raw, source="127.0.0.1"):
        """(status, headers by lowercase name, body)."""
        with self.connect(source=source) as s:
            try:
                s.sendall(raw)
            except (BrokenPipeError, ConnectionResetError):
                pass  # refused before all was sent; its answer may be there
            status, headers, body, _ = read_response(s, head_only=raw.startswith(b"HEAD "))
        return status, headers, body

    def request(self, method, target, headers="", body=b""):
        head = (f"{method} {target} HTTP/1.1\r\nHost: {self.host}\r\nConnection: close\r\n"
                f"{headers}")
        if body or method == "POST":
            head += f"Content-Length: {len(body)}\r\n"
        return self.exchange(head.encode() + b"\r\n" + body)

    def get(self, target):
        return self.request("GET", target)

    def get_with_headers(self, target, method="GET"):
        return self.exchange_with_headers(
            f"{method} {target} HTTP/1.1\r\nHost: {self.host}\r\nConnection: close\r\n\r\n".encode())

    def post(self, target, body, content_type="application/json", headers=""):
        return self.request("POST", target, f"Content-Type: {content_type}\r\n{headers}", body)

    def assert_still_answering(self, within=None):
        self.assertTrue(self.server.alive(), "the server stopped")
        start = time.monotonic()
        status, body = self.get("/api/state")
        self.assertEqual(status, 200)
        self.assertIn(b"generation", body)
        if within:
            self.assertLess(time.monotonic() - start, within)

    def assert_refused(self, status, body, expected):
        self.assertGreaterEqual(status, 400)
        self.assertLess(status, 500)
        if expected:
            self.assertEqual(status, expected, body)
        self.assertTrue(body.strip(), "a refusal says why")
        self.assertIn("error", json.loads(body))

    def state(self):
        status, body = self.get("/api/state")
        self.assertEqual(status, 200)
        return json.loads(body)

    def panel_doc(self):
        status, body = self.get("/api/panel")
        self.assertEqual(status, 200)
        return json.loads(body)

    def report(self):
        return self.panel_doc()["report"]

    def window_open(self, index):
        return self.state()["state"]["windows"][index]["open"]

    def test_panel_files_are_served(self):
        status, body = self.get("/panel/notes.txt")
        self.assertEqual((status, body), (200, b"inside"))
        status, body = self.get("/panel/panel.cfg")
        self.assertEqual(status, 200)
        self.assertIn(b"[Window00]", body)
        status, body = self.get("/web/panel.js")
        self.assertEqual(status, 200)
        self.assertIn(b"application/json", body, "the page posts JSON")

    def test_every_answer_says_how_a_browser_may_use_it(self):
        # Never in a frame (another site could trick clicks through it),
        # never sniffed as another type: the page, its files, the API, a
        # picture, a panel file and every kind of refusal alike.
        host = self.host.encode()
        window = b'{"window": 1, "visible": false}'
        cases = {
            "page": (b"GET / HTTP/1.1\r\nHost: %s\r\n", 200),
            "page_head": (b"HEAD / HTTP/1.1\r\nHost: %s\r\n", 200),
            "page_asset": (b"GET /web/panel.js HTTP/1.1\r\nHost: %s\r\n", 200),
            "api_read": (b"GET /api/state HTTP/1.1\r\nHost: %s\r\n", 200),
            "api_change": (b"POST /api/window HTTP/1.1\r\nHost: %s\r\nContent-Type: application/json"
                           b"\r\nContent-Length: %d\r\n\r\n" % (b"%s", len(window)) + window, 200),
            "picture": (b"GET /api/gauge/0.png HTTP/1.1\r\nHost: %s\r\n", 200),
            "panel_file": (b"GET /panel/panel.cfg HTTP/1.1\r\nHost: %s\r\n", 200),
            "panel_file_head": (b"HEAD /panel/gps.bmp HTTP/1.1\r\nHost: %s\r\n", 200),
            "not_found": (b"GET /nothing HTTP/1.1\r\nHost: %s\r\n", 404),
            "missing_panel_file": (b"GET /panel/none.bmp HTTP/1.1\r\nHost: %s\r\n", 404),
            "path_out": (b"GET /panel/../secret.txt HTTP/1.1\r\nHost: %s\r\n", 403),
            "foreign_host": (b"GET / HTTP/1.1\r\nHost: evil.example\r\n", 403),
            "not_utf8": (b"GET /%%ff HTTP/1.1\r\nHost: %s\r\n", 400),
            "cross_site": (b"POST /api/window HTTP/1.1\r\nHost: %s\r\nOrigin: http://evil.example"
                           b"\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}", 403),
            "headers_too_large": (b"GET / HTTP/1.1\r\nHost: %s\r\nX: " + b"y" * 20000 + b"\r\n", 431),
            "method": (b"DELETE /api/panel HTTP/1.1\r\nHost: %s\r\n", 405),
        }
        for name, (raw, expected) in cases.items():
            with self.subTest(name):
                head, _, body = raw.partition(b"\r\n\r\n")
                raw = head.replace(b"%s", host).replace(b"%%", b"%")
                raw += (b"\r\n\r\n" + body) if body else b"Connection: close\r\n\r\n"
                status, headers, _ = self.exchange_with_headers(raw)
                self.assertEqual(status, expected)
                assert_browser_policy(self, headers)

    def test_panel_files_are_served_only_as_data(self):
        # Whatever a panel folder holds, it comes back as an image, plain
        # text or a download, sandboxed: never a page or script of the
        # server's origin, where it could use the API.
        script = b"<script>fetch('/api/window', {method: 'POST'})</script>"
        svg = b'<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>'
        xhtml = b'<html xmlns="http://www.w3.org/1999/xhtml"><script>alert(1)</script></html>'
        cases = {
            # name: (bytes, content type, a download)
            "page.html": (b"<html>" + script + b"</html>", b"application/octet-stream", True),
            "page.HTM": (b"<html>" + script + b"</html>", b"application/octet-stream", True),
            "drawing.svg": (svg, b"application/octet-stream", True),
            "tool.js": (script, b"application/octet-stream", True),
            "module.gau": (b"MZ\x90\x00", b"application/octet-stream", True),
            "\u00dcber blick.html": (script, b"application/octet-stream", True),
            "needle.bmp": (b"BM" + b"\x00" * 60, b"image/bmp", False),
            "photo.PNG": (b"\x89PNG\r\n\x1a\n", b"image/png", False),
            "gauges.xml": (xhtml, b"text/plain; charset=utf-8", False),
            "readme.txt": ("Öl °F".encode(), b"text/plain; charset=utf-8", False),
            "ansi.ini": ("[Öl]\r\n°F=1".encode("cp1252"), b"text/plain; charset=windows-1252", False),
        }
        for name, (data, content_type, download) in cases.items():
            with self.subTest(name):
                with open(os.path.join(self.panel, name), "wb") as f:
                    f.write(data)
                status, headers, body = self.get_with_headers("/panel/" + quote(name))
                self.assertEqual(status, 200, body)
                self.assertEqual(body, data)
                self.assertEqual(headers[b"content-type"], content_type)
                policy = headers[b"content-security-policy"].split(b"; ")
                self.assertIn(b"sandbox", policy)
                self.assertIn(FRAME_ANCESTORS, policy)
                assert_browser_policy(self, headers)
                if download:
                    self.assertEqual(headers[b"content-disposition"],
                                     b"attachment; filename*=UTF-8''" + quote(name).encode())
                else:
                    self.assertNotIn(b"content-disposition", headers)
        # panel.cfg as the example writes it, and a HEAD: its length, no body.
        status, headers, body = self.get_with_headers("/panel/panel.cfg")
        self.assertEqual(headers[b"content-type"], b"text/plain; charset=utf-8")
        status, headers, head_body = self.get_with_headers("/panel/panel.cfg", "HEAD")
        self.assertEqual((status, head_body), (200, b""))
        self.assertEqual(int(headers[b"content-length"]), len(body))
        # The page's own files are its own: served as what they are.
        status, headers, _ = self.get_with_headers("/")
        self.assertEqual(headers[b"content-type"], b"text/html; charset=utf-8")
        self.assertEqual(headers[b"content-security-policy"], FRAME_ANCESTORS)

    def test_paths_out_of_the_panel_and_page_folders_are_refused(self):
        cases = {
            "dot_dot": ("/panel/../secret.txt", 403),
            "dot_dot_deeper": ("/panel/a/../../secret.txt", 403),
            "encoded_dot_dot": ("/panel/%2e%2e/secret.txt", 403),
            "encoded_upper": ("/panel/%2E%2E/secret.txt", 403),
            "encoded_separator": ("/panel/..%2fsecret.txt", 400),
            "encoded_backslash": ("/panel/..%5csecret.txt", 400),
            "encoded_nul": ("/panel/notes.txt%00.png", 400),
            "absolute": ("/panel//etc/passwd", 403),
            "encoded_absolute": ("/panel/%2fetc%2fpasswd", 400),
            "symlink_to_file": ("/panel/link_out.txt", 403),
            "symlink_to_folder": ("/panel/folder_out/secret.txt", 403),
            "missing": ("/panel/no_such_file.bmp", 404),
            "asset_escape": ("/web/..%2f..%2fCMakeLists.txt", 404),
            "asset_symlink_out": ("/web/link_out.js", 404),
            "asset_dot_file": ("/web/.hidden", 404),
            "asset_broken_escape": ("/web/%zz", 400),
        }
        for name, (target, expected) in cases.items():
            with self.subTest(name):
                status, body = self.get(target)
                self.assert_refused(status, body, expected)
                self.assertNotIn(b"secret-bytes", body)
                self.assertNotIn(b"root:", body)
        self.assert_still_answering()

    def test_a_path_that_is_not_utf8_gets_a_400_without_its_bytes(self):
        cases = {
            "asset": b"/web/%ff",
            "root": b"/%ff",
            "api": b"/api/%ff",
            "panel_file": b"/panel/%ff%fe",
            "raw_byte": b"/panel/\xff",
            "overlong_slash": b"/panel/%c0%af",
            "surrogate": b"/panel/%ed%a0%80",
            "query": b"/api/state?after=%ff",
        }
        for name, target in cases.items():
            with self.subTest(name):
                status, body = self.exchange(
                    b"GET " + target + f" HTTP/1.1\r\nHost: {self.host}\r\nConnection: close"
                    "\r\n\r\n".encode())
                self.assert_refused(status, body, 400)
                self.assertNotIn(b"\xff", body)
                self.assert_still_answering()

    def test_malformed_and_unknown_requests_get_a_4xx(self):
        host = self.host.encode()
        cases = {
            "not_http": (b"HELLO\r\n\r\n", None),
            "bad_request_line": (b"GET\r\n\r\n", None),
            "unknown_route": (b"GET /nothing/here HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 404),
            "unknown_api": (b"GET /api/unknown HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 404),
            "no_such_gauge_picture": (b"GET /api/gauge/9999.png HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 404),
            "not_a_picture_name": (b"GET /api/gauge/1x.png HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 404),
            "long_target": (b"GET /" + b"a" * 20000 + b" HTTP/1.1\r\nHost: %s\r\n\r\n", 431),
            "delete": (b"DELETE /api/panel HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 405),
            "put_without_length": (b"PUT /api/click HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 405),
            "bad_length": (b"POST /api/click HTTP/1.1\r\nHost: %s\r\nContent-Length: -5\r\n\r\n", 400),
            "bad_after": (b"GET /api/state?after=x HTTP/1.1\r\nHost: %s\r\nConnection: close\r\n\r\n", 400),
            "bad_chunk": (b"POST /api/click HTTP/1.1\r\nHost: %s\r\nContent-Type: application/json\r\n"
                          b"Transfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n", 400),
        }
        for name, (raw, expected) in cases.items():
            with self.subTest(name):
                status, body = self.exchange(raw.replace(b"%s", host))
                if status:  # a request too broken to parse may just be closed
                    self.assert_refused(status, body, expected)
                self.assert_still_answering()
        posts = {
            "not_json": (b"{click", 400, "not valid JSON"),
            "beyond_a_double": (b'{"gauge": 1e999, "x": 0.5, "y": 0.5}', 400, "not valid JSON"),
            "not_an_object": (b"[1, 2]", 400, "not a JSON object"),
            "missing_field": (b'{"gauge": 3}', 400, "missing field 'x'"),
            "wrong_type": (b'{"gauge": "GPS", "x": 0.5, "y": 0.5}', 400, "'gauge' is not a number"),
            "outside_the_gauge": (b'{"gauge": 3, "x": 7, "y": 0.5}', 400, None),
            "huge_number": (b'{"gauge": 1e300, "x": 0.5, "y": 0.5}', 400, "'gauge' is out of range"),
            "no_such_gauge": (b'{"gauge": 999, "x": 0.5, "y": 0.5}', 409, None),
            "too_large": (b"{" + b" " * (64 * 1024) + b"}", 413, None),
        }
        for name, (body, expected, message) in posts.items():
            with self.subTest(name):
                status, reply = self.post("/api/click", body)
                self.assert_refused(status, reply, expected)
                if message:
                    self.assertIn(message, json.loads(reply)["error"])
                self.assert_still_answering()
        for name, body in {"needle_not_a_number": b'{"gauge": 0, "needle": 0, "value": "fast"}',
                           "needle_missing": b'{"gauge": 0, "needle": 7, "value": 1}',
                           "window_missing": b'{"window": 99, "visible": true}',
                           "window_not_bool": b'{"window": 1, "visible": 1}'}.items():
            with self.subTest(name):
                route = "/api/needle" if name.startswith("needle") else "/api/window"
                status, reply = self.post(route, body)
                self.assert_refused(status, reply, None)
        self.assert_still_answering()

    def test_oversized_and_ambiguous_requests_are_refused(self):
        host = self.host.encode()
        # A request that a server reading it one way or the other would carry
        # out: each is refused for what makes it ambiguous or too large.
        post = (b"POST /api/window HTTP/1.1\r\nHost: " + host +
                b"\r\nContent-Type: application/json\r\n")
        body = b'{"window": 1, "visible": true}'
        length = b"Content-Length: %d\r\n" % len(body)
        chunked = b"%x\r\n%s\r\n0\r\n\r\n" % (len(body), body)
        cases = {
            "header_too_large": (b"GET /api/state HTTP/1.1\r\nHost: " + host + b"\r\nX: " +
                                 b"y" * 20000 + b"\r\n\r\n", 431, "headers are over"),
            "too_many_headers": (b"GET /api/state HTTP/1.1\r\nHost: " + host + b"\r\n" +
                                 b"".join(b"X-%d: 1\r\n" % i for i in range(200)) + b"\r\n",
                                 431, "header fields"),
            # Up to 100 MB of headers: answered and cut off after the first 16 KiB.
            "endless_headers": (b"GET /api/state HTTP/1.1\r\nHost: " + host + b"\r\n",
                                431, "headers are over"),
            "duplicate_length": (post + length + length + b"\r\n" + body, 400, "Content-Length"),
            "conflicting_length": (post + length + b"Content-Length: 2\r\n\r\n" + body, 400,
                                   "Content-Length"),
            "length_list": (post + b"Content-Length: %d, %d\r\n\r\n" % (len(body), len(body)) +
                            body, 400, "Content-Length"),
            "length_and_chunked": (post + length + b"Transfer-Encoding: chunked\r\n\r\n" + chunked,
                                   400, ""),
            "chunked_and_length": (post + b"Transfer-Encoding: chunked\r\n" + length + b"\r\n" +
                                   chunked, 400, "Content-Length"),
            "unknown_encoding": (post + b"Transfer-Encoding: gzip\r\n\r\n" + body, 400,
                                 "transfer encoding"),
            "length_over_limit": (post + b"Content-Length: 2000000\r\n\r\n" + body, 413,
                                  "body is over"),
        }
        for name, (raw, expected, says) in cases.items():
            with self.subTest(name):
                status, _ = self.post("/api/window", b'{"window": 1, "visible": false}')
                self.assertEqual(status, 200)
                if name == "endless_headers":
                    status, reply = self.send_endlessly(raw, b"X: " + b"y" * 1000 + b"\r\n")
                else:
                    status, reply = self.exchange(raw)
                self.assert_refused(status, reply, expected)
                self.assertIn(says, json.loads(reply)["error"])
                self.assertFalse(self.window_open(1), "the refused request changed nothing")
                self.assert_still_answering()

    def send_endlessly(self, head, piece, most=100 * 1024 * 1024):
        """Sends `head`, then `piece` over and over (up to `most` bytes)
        until the server answers; returns (status, body)."""
        with self.connect() as s:
            s.sendall(head)
            sent = len(head)
            s.setblocking(False)
            while sent < most:
                readable, writable, _ = select.select([s], [s], [], 5)
                if readable:
                    break
                if not writable:
                    self.fail("the server neither reads nor answers")
                try:
                    sent += s.send(piece)
                except (BrokenPipeError, ConnectionResetError):
                    break
                except BlockingIOError:
                    pass
            s.setblocking(True)
            s.settimeout(10)
            status, _, body, _ = read_response(s)
        self.assertLess(sent, 20 * 1024 * 1024, "the server read on far past its limit")
        return status, body

    def test_a_chunked_body_over_the_limit_is_refused(self):
        head = (f"POST /api/click HTTP/1.1\r\nHost: {self.host}\r\n"
                "Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n").encode()
        chunk = b"1000\r\n" + b" " * 0x1000 + b"\r\n"
        status, body = self.send_endlessly(head, chunk, most=100 * 1024 * 1024)
        self.assert_refused(status, body, 413)
        # Under the limit, chunked is fine.
        status, body = self.exchange(head + b"2\r\n{}\r\n0\r\n\r\n")
        self.assert_refused(status, body, 400)  # {} is missing its fields
        self.assertIn(b"missing field", body)
        self.assert_still_answering()

    def test_pipelined_requests_are_each_answered_in_order(self):
        targets = ["/api/state", "/web/panel.css", "/nothing", "/panel/notes.txt"] * 12 + ["/api/state"]
        raw = b"".join(f"GET {t} HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode() for t in targets)
        with self.connect() as s:
            s.sendall(raw)
            rest = b""
            statuses = []
            for target in targets:
                status, _, body, rest = read_response(s, rest)
                statuses.append(status)
                if target == "/panel/notes.txt":
                    self.assertEqual(body, b"inside")
        expected = [404 if t == "/nothing" else 200 for t in targets]
        self.assertEqual(statuses, expected)

    def test_a_client_expecting_100_continue_is_told_to_go_on(self):
        body = b'{"window": 1, "visible": true}'
        head = (f"POST /api/window HTTP/1.1\r\nHost: {self.host}\r\nConnection: close\r\n"
                f"Content-Type: application/json\r\nExpect: 100-continue\r\n").encode()
        with self.connect(timeout=5) as s:
            s.sendall(head + f"Content-Length: {len(body)}\r\n\r\n".encode())
            interim = b""
            while not interim.endswith(b"\r\n\r\n"):
                chunk = s.recv(1)
                self.assertTrue(chunk, f"closed after {interim!r}")
                interim += chunk
            self.assertEqual(interim, b"HTTP/1.1 100 Continue\r\n\r\n")
            s.sendall(body)
            status, _, _, _ = read_response(s)
        self.assertEqual(status, 200)
        # One that is refused on its head alone is answered at once, its body unsent.
        with self.connect(timeout=5) as s:
            s.sendall(head + b"Content-Length: 1000000\r\n\r\n")
            status, _, reply, _ = read_response(s)
        self.assertEqual(status, 413, reply)

    def test_a_foreign_host_is_refused(self):
        port = self.address[1]
        cases = {
            "rebound_name": (f"evil.example:{port}", 403),
            "name_ending_in_ours": (f"127.0.0.1.evil.example:{port}", 403),
            "another_port": (f"127.0.0.1:{port + 1}", 403),
            "no_port": ("127.0.0.1", 403),
            "another_ip": (f"10.0.0.1:{port}", 403),
            "no_host": (None, 400),
            "loopback_name": (f"localhost:{port}", 200),
            "loopback_name_upper_case": (f"LocalHost:{port}", 200),
            "loopback_v6": (f"[::1]:{port}", 200),
            "bind_address": (f"127.0.0.1:{port}", 200),
        }
        for name, (host, expected) in cases.items():
            for target in ("/panel/panel.cfg", "/api/panel"):
                with self.subTest(name, target=target):
                    header = f"Host: {host}\r\n" if host else ""
                    status, body = self.exchange(
                        f"GET {target} HTTP/1.1\r\n{header}Connection: close\r\n\r\n".encode())
                    self.assertEqual(status, expected, body)
                    if expected != 200:
                        self.assertNotIn(b"[Window00]", body)
                        self.assertNotIn(b"gauges", body)

    def test_a_change_from_another_site_is_refused(self):
        window = b'{"window": 1, "visible": %s}'
        status, _ = self.post("/api/window", window % b"false")
        self.assertEqual(status, 200)
        origin = f"Origin: http://{self.host}\r\n"
        cases = {
            "other_origin": ("application/json", "Origin: http://evil.example\r\n", 403),
            "other_port": ("application/json", f"Origin: http://127.0.0.1:{self.address[1] + 1}\r\n", 403),
            "opaque_origin": ("application/json", "Origin: null\r\n", 403),
            "https_origin": ("application/json", f"Origin: https://{self.host}\r\n", 403),
            "form_type": ("text/plain", "", 415),
            "form_type_own_origin": ("application/x-www-form-urlencoded", origin, 415),
            "no_type": ("", "", 415),
        }
        for name, (content_type, headers, expected) in cases.items():
            with self.subTest(name):
                status, body = self.post("/api/window", window % b"true", content_type, headers)
                self.assert_refused(status, body, expected)
                self.assertFalse(self.window_open(1), "the refused request changed nothing")
        # The page itself, and a command-line client (no Origin).
        for name, headers in {"own_page": origin, "command_line": ""}.items():
            with self.subTest(name):
                status, _ = self.post("/api/window", window % b"true",
                                      "application/json; charset=utf-8", headers)
                self.assertEqual(status, 200)
                self.assertTrue(self.window_open(1))
                status, _ = self.post("/api/window", window % b"false")
                self.assertEqual(status, 200)

    def test_a_half_sent_request_does_not_hold_the_server(self):
        # A client that sends part of a request and stalls: others are
        # still answered meanwhile.
        stalled = self.connect()
        try:
            stalled.sendall(f"POST /api/click HTTP/1.1\r\nHost: {self.host}\r\nContent-Type: "
                            "application/json\r\nContent-Length: 100\r\n\r\n{".encode())
            self.assert_still_answering(within=2)
        finally:
            stalled.close()

    def test_slow_and_idle_clients_lock_no_one_out(self):
        # Fifteen of each kind a hostile or broken client can be: a request
        # dribbled a byte at a time, an idle keep-alive connection, a
        # chunked body that never ends.
        dribbling, idle, unfinished = [], [], []
        try:
            for _ in range(15):
                s = self.connect()
                s.sendall(b"G")
                dribbling.append(s)
                s = self.connect()
                s.sendall(f"GET /api/state HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode())
                status, _, _, _ = read_response(s)
                self.assertEqual(status, 200)
                idle.append(s)
                s = self.connect()
                s.sendall(f"POST /api/click HTTP/1.1\r\nHost: {self.host}\r\nContent-Type: "
                          "application/json\r\nTransfer-Encoding: chunked\r\n\r\n1\r\n{\r\n".encode())
                unfinished.append(s)
            started = time.monotonic()
            for _ in range(4):
                status, body = self.get("/")
                self.assertEqual(status, 200)
                self.assertIn(b"<html", body.lower())
                self.assert_still_answering(within=2)
            # Each is closed by the server once its limit has passed, however
            # it goes on dribbling.
            open_ones = dribbling + idle + unfinished
            for s in open_ones:
                s.setblocking(False)
            deadline = started + max(IDLE_SECONDS, REQUEST_SECONDS) + 4
            while open_ones and time.monotonic() < deadline:
                for s in dribbling:
                    try:
                        s.send(b"E")
                    except OSError:
                        pass
                open_ones = [s for s in open_ones if not closed_by_server(s)]
                time.sleep(0.5)
            self.assertEqual(len(open_ones), 0, "connections past their limits are closed")
        finally:
            for s in dribbling + idle + unfinished:
                s.close()
        self.assert_still_answering()

    def keep_alive_connection(self, source="127.0.0.1"):
        """A connection that has had one answer and waits, idle, for its next request."""
        s = self.connect(timeout=5, source=source)
        s.sendall(f"GET /api/state HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode())
        status, _, _, _ = read_response(s)
        self.assertEqual(status, 200)
        return s

    def begun_request(self, source):
        """A connection whose request has begun and not ended: not idle."""
        s = self.connect(timeout=5, source=source)
        s.sendall(b"G")
        return s

    def wait_for_closes(self, sockets, seconds=3):
        """The sockets the server has closed, once no more close within a moment."""
        for s in sockets:
            s.setblocking(False)
        closed, deadline = set(), time.monotonic() + seconds
        while time.monotonic() < deadline:
            closed |= {s for s in sockets if s not in closed and closed_by_server(s)}
            time.sleep(0.1)
        return closed

    def test_one_client_holds_a_bounded_number_of_connections(self):
        # Idle keep-alive connections give way at the limit, oldest first:
        # of 40 idle for a moment and then 40 more from one address, 16 of
        # the first are closed and none of the others. (Within each group
        # the server may mark them idle in another order than they got
        # their answers.)
        older, newer = [], []
        try:
            older = [self.keep_alive_connection() for _ in range(40)]
            time.sleep(0.5)
            newer = [self.keep_alive_connection() for _ in range(40)]
            closed = self.wait_for_closes(older + newer)
            self.assertFalse(closed & set(newer), "a newer connection gave way")
            # 16, or more if the first reached their idle limit meanwhile.
            self.assertGreaterEqual(len(closed), 16)
        finally:
            for s in older + newer:
                s.close()
        self.assert_still_answering()

    def test_idle_sockets_never_lock_the_page_out(self):
        # 300 idle sockets from loopback addresses, 60 of them from the
        # browser's own, 127.0.0.1: the page is still answered, at once.
        sources = ["127.0.0.1"] * 60 + [f"127.0.0.{2 + i % 8}" for i in range(240)]
        idle = []
        try:
            for source in sources:
                idle.append(self.connect(timeout=5, source=source))
            time.sleep(0.5)
            for target in ("/", "/web/panel.js", "/api/panel", "/api/state"):
                started = time.monotonic()
                status, body = self.get(target)
                self.assertEqual(status, 200, (target, body))
                self.assertLess(time.monotonic() - started, 2, target)
            closed = self.wait_for_closes(idle, seconds=1)
            self.assertGreaterEqual(len(closed), len(sources) - CONNECTIONS)
        finally:
            for s in idle:
                s.close()
        self.assert_still_answering()

    def test_at_a_limit_with_none_idle_the_address_over_it_is_named(self):
        # Connections that have begun a request do not give way: the next is
        # refused, naming the address over its limit, and no other.
        busy = []
        try:
            busy = [self.begun_request("127.0.0.3") for _ in range(CONNECTIONS_PER_CLIENT)]
            time.sleep(0.3)
            status, headers, body = self.exchange_with_headers(
                f"GET / HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode(), source="127.0.0.3")
            self.assertEqual(status, 503, body)
            assert_browser_policy(self, headers)
            self.assertIn("too many connections from 127.0.0.3 (64 at most)", json.loads(body)["error"])
            self.assert_still_answering(within=2)
            # The whole server full: the one refused is not blamed.
            busy += [self.begun_request(f"127.0.0.{4 + i % 3}")
                     for i in range(CONNECTIONS - CONNECTIONS_PER_CLIENT)]
            time.sleep(0.3)
            status, body = self.get("/")
            self.assertEqual(status, 503, body)
            error = json.loads(body)["error"]
            self.assertIn("too many connections in all (256 at most)", error)
            self.assertNotIn("127.0.0.1", error)
            self.assertRegex(error, r"the most are from 127\.0\.0\.[3-6] \(64\)")
        finally:
            for s in busy:
                s.close()
        time.sleep(0.5)
        self.assert_still_answering()

    def test_clients_that_never_read_a_large_file_hold_no_memory(self):
        # 16 clients ask for a 40 MB bitmap and read none of it: the file is
        # streamed, so the server holds a piece of it for each, not the whole.
        big = os.path.join(self.panel, "big.bmp")
        with open(big, "wb") as f:
            f.write(b"BM" + b"\x5a" * (40 * 1024 * 1024 - 2))
        clients = []
        try:
            self.assert_still_answering()
            before = process_rss_bytes(self.server)
            self.assertGreater(before, 0, "the server's memory is read")
            for _ in range(16):
                s = self.connect(timeout=5)
                s.sendall(f"GET /panel/big.bmp HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode())
                clients.append(s)
            time.sleep(2)
            grown = process_rss_bytes(self.server) - before
            print(f"server memory: {before / 2**20:.1f} MB, {grown / 2**20:+.1f} MB with 16 "
                  "clients not reading a 40 MB file", file=sys.stderr)
            # A liveness bound: far less than four copies of the file.
            self.assertLess(grown, 4 * 40 * 2**20)
            self.assert_still_answering(within=2)
            # One that reads gets the whole file meanwhile.
            connection = http.client.HTTPConnection(*self.address, timeout=10)
            connection.request("GET", "/panel/big.bmp", headers={"Host": self.host})
            answer = connection.getresponse()
            self.assertEqual((answer.status, len(answer.read())), (200, 40 * 1024 * 1024))
            connection.close()
            # Cut short while it is sent (an editor saving it anew): the
            # answer ends early, closed, and the server goes on.
            with self.connect(timeout=10) as s:
                s.sendall(f"GET /panel/big.bmp HTTP/1.1\r\nHost: {self.host}\r\n\r\n".encode())
                received = s.recv(1024 * 1024)
                os.truncate(big, 1000)
                while chunk := s.recv(1024 * 1024):
                    received += chunk
            self.assertTrue(received.startswith(b"HTTP/1.1 200 "))
            self.assertLess(len(received), 40 * 1024 * 1024)
            self.assert_still_answering(within=2)
        finally:
            for s in clients:
                s.close()
            os.remove(big)

    def test_a_click_past_the_call_budget_is_cut_short(self):
        gauge = next(g for g in self.report()["gauges"]
                     if (g["parameters"] or "").strip() == "p-99999999999")
        for _ in range(2):
            status, body = self.post("/api/click", json.dumps(
                {"gauge": gauge["id"], "x": 0.5, "y": 0.5}).encode())
            self.assertEqual(status, 200, body)
            logged = json.loads(body)["logged"]
            self.assertIn("65735 EV_STEP_DECREASE × 100001", logged[0]["text"])
            self.assertEqual(logged[-1]["kind"], "fault")
        self.assert_still_answering()

    def test_findings_sit_beside_their_gauges(self):
        report = self.report()
        gauges = {g["key"]: g for g in report["gauges"] if g["window"] == "Window00"}
        beside = lambda key: [f for f in report["findings"] if f["gauge"] == gauges[key]["id"]]
        misspelt = [f for f in beside("gauge20") if f["kind"] == "parameter-warning"]
        self.assertEqual(len(misspelt), 1, beside("gauge20"))
        self.assertIn("did you mean GPS_PANEL?", misspelt[0]["message"])
        self.assertEqual(misspelt[0]["column"], len("gauge20=Sarvek_Instr!Autopilot_Toggle, 940, 172, 19, 19, t") + 1)
        unknown = gauges["gauge21"]
        self.assertEqual(unknown["state"], "gauge not found")
        self.assertIn("gauge-not-in-module", [f["kind"] for f in beside("gauge21")])

    def test_listens_on_loopback_only(self):
        self.assertEqual(self.address[0], "127.0.0.1")

    def test_a_port_in_use_is_not_shared(self):
        port = str(self.address[1])
        second = run_panelhost(PANELHOST, ["serve", self.panel, "--gauges", DIST, "--port", port],
                               capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual(second.returncode, 2, second.stderr)
        self.assertIn(f"port {port} is in use", second.stderr.decode())
        self.assert_still_answering()

    def test_binding_beyond_loopback_warns_and_an_empty_bind_is_refused(self):
        empty = run_panelhost(PANELHOST, ["serve", self.panel, "--bind", ""],
                              capture_output=True, timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual(empty.returncode, 2)
        self.assertIn("--bind", empty.stderr.decode())
        for bind in ("0.0.0.0", "0"):
            with self.subTest(bind):
                stderr = self.stderr_of_a_server(["--bind", bind])
                self.assertIn("anyone who can reach", stderr)
                self.assertIn("gauge code", stderr)
        self.assertNotIn("anyone who can reach", self.stderr_of_a_server(["--bind", "localhost"]))

    def test_ctrl_c_stops_it_and_it_says_so(self):
        process = subprocess.Popen(
            panelhost_command(PANELHOST, ["serve", self.panel, "--gauges", DIST, "--port", "0"]),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
            start_new_session=True)
        try:
            ready, _, _ = select.select([process.stdout], [], [], 60)
            self.assertTrue(ready, "the server printed no address")
            self.assertRegex(process.stdout.readline(), rb"http://\S+:\d+/")
            # Ctrl+C reaches every process of the console's group.
            os.killpg(process.pid, signal.SIGINT)
            stdout, stderr = process.communicate(timeout=30)
        finally:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        self.assertEqual(stdout.replace(b"\r\n", b"\n"), b"panelhost serve: stopped\n", stderr)
        self.assertEqual(process.returncode, 0, stderr)

    def test_a_needle_is_set_at_a_reading_on_its_dial(self):
        # The oil gauge's temperature needle, gauge01's first: 120 on its dial.
        status, body = self.post("/api/needle", b'{"gauge": 1, "needle": 0, "reading": 120}')
        self.assertEqual(status, 200, body)
        needle = json.loads(body)["needle"]
        self.assertAlmostEqual(needle["reading"], 120, places=6)
        self.assertGreater(needle["value"], 1000, "a simulator value, not the reading")
        status, body = self.post("/api/needle", b'{"gauge": 1, "needle": 0, "reading": 300}')
        self.assertEqual(status, 409, body)
        self.assertIn("never reads 300; it reads from 40 to 200", json.loads(body)["error"])
        status, body = self.post("/api/needle",
                                 b'{"gauge": 1, "needle": 0, "reading": 120, "value": 1}')
        self.assertEqual(status, 400, body)

    def stderr_of_a_server(self, options):
        """What a server started with these options prints on stderr by the
        time it prints its address; then it is stopped."""
        process = subprocess.Popen(
            panelhost_command(PANELHOST, ["serve", self.panel, "--gauges", DIST, "--port", "0",
                                          *options]),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
            start_new_session=True)
        try:
            ready, _, _ = select.select([process.stdout], [], [], 60)
            self.assertTrue(ready, "the server printed no address")
            self.assertRegex(process.stdout.readline(), rb"http://\S+:\d+/")
        finally:
            os.killpg(process.pid, signal.SIGTERM)
            _, stderr = process.communicate(timeout=10)
        return stderr.decode()

    # The panel's files as an editor or a build changes them. These change
    # the copy the server watches, so each waits for the reload it causes.

    def wait_for_generation(self, after, seconds=30):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            state = self.state()
            if state["generation"] > after:
                return state
            time.sleep(0.05)
        self.fail(f"no reload within {seconds} s")

    def test_changed_inputs_reload_the_panel_keeping_open_windows(self):
        status, _ = self.post("/api/window", b'{"window": 1, "visible": true}')
        self.assertEqual(status, 200)
        status, _ = self.post("/api/needle", b'{"gauge": 0, "needle": 0, "value": 50}')
        self.assertEqual(status, 200)
        module = os.path.join(self.panel, "Sarvek_Instr.gau")
        background = os.path.join(self.panel, "gps.bmp")

        def rebuild():
            # As a build writes it: a new file renamed over the old one.
            shutil.copy(os.path.join(DIST, "Sarvek_Instr.gau"), module + ".new")
            os.replace(module + ".new", module)

        for name, change in {
            "background": lambda: os.utime(background),
            # A module that appears in the panel folder is found there first.
            "module_appears": lambda: shutil.copy(os.path.join(DIST, "Sarvek_Instr.gau"), module),
            "module_rebuilt": rebuild,
            "background_deleted": lambda: os.replace(background, background + ".kept"),
            # The file is no longer one the panel uses, but it is still watched.
            "background_restored": lambda: os.replace(background + ".kept", background),
        }.items():
            with self.subTest(name):
                before = self.state()["generation"]
                change()
                state = self.wait_for_generation(before)
                self.assertIsNone(state["load_error"])
                self.assertTrue(state["state"]["windows"][1]["open"], "the GPS window stays open")
        served = self.panel_doc()
        self.assertFalse([f for f in served["report"]["findings"]
                          if f["window"] == "Window01" and "gps.bmp" in f["message"]],
                         "the restored background is used again")
        module_of = {g["label"]: g["id"] for g in served["report"]["gauges"]}
        gauges = served["state"]["gauges"]
        self.assertEqual(gauges[module_of["Sarvek_Instr!GPS_Toggle"]]["state"], "running")
        airspeed = gauges[module_of["Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau"]]["needles"][0]
        self.assertEqual(airspeed["value"], 50)

    def config_text(self):
        with open(os.path.join(self.panel, "panel.cfg"), "rb") as f:
            return f.read()

    def write_config(self, data, mode="wb"):
        with open(os.path.join(self.panel, "panel.cfg"), mode) as f:
            f.write(data)

    def test_a_configuration_written_in_two_steps_is_read_once(self):
        text = self.config_text()
        windows = len(self.report()["windows"])
        before = self.state()["generation"]
        half = text.index(b"[Window02]")
        self.write_config(text[:half])
        time.sleep(0.3)
        self.write_config(text[half:], "ab")
        state = self.wait_for_generation(before)
        self.assertEqual(state["generation"], before + 1)
        self.assertEqual(len(self.report()["windows"]), windows)
        time.sleep(1.5)
        self.assertEqual(self.state()["generation"], before + 1, "read once, whole")

    def test_an_emptied_configuration_keeps_the_last_panel(self):
        text = self.config_text()
        windows = len(self.report()["windows"])
        try:
            before = self.state()["generation"]
            self.write_config(b"")
            state = self.wait_for_generation(before)
            self.assertIn("no window sections", state["load_error"])
            doc = self.panel_doc()
            self.assertEqual(len(doc["report"]["windows"]), windows)
            self.assertIn("no window sections", doc["load_error"])
        finally:
            before = self.state()["generation"]
            self.write_config(text)
        state = self.wait_for_generation(before)
        self.assertIsNone(state["load_error"])


def looping_copy(module, copy):
    """The module with an endless loop (jmp $) at the start of GPS_Toggle's
    click function, which every parameterised button shares."""
    report = json.loads(subprocess.run([PANELHOST, "inspect", "--json", module, "GPS_Toggle"],
                                       capture_output=True, check=True, timeout=60).stdout)
    click_fn = next(e["fields"]["click_fn"]["value"]
                    for e in report["gauges"][0]["mouse_rects"]["entries"]
                    if e["fields"]["click_fn"]["value"])
    text = next(s for s in report["image"]["sections"] if s["code"])
    offset = click_fn - text["address"] + text["file_offset"]
    with open(module, "rb") as f:
        data = bytearray(f.read())
    data[offset:offset + 2] = b"\xeb\xfe"
    with open(copy, "wb") as f:
        f.write(data)


class GaugeThatNeverReturns(unittest.TestCase):
    """A click function that never returns: the server starts after one time
    limit, stops the gauges that share it and keeps answering, also while a
    reload runs the code, and takes the mended module back."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_hung_")
        cls.panel = os.path.join(cls.work, "panel")
        shutil.copytree(PANEL, cls.panel)
        cls.module = os.path.join(cls.panel, "Sarvek_Instr.gau")
        looping_copy(os.path.join(DIST, "Sarvek_Instr.gau"), cls.module)
        started = time.monotonic()
        cls.server = ServeProcess(PANELHOST, [cls.panel, "--gauges", DIST])
        cls.start_seconds = time.monotonic() - started
        address = urlparse(cls.server.url)
        cls.address = (address.hostname, address.port)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.work, ignore_errors=True)

    def request(self, method, path, body=None):
        connection = http.client.HTTPConnection(*self.address, timeout=10)
        try:
            connection.request(method, path, body, {"Content-Type": "application/json"} if body else {})
            answer = connection.getresponse()
            return answer.status, json.loads(answer.read())
        finally:
            connection.close()

    def get(self, path):
        return self.request("GET", path)

    def test_it_is_stopped_and_the_mended_module_taken_back(self):
        # Stopped, and said so; the server started after one time limit for
        # the shared function, not one each.
        self.assertLess(self.start_seconds, 60)
        status, served = self.get("/api/panel")
        self.assertEqual(status, 200)
        stopped = [g for g in served["report"]["gauges"] if g["state"] == "stopped"]
        self.assertGreater(len(stopped), 10)
        self.assertIn("did not return", stopped[0]["failure"])
        status, _ = self.request("POST", "/api/click",
                                 json.dumps({"gauge": stopped[0]["id"], "x": 0.5, "y": 0.5}))
        self.assertEqual(status, 409)

        # Mended: the reload runs every button again, and no read waits.
        status, before = self.get("/api/state")
        shutil.copy(os.path.join(DIST, "Sarvek_Instr.gau"), self.module + ".new")
        os.replace(self.module + ".new", self.module)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            started = time.monotonic()
            status, state = self.get("/api/state")
            self.assertLess(time.monotonic() - started, 2, "a read waited for module code")
            if state["generation"] > before["generation"]:
                break
            time.sleep(0.1)
        self.assertTrue(all(g["state"] == "running" for g in state["state"]["gauges"]
                            if g["state"] != "gauge not found"), state["state"]["gauges"])

        # Swapped in while serving: the reload spends the time limit on the
        # panel thread, and the page's reads are answered all the while.
        before = state
        looping_copy(os.path.join(DIST, "Sarvek_Instr.gau"), self.module + ".new")
        os.replace(self.module + ".new", self.module)
        deadline = time.monotonic() + 60
        reads = 0
        while time.monotonic() < deadline:
            started = time.monotonic()
            status, state = self.get("/api/state")
            self.assertLess(time.monotonic() - started, 2, "a read waited for module code")
            reads += 1
            if state["generation"] > before["generation"]:
                break
            time.sleep(0.1)
        self.assertGreater(reads, 10, "read while the reload ran")
        self.assertTrue(any(g["state"] == "stopped" for g in state["state"]["gauges"]))


SLOW_GAUGES = 4  # each about half a second to set up


class PanelSlowToLoad(unittest.TestCase):
    """A panel whose gauges take seconds to set up: the server answers from
    the moment it prints its address, says the panel is loading, and shows
    it when it is ready."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_slow_")
        cls.panel = os.path.join(cls.work, "panel")
        os.mkdir(cls.panel)
        shutil.copy(os.path.join(FIXTURES, "fixture_slow_setup.gau"), cls.panel)
        lines = "".join(f"gauge{i:02d}=fixture_slow_setup!Slow_Setup, {20 * i}, 0, 10, 10\n"
                        for i in range(SLOW_GAUGES))
        with open(os.path.join(cls.panel, "panel.cfg"), "w") as f:
            f.write(f"[Window00]\nsize_mm=100,100\nvisible=1\n{lines}")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def test_requests_sent_while_it_loads_are_answered_at_once(self):
        server = ServeProcess(PANELHOST, [self.panel], ready=False)
        try:
            address = urlparse(server.url)
            host = f"{address.hostname}:{address.port}"
            cases = {
                # target, body: status, loading
                "page": ("GET", "/", None, 200, False),
                "page_asset": ("GET", "/web/panel.js", None, 200, False),
                "panel_file": ("GET", "/panel/panel.cfg", None, 200, False),
                "panel": ("GET", "/api/panel", None, 503, True),
                "state": ("GET", "/api/state", None, 503, True),
                "picture": ("GET", "/api/gauge/0.png", None, 503, True),
                "click": ("POST", "/api/click", b'{"gauge": 0, "x": 0.5, "y": 0.5}', 503, True),
            }
            for name, (method, target, body, expected, loading) in cases.items():
                with self.subTest(name):
                    started = time.monotonic()
                    connection = http.client.HTTPConnection(address.hostname, address.port,
                                                            timeout=10)
                    headers = {"Host": host}
                    if body:
                        headers["Content-Type"] = "application/json"
                    connection.request(method, target, body, headers)
                    answer = connection.getresponse()
                    reply = answer.read()
                    connection.close()
                    self.assertLess(time.monotonic() - started, 2, "answered at once")
                    self.assertEqual(answer.status, expected, reply)
                    self.assertEqual(answer.getheader("X-Frame-Options"), "DENY")
                    if loading:
                        said = json.loads(reply)
                        self.assertTrue(said["loading"])
                        self.assertIn("loading", said["error"])
                        self.assertEqual(answer.getheader("Retry-After"), "1")
            # Answered while loading: the load was still going on after them.
            self.assertTrue(server.loading(), "the panel was still loading")
            started = time.monotonic()
            server.wait_until_ready(120)
            print(f"the panel loaded {time.monotonic() - started:.1f} s after the requests were "
                  "answered", file=sys.stderr)
            connection = http.client.HTTPConnection(address.hostname, address.port, timeout=10)
            connection.request("GET", "/api/panel", headers={"Host": host})
            document = json.loads(connection.getresponse().read())
            connection.close()
            self.assertEqual([g["state"] for g in document["state"]["gauges"]],
                             ["running"] * SLOW_GAUGES)
        finally:
            server.stop()

    def test_a_panel_that_cannot_be_read_ends_serve_with_status_2(self):
        empty = os.path.join(self.work, "no_panel")
        os.makedirs(empty, exist_ok=True)
        result = run_panelhost(PANELHOST, ["serve", empty, "--port", "0"], capture_output=True,
                               timeout=60, stdin=subprocess.DEVNULL)
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertIn("panel.cfg", result.stderr.decode(errors="replace"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
