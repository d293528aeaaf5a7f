#!/usr/bin/python3
"""The edit routes of panelhost serve, through raw HTTP: an edit writes
exactly its fields and nothing but panel.cfg and its backup, undo and redo
bring back the bytes before and after it (also for a line whose parts the
edit added), the watcher does not read the panel a second time for the
server's own write, a change on disk refuses what it concerns and drops the
steps it leaves without their lines, bad requests are refused with what is
wrong, and on a panel served --read-only or aliased no post changes any
file.

Usage: edit_server_test.py PANELHOST DIST_DIR PANEL_DIR; with
PANELHOST_WINDOWS_EXE, against panelhost.exe under Wine.
"""

import hashlib
import http.client
import json
import os
import shutil
import sys
import tempfile
import time
import unittest
from urllib.parse import urlparse

from serve_process import ServeProcess

PANELHOST, DIST, PANEL = sys.argv[1:4]

SMALL_PANEL = (b"// one window\r\n[Window00]\r\nsize_mm=400,300\r\nvisible=1\r\n"
               b"gauge00=Sarvek_Instr!GPS_Toggle,\t10, 20 // no size\r\n"
               b"gauge01=Sarvek_Instr!Radios_Toggle, 60, 20, 19, 19, tRADIO_STACK_PANEL\r\n")


def field(section, key, name, expect, value):
    return {"op": "set-gauge-field", "section": section, "key": key, "field": name,
            "expect": expect, "value": value}


class Served:
    """A server on a folder, and requests to it."""

    def __init__(self, folder, *options):
        self.server = ServeProcess(PANELHOST, [folder, "--gauges", DIST, *options])
        self.address = urlparse(self.server.url)

    def request(self, method, path, body=None, headers=None):
        connection = http.client.HTTPConnection(self.address.hostname, self.address.port, timeout=60)
        try:
            sent = {"Content-Type": "application/json"} if body is not None else {}
            sent.update(headers or {})
            data = body if isinstance(body, (bytes, str)) or body is None else json.dumps(body)
            connection.request(method, path, body=data, headers=sent)
            answer = connection.getresponse()
            return answer.status, json.loads(answer.read() or b"null")
        finally:
            connection.close()

    def post(self, path, body, **options):
        return self.request("POST", path, body, **options)

    def generation(self):
        return self.request("GET", "/api/state")[1]["generation"]

    def digest(self):
        return self.request("GET", "/api/panel")[1]["report"]["digest"]

    # The panel as read after the file became `bytes`.
    def shows(self, data, timeout=60):
        digest = hashlib.sha256(data).hexdigest()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            status, answer = self.request("GET", "/api/panel")
            if status == 200 and answer["report"]["digest"] == digest:
                return answer
            time.sleep(0.1)
        raise AssertionError("the server never showed the file as written")

    def stop(self):
        self.server.stop()


def files_of(folder):
    """Every file's name and bytes."""
    found = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        if os.path.isfile(path):
            with open(path, "rb") as f:
                found[name] = f.read()
    return found


