#!/usr/bin/python3
"""panelhost serve as an attacker or a broken client sees it: every path that
tries to leave the panel folder, every malformed or oversized request and
every unknown route gets a 4xx with a message, and the server goes on
answering.

Usage: server_test.py PANELHOST DIST_DIR PANEL_DIR
"""

import json
import os
import shutil
import socket
import sys
import tempfile
import time
import unittest
from urllib.parse import urlparse

from serve_process import ServeProcess

PANELHOST, DIST, PANEL = sys.argv[1:4]


class Server(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_server_")
        cls.panel = os.path.join(cls.work, "panel")
        shutil.copytree(PANEL, cls.panel)
        # Something outside the panel folder worth stealing, and a link to it.
        cls.secret = os.path.join(cls.work, "secret.txt")
        with open(cls.secret, "w") as f:
            f.write("secret-bytes")
        os.symlink(cls.secret, os.path.join(cls.panel, "link_out.txt"))
        os.symlink(cls.work, os.path.join(cls.panel, "folder_out"))
        with open(os.path.join(cls.panel, "notes.txt"), "w") as f:
            f.write("inside")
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
        cls.server = ServeProcess(PANELHOST, [cls.panel, "--gauges", DIST])
        address = urlparse(cls.server.url)
        cls.address = (address.hostname, address.port)

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.work, ignore_errors=True)

    def exchange(self, raw):
        """Sends raw bytes as one request; returns (status, body)."""
        with socket.create_connection(self.address, timeout=10) as s:
            s.sendall(raw)
            reply = b""
            while not self.complete(reply):
                try:
                    chunk = s.recv(65536)
                except (ConnectionResetError, socket.timeout):
                    break
                if not chunk:
                    break
                reply += chunk
        head, _, body = reply.partition(b"\r\n\r\n")
        status = int(head.split(b" ")[1]) if head.startswith(b"HTTP/1.1 ") else 0
        return status, body

    @staticmethod
    def complete(reply):
        """A whole response has arrived: its head, and as much body as it announced."""
        head, separator, body = reply.partition(b"\r\n\r\n")
        if not separator:
            return False
        for line in head.lower().split(b"\r\n"):
            if line.startswith(b"content-length:"):
                return len(body) >= int(line.split(b":")[1])
        return False

    def get(self, target):
        return self.exchange(f"GET {target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())

    def post(self, target, body, content_type="application/json"):
        head = (f"POST {target} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                f"Content-Type: {content_type}\r\nContent-Length: {len(body)}\r\n\r\n")
        return self.exchange(head.encode() + body)

    def assert_still_answering(self):
        self.assertTrue(self.server.alive(), "the server stopped")
        status, body = self.get("/api/state")
        self.assertEqual(status, 200)
        self.assertIn(b"generation", body)

    def assert_refused(self, status, body, expected):
        self.assertGreaterEqual(status, 400)
        self.assertLess(status, 500)
        if expected:
            self.assertEqual(status, expected)
        self.assertTrue(body.strip(), "a refusal says why")

    def test_panel_files_are_served(self):
        status, body = self.get("/panel/notes.txt")
        self.assertEqual((status, body), (200, b"inside"))
        status, body = self.get("/panel/panel.cfg")
        self.assertEqual(status, 200)
        self.assertIn(b"[Window00]", body)

    def test_paths_out_of_the_panel_folder_are_refused(self):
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
        }
        for name, (target, expected) in cases.items():
            with self.subTest(name):
                status, body = self.get(target)
                self.assert_refused(status, body, expected)
                self.assertNotIn(b"secret-bytes", body)
                self.assertNotIn(b"root:", body)
        self.assert_still_answering()

    def test_malformed_and_unknown_requests_get_a_4xx(self):
        big = b"{" + b" " * (64 * 1024) + b"}"
        cases = {
            "not_http": (b"HELLO\r\n\r\n", None),
            "bad_request_line": (b"GET\r\n\r\n", None),
            "unknown_route": (b"GET /nothing/here HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404),
            "unknown_api": (b"GET /api/unknown HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404),
            "no_such_gauge_picture": (b"GET /api/gauge/9999.png HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404),
            "long_target": (b"GET /" + b"a" * 20000 + b" HTTP/1.1\r\nHost: x\r\n\r\n", None),
            "delete": (b"DELETE /api/panel HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404),
            "put_without_length": (b"PUT /api/click HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", None),
            "bad_length": (b"POST /api/click HTTP/1.1\r\nHost: x\r\nContent-Length: -5\r\n\r\n", None),
            "huge_header": (b"GET /api/state HTTP/1.1\r\nHost: x\r\nX: " + b"y" * 20000 + b"\r\n\r\n", None),
            "bad_after": (b"GET /api/state?after=x HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 400),
        }
        for name, (raw, expected) in cases.items():
            with self.subTest(name):
                status, body = self.exchange(raw)
                if status:  # a request too broken to parse may just be closed
                    self.assert_refused(status, body, expected)
                self.assert_still_answering()
        posts = {
            "not_json": (b"{click", 400),
            "not_an_object": (b"[1, 2]", 400),
            "missing_field": (b'{"gauge": 3}', 400),
            "wrong_type": (b'{"gauge": "GPS", "x": 0.5, "y": 0.5}', 400),
            "outside_the_gauge": (b'{"gauge": 3, "x": 7, "y": 0.5}', 400),
            "huge_number": (b'{"gauge": 1e300, "x": 0.5, "y": 0.5}', 400),
            "no_such_gauge": (b'{"gauge": 999, "x": 0.5, "y": 0.5}', 409),
            "too_large": (big, 413),
        }
        for name, (body, expected) in posts.items():
            with self.subTest(name):
                status, reply = self.post("/api/click", body)
                self.assert_refused(status, reply, expected)
                self.assert_still_answering()
        for name, body in {"needle_not_a_number": b'{"gauge": 0, "needle": 0, "value": "fast"}',
                           "needle_missing": b'{"gauge": 0, "needle": 7, "value": 1}',
                           "window_missing": b'{"window": 99, "visible": true}',
                           "window_not_bool": b'{"window": 1, "visible": 1}'}.items():
            with self.subTest(name):
                route = "/api/needle" if name.startswith("needle") else "/api/window"
                status, reply = self.post(route, body)
                self.assert_refused(status, reply, None)
                self.assertIn("error", json.loads(reply))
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
        }
        for name, target in cases.items():
            with self.subTest(name):
                status, body = self.exchange(
                    b"GET " + target + b" HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                self.assertEqual(status, 400, body)
                self.assertIn("UTF-8", json.loads(body)["error"])
                self.assertNotIn(b"\xff", body)
                self.assert_still_answering()

    def test_a_half_sent_request_does_not_hold_the_server(self):
        # A client that sends part of a request and stalls: others are
        # still answered meanwhile.
        stalled = socket.create_connection(self.address, timeout=10)
        try:
            stalled.sendall(b"POST /api/click HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\n{")
            self.assert_still_answering()
        finally:
            stalled.close()

    def state(self):
        status, body = self.get("/api/state")
        self.assertEqual(status, 200)
        return json.loads(body)

    def wait_for_generation(self, after, seconds=60):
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

        def rebuild():
            # As a build writes it: a new file renamed over the old one.
            shutil.copy(os.path.join(DIST, "Sarvek_Instr.gau"), module + ".new")
            os.replace(module + ".new", module)

        for name, change in {
            "background": lambda: os.utime(os.path.join(self.panel, "gps.bmp")),
            # A module that appears in the panel folder is found there first.
            "module_appears": lambda: shutil.copy(os.path.join(DIST, "Sarvek_Instr.gau"), module),
            "module_rebuilt": rebuild,
        }.items():
            with self.subTest(name):
                before = self.state()["generation"]
                change()
                state = self.wait_for_generation(before)
                self.assertIsNone(state["load_error"])
                self.assertTrue(state["state"]["windows"][1]["open"], "the GPS window stays open")
        status, body = self.get("/api/panel")
        served = json.loads(body)
        module_of = {g["label"]: g["id"] for g in served["report"]["gauges"]}
        gauges = served["state"]["gauges"]
        self.assertEqual(gauges[module_of["Sarvek_Instr!GPS_Toggle"]]["state"], "running")
        airspeed = gauges[module_of["Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau"]]["needles"][0]
        self.assertEqual(airspeed["value"], 50)

    def test_a_click_past_the_call_budget_is_cut_short(self):
        status, body = self.get("/api/panel")
        gauge = next(g for g in json.loads(body)["report"]["gauges"]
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
        status, body = self.get("/api/panel")
        report = json.loads(body)["report"]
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
