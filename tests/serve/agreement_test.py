#!/usr/bin/python3
"""`panelhost panel --json` and `panelhost serve` say the same about a panel:
for each panel of a table, the report that the command prints and the one
the live page is served agree exactly (window boxes, gauge boxes, what each
button does, every finding), also after every button has been clicked once
in the served panel, and each of those clicks does what the report says.

Usage: agreement_test.py PANELHOST DIST_DIR PANEL_DIR
"""

import json
import os
import shutil
import sys
import tempfile
import unittest
import urllib.request

from serve_process import ServeProcess, run_panelhost

PANELHOST, DIST, EXAMPLE = sys.argv[1:4]

# The window events, by number; toggle_panel_window logs no event (0).
ACTIONS = {66507: "opens", 66508: "closes", 66506: "toggles", 0: "toggles"}

SMALL_PANEL = """[Window Titles]
Window00=Main
Window01=Spare

[Window00]
size_mm=200,100
visible=1
gauge00=Sarvek_Instrr!GPS_Toggle, 10, 10, 19, 19
gauge01=Sarvek_Instr!GPS_Togle, 40, 10, 19, 19
gauge02=Sarvek_Instr!Radios_Toggle, 70, 10, 19, 19, t10000
gauge03=Sarvek_Instr!Map_Toggle, 100, 10, 19, 19
gauge04=Tavelin_Oil!Tavelin_Oil.gau, 105, 15, 40, 40
gauge05=Sarvek_Instr!Left_Taxi_Toggle, 150, 10, 19, 19, p-2

[Window01]
file=missing.bmp
size_mm=100,100
visible=0
ident=10001
"""

# Characters of more than one byte before a misspelt window name: the
# warning's column counts characters.
NON_ASCII_PANEL = """[Window00]
size_mm=200,100
gauge00=Sarvek_Instr!GPS_Toggle, 10, 10, 19, 19, \u00fc\u00df\u20ac oGPS_PANLE
gauge01=Sarvek_Instr!Radios_Toggle, 40, 10, 19, 19, tRADIO_STACK_PANEL
"""


def example(work, gauges):
    folder = os.path.join(work, "panel")
    shutil.copytree(EXAMPLE, folder)
    return folder, gauges


def written(work, text, gauges=True):
    folder = os.path.join(work, "panel")
    os.makedirs(folder)
    with open(os.path.join(folder, "panel.cfg"), "w", encoding="utf-8") as f:
        f.write(text)
    return folder, gauges


def aliased(work):
    # Aircraft/Alias/panel points at Aircraft/Real/panel.
    real = os.path.join(work, "Aircraft", "Real", "panel")
    shutil.copytree(EXAMPLE, real)
    alias = os.path.join(work, "Aircraft", "Alias", "panel")
    os.makedirs(alias)
    with open(os.path.join(alias, "panel.cfg"), "w") as f:
        f.write("[fltsim]\nalias=Real\\panel\n")
    return alias, True


def background_in_other_case(work):
    folder, gauges = example(work, True)
    config = os.path.join(folder, "panel.cfg")
    with open(config, encoding="latin-1") as f:
        text = f.read()
    with open(config, "w", encoding="latin-1") as f:
        f.write(text.replace("file=gps.bmp", "file=GPS.BMP"))
    return folder, gauges


PANELS = {
    "example": lambda work: example(work, True),
    "example_without_gauges": lambda work: example(work, False),
    "small": lambda work: written(work, SMALL_PANEL),
    "non_ascii_parameters": lambda work: written(work, NON_ASCII_PANEL),
    "alias": aliased,
    "background_in_other_case": background_in_other_case,
}


def center_of_first_click_area(gauge):
    for area in gauge["areas"]:
        if area["clickable"]:
            return ((area["x"] + area["width"] / 2) / gauge["bitmap"]["width"],
                    (area["y"] + area["height"] / 2) / gauge["bitmap"]["height"])
    return None


def effects_of(logged):
    """The window effects and other events a click's log entries tell of."""
    windows, events = [], []
    for entry in logged:
        times = entry.get("times", 1)
        if entry["kind"] in ("window", "no-window"):
            action = ACTIONS[entry["event"]]
            windows += [{"action": action, "ident": entry["value"]}] * times
        elif entry["kind"] == "event":
            events += [entry["event"]] * times
    return windows, events


class Agreement(unittest.TestCase):
    def check(self, name):
        work = tempfile.mkdtemp(prefix=f"panelhost_agreement_{name}_")
        self.addCleanup(shutil.rmtree, work, True)
        folder, with_gauges = PANELS[name](work)
        arguments = [folder] + (["--gauges", DIST] if with_gauges else [])
        printed = run_panelhost(PANELHOST, ["panel", "--json", *arguments],
                                capture_output=True, timeout=120)
        self.assertIn(printed.returncode, (0, 1), printed.stderr)
        report = json.loads(printed.stdout)
        for key in ("pictures", "start_picture"):
            del report[key]

        server = ServeProcess(PANELHOST, arguments)
        self.addCleanup(server.stop)

        def get(path):
            with urllib.request.urlopen(server.url.rstrip("/") + path, timeout=60) as answer:
                return json.loads(answer.read())

        def click(gauge, x, y):
            request = urllib.request.Request(
                server.url + "api/click", json.dumps({"gauge": gauge, "x": x, "y": y}).encode(),
                {"Content-Type": "application/json"})
            with urllib.request.urlopen(request, timeout=60) as answer:
                return json.loads(answer.read())

        served = get("/api/panel")["report"]
        self.assertEqual(served, report)

        # Each button clicked once, from the panel as it started: what it
        # did is what the report says it does.
        for button in report["buttons"]:
            gauge = report["gauges"][button["gauge"]]
            point = center_of_first_click_area(gauge)
            if point is None or button["failure"]:
                continue
            with self.subTest(button=f'{button["window"]} {button["key"]}'):
                answer = click(button["gauge"], *point)
                windows, events = effects_of(answer["logged"])
                self.assertEqual(windows, [{"action": e["action"], "ident": e["ident"]}
                                           for e in button["click"]])
                self.assertEqual(events, button["other_events"])
                # Back to the windows as they were at start.
                for index, window in enumerate(report["windows"]):
                    if window["loaded"]:
                        request = urllib.request.Request(
                            server.url + "api/window",
                            json.dumps({"window": index, "visible": window["visible_at_start"]}).encode(),
                            {"Content-Type": "application/json"})
                        urllib.request.urlopen(request, timeout=60).read()

        self.assertEqual(get("/api/panel")["report"], report, "the clicks left the report alone")


for case in PANELS:
    setattr(Agreement, f"test_{case}", lambda self, case=case: self.check(case))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