class EditRoutes(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="panelhost_edits_")
        self.panel = os.path.join(self.work, "panel")
        os.mkdir(self.panel)
        self.config = os.path.join(self.panel, "panel.cfg")
        with open(self.config, "wb") as f:
            f.write(SMALL_PANEL)
        self.served = Served(self.panel)

    def tearDown(self):
        self.served.stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def file(self):
        with open(self.config, "rb") as f:
            return f.read()

    def test_an_edit_its_undo_and_redo_write_exactly_their_bytes(self):
        before = files_of(self.panel)
        generation = self.served.generation()
        status, answer = self.served.post("/api/edit", {
            "label": "size gauge00", "digest": hashlib.sha256(SMALL_PANEL).hexdigest(),
            "edits": [field("Window00", "gauge00", "w", None, "30"),
                      field("Window00", "gauge00", "h", None, "25")]})
        self.assertEqual(status, 200, answer)
        sized = SMALL_PANEL.replace(b",\t10, 20 // no size", b",\t10, 20, 30, 25 // no size")
        self.assertEqual(self.file(), sized)
        self.assertEqual(answer["digest"], hashlib.sha256(sized).hexdigest())
        self.assertEqual(answer["lines"][0]["fields"]["w"], "30")
        self.assertEqual(answer["history"]["undo"], ["size gauge00"])
        # Only panel.cfg changed, and the day's backup holds it as it was.
        after = files_of(self.panel)
        added = set(after) - set(before)
        self.assertEqual(len(added), 1, added)
        self.assertTrue(added.pop().startswith("panel.cfg."))
        self.assertEqual({n for n in after if after[n] != before.get(n)} - {"panel.cfg"},
                         {n for n in after if n not in before})
        # Read anew once, by the server, not again by the watcher.
        self.served.shows(sized)
        time.sleep(1.5)
        self.assertEqual(self.served.generation(), generation + 1)

        status, answer = self.served.post("/api/undo", {})
        self.assertEqual(status, 200, answer)
        self.assertEqual(self.file(), SMALL_PANEL)
        self.assertEqual(answer["history"]["redo"], ["size gauge00"])
        status, answer = self.served.post("/api/redo", {})
        self.assertEqual(status, 200, answer)
        self.assertEqual(self.file(), sized)
        status, history = self.served.request("GET", "/api/edits")
        self.assertEqual([w["kind"] for w in history["writes"]], ["edit", "undo", "redo"])
        self.assertIn("+gauge00=Sarvek_Instr!GPS_Toggle,\t10, 20, 30, 25 // no size",
                      history["writes"][0]["diff"])

    def test_a_change_on_disk_stands(self):
        digest = hashlib.sha256(SMALL_PANEL).hexdigest()
        status, answer = self.served.post("/api/edit", {
            "label": "move gauge01", "digest": digest,
            "edits": [field("Window00", "gauge01", "x", "60", "70")]})
        self.assertEqual(status, 200, answer)
        moved = self.file()
        # The designer's editor writes the same line.
        on_disk = moved.replace(b"gauge01=Sarvek_Instr!Radios_Toggle, 70,",
                                b"gauge01=Sarvek_Instr!Radios_Toggle, 90,")
        with open(self.config, "wb") as f:
            f.write(on_disk)
        status, answer = self.served.post("/api/edit", {
            "label": "move gauge01", "digest": answer["digest"],
            "edits": [field("Window00", "gauge01", "y", "20", "30"),
                      field("Window00", "gauge01", "x", "70", "75")]})
        self.assertEqual(status, 409, answer)
        self.assertTrue(answer["conflict"])
        self.assertIn("x is '90', not '70'", answer["error"])
        self.assertEqual(self.file(), on_disk)
        # The step that moved it can no longer be undone, and is dropped.
        self.assertEqual(answer["history"]["undo"], [])
        self.assertIn("changed on disk", answer["history"]["notice"])
        self.assertEqual(self.served.post("/api/undo", {})[0], 409)
        self.assertEqual(self.file(), on_disk)
        self.served.shows(on_disk)
        # An edit of another line, made from the page's older reading, goes in.
        status, answer = self.served.post("/api/edit", {
            "label": "move gauge00", "digest": digest,
            "edits": [field("Window00", "gauge00", "y", "20", "21")]})
        self.assertEqual(status, 200, answer)
        self.assertEqual(self.file(), on_disk.replace(b",\t10, 20 //", b",\t10, 21 //"))
        # The word about the dropped step was the refused edit's.
        self.assertIsNone(answer["history"]["notice"])

    def test_an_edit_that_makes_the_file_read_as_utf8_is_written_but_not_kept_to_undo(self):
        # The only Windows-1252 byte (an e acute) is in gauge01's parameter string.
        latin = SMALL_PANEL.replace(b"tRADIO_STACK_PANEL", b"tRADIO_STACK_PANEL \xe9")
        with open(self.config, "wb") as f:
            f.write(latin)
        self.served.shows(latin)
        status, answer = self.served.post("/api/edit", {
            "label": "move gauge00", "digest": hashlib.sha256(latin).hexdigest(),
            "edits": [field("Window00", "gauge00", "x", "10", "11")]})
        self.assertEqual(status, 200, answer)
        self.assertEqual(answer["history"]["undo"], ["move gauge00"])
        status, answer = self.served.post("/api/edit", {
            "label": "parameters of gauge01", "digest": answer["digest"],
            "edits": [field("Window00", "gauge01", "parameters", "tRADIO_STACK_PANEL \u00e9",
                             "tRADIO_STACK_PANEL")]})
        self.assertEqual(status, 200, answer)
        self.assertEqual(self.file(), SMALL_PANEL.replace(b",\t10, 20", b",\t11, 20"))
        # Put back, its line would come back in UTF-8: neither it nor the
        # step before it, which undone would pass over it, is kept.
        self.assertEqual(answer["history"]["undo"], [])
        self.assertIn("cannot be undone", answer["history"]["notice"])
        self.assertEqual(self.served.post("/api/undo", {})[0], 409)

    def test_bad_requests_are_refused_with_what_is_wrong(self):
        edit = {"label": "x", "edits": [field("Window00", "gauge00", "x", "10", "11")]}
        cases = [
            ("not JSON", "/api/edit", "{", {}, 400, "not a JSON object"),
            ("no label", "/api/edit", {"edits": edit["edits"]}, {}, 400, "\"label\""),
            ("no edits", "/api/edit", {"label": "x", "edits": []}, {}, 400, "\"edits\""),
            ("not an edit", "/api/edit", {"label": "x", "edits": [{"op": "paint"}]}, {}, 400,
             "\"paint\" is not an edit"),
            ("another kind of edit", "/api/edit",
             {"label": "x", "edits": [{"op": "remove-line", "section": "Window00", "key": "gauge00"}]},
             {}, 400, "set-gauge-field"),
            ("a value that is not a number", "/api/edit",
             {"label": "x", "edits": [field("Window00", "gauge00", "x", "10", "ten")]}, {}, 422,
             "would leave an error"),
            ("no such line", "/api/edit",
             {"label": "x", "edits": [field("Window00", "gauge07", "x", None, "1")]}, {}, 422,
             "has no gauge07"),
            ("from another site", "/api/edit", edit, {"Origin": "http://example.com"}, 403,
             "another page"),
            ("not JSON typed", "/api/edit", json.dumps(edit), {"Content-Type": "text/plain"}, 415,
             "application/json"),
            ("nothing to undo", "/api/undo", {}, {}, 409, "nothing to undo"),
            ("nothing to redo", "/api/redo", {}, {}, 409, "nothing to redo"),
        ]
        for name, path, body, headers, status, message in cases:
            with self.subTest(name):
                got, answer = self.served.post(path, body, headers=headers)
                self.assertEqual(got, status, answer)
                self.assertIn(message, answer["error"])
                self.assertEqual(self.file(), SMALL_PANEL)


