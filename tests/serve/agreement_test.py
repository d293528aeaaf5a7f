#!/usr/bin/python3
"""`panelhost panel --json` and `panelhost serve` say the same about a panel:
for each panel of a table, the report that the command prints and the one
the live page is served agree exactly (window boxes, gauge boxes, what each
button does, every finding), also after every button has been clicked once
in the served panel, and each of those clicks does what the report says,
to the windows it names (every window of a shared ident); the windows the
page is given are drawn as the pictures are, plates in their colour.

Usage: agreement_test.py PANELHOST DIST_DIR PANEL_DIR
"""

import io
import json
import os
import shutil
import sys
import tempfile
import unittest
import urllib.request

from PIL import Image

from serve_process import ServeProcess, linux_path, run_panelhost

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


# Two windows share the radio stack's ident, as designers share one on
# purpose: the button reaches both. Windows without a background: plates of
# their colour, and one whose size_mm gives no height, which is not drawn.
SHARED_IDENT_PANEL = """[Window Titles]
Window00=Main
Window01=Radios
Window02=Autopilot
Window03=Plate
Window04=Unsized

[Window00]
size_mm=200,100
ident=MAIN_PANEL
gauge00=Sarvek_Instr!Radios_Toggle, 10, 10, 19, 19, tRADIO_STACK_PANEL

[Window01]
file=missing.bmp
size_mm=100,80
ident=RADIO_STACK_PANEL
visible=0
background_color=30,60,90

[Window02]
size_mm=100,40
ident=RADIO_STACK_PANEL
visible=0
background_color=200,120,40
window_pos=0.5,0

[Window03]
size_mm=60,60
ident=10003
window_pos=0,0.5

[Window04]
file=missing.bmp
size_mm=300
ident=10004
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
    "shared_ident_and_plates": lambda work: written(work, SHARED_IDENT_PANEL),
}


def windows_after(report, open_before, button):
    """Which windows are open after the button's click, as the report says:
    each effect reaches the windows it names."""
    state = dict(open_before)
    for effect in button["click"]:
        for section in effect["windows"]:
            state[section] = {"opens": True, "closes": False}.get(effect["action"],
                                                                 not state[section])
    return state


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

        def open_windows():
            state = get("/api/state")["state"]["windows"]
            return {w["section"]: state[i]["open"]
                    for i, w in enumerate(report["windows"]) if w["loaded"]}

        # Each button clicked once, from the panel as it started: what it
        # did is what the report says it does.
        for button in report["buttons"]:
            gauge = report["gauges"][button["gauge"]]
            point = center_of_first_click_area(gauge)
            if point is None or button["failure"]:
                continue
            with self.subTest(button=f'{button["window"]} {button["key"]}'):
                before = open_windows()
                answer = click(button["gauge"], *point)
                self.assertEqual(open_windows(), windows_after(report, before, button))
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
        return report, server, get

    def test_plates_are_the_pictures_colour(self):
        """The page is given each window's picture as `panel -o` draws it:
        a plate in its background_color, and none for a window not drawn,
        whose finding says why."""
        report, server, _ = self.check("shared_ident_and_plates")
        work = tempfile.mkdtemp(prefix="panelhost_agreement_pictures_")
        self.addCleanup(shutil.rmtree, work, True)
        folder, _ = written(work, SHARED_IDENT_PANEL)
        drawn = run_panelhost(PANELHOST, ["panel", "--json", folder, "--gauges", DIST,
                                          "-o", os.path.join(work, "out")],
                              capture_output=True, timeout=120)
        pictures = {section: linux_path(path)
                    for section, path in json.loads(drawn.stdout)["pictures"].items()}
        served = json.loads(urllib.request.urlopen(server.url + "api/panel", timeout=60).read())
        middle = lambda image: image.getpixel((image.width // 2, image.height // 2))
        for index, window in enumerate(report["windows"]):
            with self.subTest(window=window["section"]):
                url = served["pictures"]["windows"][index]
                if window["drawn"] is None:
                    self.assertIsNone(url)
                    self.assertNotIn(window["section"], pictures)
                    self.assertTrue(window["not_drawn"])
                    self.assertTrue(any(f["window"] == window["section"] and f["severity"] != "note"
                                        for f in report["findings"]), "no finding says why")
                    continue
                with urllib.request.urlopen(server.url.rstrip("/") + url, timeout=60) as answer:
                    page = Image.open(io.BytesIO(answer.read())).convert("RGBA")
                picture = Image.open(pictures[window["section"]]).convert("RGBA")
                self.assertEqual(middle(page), middle(picture))
        colours = {w["section"]: w for w in report["windows"]}
        self.assertEqual(colours["Window01"]["drawn"], "plate")
        self.assertEqual(middle(Image.open(pictures["Window01"]).convert("RGB")), (30, 60, 90))


def agreement_test(case):
    def test(self):
        self.check(case)
    return test


for case in PANELS:
    setattr(Agreement, f"test_{case}", agreement_test(case))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