class ReadOnlyPanels(unittest.TestCase):
    """No post changes any file: every file of the folders stays as it was."""

    def nothing_written(self, served, folders, reason):
        before = [files_of(f) for f in folders]
        status, history = served.request("GET", "/api/edits")
        self.assertFalse(history["editable"])
        self.assertIn(reason, history["read_only"])
        edit = {"label": "move gauge03",
                "edits": [field("Window00", "gauge03", "x", "343", "350")]}
        for path, body in (("/api/edit", edit), ("/api/undo", {}), ("/api/redo", {})):
            status, answer = served.post(path, body)
            self.assertEqual(status, 403, (path, answer))
            self.assertIn(reason, answer["error"])
        self.assertEqual([files_of(f) for f in folders], before)

    def test_read_only_and_aliased(self):
        work = tempfile.mkdtemp(prefix="panelhost_edits_read_only_")
        try:
            plain = os.path.join(work, "Plain", "panel")
            shutil.copytree(PANEL, plain)
            served = Served(plain, "--read-only")
            try:
                self.nothing_written(served, [plain], "--read-only")
            finally:
                served.stop()
            other = os.path.join(work, "Other", "panel")
            shutil.copytree(PANEL, other)
            mine = os.path.join(work, "Mine", "panel")
            os.makedirs(mine)
            with open(os.path.join(mine, "panel.cfg"), "w") as f:
                f.write("[fltsim]\nalias=Other/panel\n")
            served = Served(mine)
            try:
                self.nothing_written(served, [mine, other], "alias=Other/panel")
            finally:
                served.stop()
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
