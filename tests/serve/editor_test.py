#!/usr/bin/python3
"""Edit mode of panelhost serve's page, used as a designer uses it, in
headless Chromium with real pointer and keyboard events at 1:1 zoom.

On a copy of the example panel and on a panel written in the real-file forms
(real_file_panel.py: CRLF, comments, tabs, modules in a subfolder), each step
of a table (a drag, a resize by a handle, nudges with the arrow keys, one at a
time and as a key held down repeats them, a drag that snaps to a neighbour,
two gauges aligned, undo, redo) is made on the page;
after each, panel.cfg must hold exactly the expected bytes (the bytes before
with only the touched fields changed) and `panelhost panel --json` of the file
must place every shown gauge where the page shows it. Then: a change on disk
between two gestures (the page's edit of that line refused, the disk's change
kept and shown), and the read-only panels (--read-only, an aliased panel.cfg),
on which no post changes any file.

Usage: editor_test.py PANELHOST DIST_DIR PANEL_DIR [SCREENSHOT]; under Wine
(PANELHOST_WINDOWS_EXE) one drag and one undo on the example panel.
"""

import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from selenium.common.exceptions import StaleElementReferenceException, TimeoutException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from headless_chromium import chromium
from real_file_panel import write_panel
from serve_process import ServeProcess, run_panelhost

PANELHOST, DIST, PANEL = sys.argv[1:4]
SCREENSHOT = sys.argv[4] if len(sys.argv) > 4 else None
UNDER_WINE = bool(os.environ.get("PANELHOST_WINDOWS_EXE"))


# One step: what the page is made to do, and each line's text before and
# after it (a piece of the line that holds the touched fields, unique in the
# file). An undo or redo names the step whose bytes it brings back.
def drag(key, dx, dy, lines, snap=False):
    return {"do": "drag", "key": key, "by": (dx, dy), "snap": snap, "lines": lines}


def resize(key, dx, dy, lines):
    return {"do": "resize", "key": key, "by": (dx, dy), "lines": lines}


def keys(key, presses, lines, held=False):
    """Each press written before the next, or (held) all pressed at once,
    as a key held down repeats, each sent before the last is written."""
    return {"do": "keys", "key": key, "presses": presses, "lines": lines, "held": held}


def align(keys_, how, lines):
    return {"do": "align", "keys": keys_, "how": how, "lines": lines}


def undo(back_to):
    return {"do": "undo", "back_to": back_to}


def redo(forward_to):
    return {"do": "redo", "forward_to": forward_to}


# The example panel's main window: 1024 x 300 units on 1280 x 375 pixels,
# 1.25 pixels a unit both ways.
EXAMPLE_STEPS = [
    drag("gauge03", 25, 10, [("GPS_Toggle, 343, 96,", "GPS_Toggle, 363, 104,")]),
    resize("gauge00", 25, 25, [("Tavelin_Airspeed_MPH.gau, 37, 120, 91, 91",
                                "Tavelin_Airspeed_MPH.gau, 37, 120, 111, 111")]),
    keys("gauge16", [Keys.ARROW_RIGHT], [("Map_Toggle, 575, 172,", "Map_Toggle, 576, 172,")]),
    keys("gauge16", [(Keys.SHIFT, Keys.ARROW_DOWN)],
         [("Map_Toggle, 576, 172,", "Map_Toggle, 576, 182,")]),
    keys("gauge16", [Keys.ARROW_LEFT] * 6, [("Map_Toggle, 576, 182,", "Map_Toggle, 570, 182,")],
         held=True),
    # 95 pixels up would be 76 units: from 172 to 96, the top of the row
    # above; 92 pixels leaves it 3 pixels short, within the snapping
    # distance, and nearer that row's lines than any other gauge's.
    drag("gauge14", 0, -92, [("ATC_Toggle, 471, 172,", "ATC_Toggle, 471, 96,")], snap=True),
    align(["gauge08", "gauge17"], "left", [("Seat_Up_Toggle, 651, 172,", "Seat_Up_Toggle, 636, 172,")]),
    undo(back_to=6),
    redo(forward_to=7),
]

# The real-file panel's first window: 400 x 300 units on 640 x 300 pixels,
# 1.6 pixels a unit across, 1 down.
REAL_FILE_STEPS = [
    drag("Gauge01", -32, 40, [("GPS_Toggle,\t140,\t60,", "GPS_Toggle,\t120,\t100,")]),
    resize("gauge00", 16, 10, [("Tavelin_Airspeed_MPH.gau,\t20,\t40,\t91,\t91",
                                "Tavelin_Airspeed_MPH.gau,\t20,\t40,\t101,\t101")]),
    keys("Gauge02", [Keys.ARROW_RIGHT, (Keys.SHIFT, Keys.ARROW_DOWN)],
         [("Radios_Toggle,\t170,\t100,", "Radios_Toggle,\t171,\t100,"),
          ("Radios_Toggle,\t171,\t100,", "Radios_Toggle,\t171,\t110,")]),
    drag("Gauge04", 0, -37, [("Overhead_Toggle,\t230,\t100,", "Overhead_Toggle,\t230,\t60,")],
         snap=True),
    align(["Gauge07", "Gauge08"], "top", [("Seat_Down_Toggle,\t350,\t100,", "Seat_Down_Toggle,\t350,\t60,")]),
    undo(back_to=4),
    redo(forward_to=5),
]

WINE_STEPS = [EXAMPLE_STEPS[0], undo(back_to=0)]


class EditorPage(unittest.TestCase):
    """A served panel in the browser; subclasses name it and the section
    whose gauges the steps move."""

    SECTION = "Window00"
    SERVE_OPTIONS = []

    @classmethod
    def make_panel(cls, folder):
        shutil.copytree(PANEL, folder)

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_editor_")
        cls.panel = os.path.join(cls.work, "panel")
        cls.make_panel(cls.panel)
        cls.config = os.path.join(cls.panel, "panel.cfg")
        cls.server = ServeProcess(PANELHOST, [cls.panel, "--gauges", DIST, *cls.SERVE_OPTIONS])
        try:
            cls.driver = chromium(os.path.join(cls.work, "profile"))
        except Exception:
            cls.server.stop()
            raise
        cls.driver.set_page_load_timeout(30)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.server.stop()
            shutil.rmtree(cls.work, ignore_errors=True)

    def wait_for(self, condition, what, timeout=30):
        wait = WebDriverWait(self.driver, timeout,
                             ignored_exceptions=(StaleElementReferenceException,))
        return wait.until(condition, "waited for " + what)

    def open_page(self, editing=True):
        self.driver.get(self.server.url)
        self.wait_for(lambda d: d.execute_script("return document.body.dataset.digest"),
                      "the panel")
        if editing:
            toggle = self.wait_for(lambda d: d.find_element(By.ID, "edit-mode")
                                   if d.find_element(By.ID, "edit-mode").is_enabled() else None,
                                   "edit mode to be offered")
            toggle.click()

    def file_bytes(self):
        with open(self.config, "rb") as f:
            return f.read()

    def gauge(self, key, section=None):
        return self.driver.find_element(
            By.CSS_SELECTOR, f'.gauge[data-section="{section or self.SECTION}"][data-key="{key}"]')

    # The page has nothing to send and shows the file as it is on disk.
    def settle(self):
        def settled(d):
            digest = hashlib.sha256(self.file_bytes()).hexdigest()
            return d.execute_script(
                "return !document.body.dataset.editSending && document.body.dataset.digest === arguments[0]",
                digest)
        self.wait_for(settled, "the page to show panel.cfg as written", timeout=60)

    def select(self, *keys_):
        chain = ActionChains(self.driver).move_to_element(self.gauge(keys_[0])).click()
        for key in keys_[1:]:
            chain.key_down(Keys.SHIFT).move_to_element(self.gauge(key)).click().key_up(Keys.SHIFT)
        chain.perform()
        self.wait_for(lambda d: len(d.find_elements(By.CSS_SELECTOR, ".gauge.selected")) == len(keys_),
                      "the selection")

    def press_and_drag(self, element, dx, dy, snap):
        chain = ActionChains(self.driver).move_to_element(element)
        if not snap:
            chain.key_down(Keys.CONTROL)
        chain.click_and_hold()
        # In a few moves, as a hand does.
        for i in range(1, 5):
            chain.move_by_offset(dx // 4 + (dx % 4 if i == 4 else 0), dy // 4 + (dy % 4 if i == 4 else 0))
        chain.release()
        if not snap:
            chain.key_up(Keys.CONTROL)
        chain.perform()

    def do(self, step):
        what = step["do"]
        if what == "drag":
            self.select(step["key"])
            self.press_and_drag(self.gauge(step["key"]), *step["by"], step["snap"])
        elif what == "resize":
            self.select(step["key"])
            handle = self.driver.find_element(By.CSS_SELECTOR, '.moveable-control[data-direction="se"]')
            self.press_and_drag(handle, *step["by"], snap=False)
        elif what == "keys" and step["held"]:
            self.select(step["key"])
            ActionChains(self.driver).send_keys(*step["presses"]).perform()
        elif what == "keys":
            self.select(step["key"])
            for press in step["presses"]:
                if isinstance(press, tuple):
                    ActionChains(self.driver).key_down(press[0]).send_keys(press[1]).key_up(press[0]).perform()
                else:
                    ActionChains(self.driver).send_keys(press).perform()
                self.settle()
        elif what == "align":
            self.select(*step["keys"])
            self.driver.find_element(By.CSS_SELECTOR, f'[data-arrange="{step["how"]}"]').click()
        elif what == "undo":
            ActionChains(self.driver).key_down(Keys.CONTROL).send_keys("z").key_up(Keys.CONTROL).perform()
        elif what == "redo":
            self.driver.find_element(By.ID, "edit-redo").click()

    # Every shown gauge where `panel --json` of the file places it.
    def agrees_with_the_report(self):
        shown = self.driver.execute_script("""
            const screen = document.getElementById('screen').getBoundingClientRect();
            return [...document.querySelectorAll('.window:not([hidden]) .gauge')].map((g) => {
              const r = g.getBoundingClientRect();
              return {id: Number(g.dataset.gauge), x: r.left - screen.left, y: r.top - screen.top,
                      width: r.width, height: r.height};
            });""")
        result = run_panelhost(PANELHOST, ["panel", self.panel, "--gauges", DIST, "--json"],
                               capture_output=True, timeout=240)
        self.assertIn(result.returncode, (0, 1), result.stderr.decode(errors="replace"))
        report = json.loads(result.stdout)
        self.assertEqual(report["digest"], hashlib.sha256(self.file_bytes()).hexdigest())
        self.assertTrue(shown)
        for g in shown:
            box = report["gauges"][g["id"]]["on_screen"]
            for part in ("x", "y", "width", "height"):
                self.assertAlmostEqual(g[part], box[part], delta=0.02,
                                       msg=f"gauge {g['id']} {part}: page {g}, report {box}")

    def run_steps(self, steps):
        self.open_page()
        states = [self.file_bytes()]
        for number, step in enumerate(steps, 1):
            before = states[-1]
            if "lines" in step:
                expected = before
                for old, new in step["lines"]:
                    self.assertEqual(expected.count(old.encode("windows-1252")), 1, old)
                    expected = expected.replace(old.encode("windows-1252"), new.encode("windows-1252"))
            else:
                expected = states[step.get("back_to", step.get("forward_to"))]
            self.do(step)
            # Each step starts from the one before: the first that fails ends the test.
            try:
                self.wait_for(lambda d: self.file_bytes() == expected,
                              f"panel.cfg as step {number} ({step['do']}) writes it", timeout=20)
            except TimeoutException:
                self.assertEqual(self.file_bytes().decode("windows-1252"),
                                 expected.decode("windows-1252"), f"step {number}")
            self.settle()
            self.assertEqual(self.file_bytes(), expected, f"step {number}")
            if not UNDER_WINE or number == len(steps):
                self.agrees_with_the_report()
            states.append(expected)
        backups = [n for n in os.listdir(self.panel) if n.endswith(".bak")]
        self.assertEqual(len(backups), 1, backups)
        with open(os.path.join(self.panel, backups[0]), "rb") as f:
            self.assertEqual(f.read(), states[0], "the backup is the file before the first change")


class ExamplePanel(EditorPage):
    def test_each_gesture_writes_only_its_fields(self):
        self.run_steps(WINE_STEPS if UNDER_WINE else EXAMPLE_STEPS)
        if SCREENSHOT:
            # Edit mode as panelhost/README.md shows it: one gauge selected.
            self.select("gauge14")
            self.settle()
            self.driver.save_screenshot(SCREENSHOT)


@unittest.skipIf(UNDER_WINE, "the real-file forms are read alike by both builds (tests/panel)")
class RealFilePanel(EditorPage):
    @classmethod
    def make_panel(cls, folder):
        write_panel(folder, DIST, windows=2)

    def test_each_gesture_writes_only_its_fields(self):
        self.run_steps(REAL_FILE_STEPS)

    def test_z_a_change_on_disk_is_kept_and_shown(self):
        self.open_page()
        self.select("Gauge05")
        self.settle()
        on_disk = self.file_bytes().replace(b"ATC_Toggle,\t260,", b"ATC_Toggle,\t262,")
        with open(self.config, "wb") as f:
            f.write(on_disk)
        # At once, before the page has seen the change: the nudge expects 260.
        ActionChains(self.driver).send_keys(Keys.ARROW_RIGHT).perform()
        try:
            notice = self.wait_for(lambda d: d.find_element(By.ID, "edit-notice")
                                   if d.find_element(By.ID, "edit-notice").is_displayed() else None,
                                   "the refusal")
        except TimeoutException:
            self.assertEqual(self.file_bytes(), on_disk)
            raise
        self.assertIn("changed on disk", notice.text)
        self.settle()
        self.assertEqual(self.file_bytes(), on_disk)
        x = self.driver.find_element(By.CSS_SELECTOR, '#edit-properties input[data-field="x"]')
        self.assertEqual(x.get_attribute("value"), "262")
        self.agrees_with_the_report()


@unittest.skipIf(UNDER_WINE, "the server's refusals are tested on both builds by edit_server_test")
class ReadOnlyPanels(unittest.TestCase):
    """Served --read-only, and a panel.cfg that names another aircraft's
    panel: the page offers no edit mode and says why."""

    def offers_no_edit_mode(self, folder, options, reason):
        server = ServeProcess(PANELHOST, [folder, "--gauges", DIST, *options])
        work = tempfile.mkdtemp(prefix="panelhost_editor_profile_")
        driver = chromium(work)
        try:
            driver.get(server.url)
            WebDriverWait(driver, 30).until(
                lambda d: d.find_element(By.ID, "edit-read-only").is_displayed(), "the reason")
            self.assertFalse(driver.find_element(By.ID, "edit-mode").is_enabled())
            self.assertIn(reason, driver.find_element(By.ID, "edit-read-only").text)
        finally:
            driver.quit()
            server.stop()
            shutil.rmtree(work, ignore_errors=True)

    def test_read_only_and_aliased(self):
        work = tempfile.mkdtemp(prefix="panelhost_editor_read_only_")
        try:
            plain = os.path.join(work, "Plain", "panel")
            shutil.copytree(PANEL, plain)
            other = os.path.join(work, "Other", "panel")
            shutil.copytree(PANEL, other)
            mine = os.path.join(work, "Mine", "panel")
            os.makedirs(mine)
            with open(os.path.join(mine, "panel.cfg"), "w") as f:
                f.write("[fltsim]\nalias=Other/panel\n")
            self.offers_no_edit_mode(plain, ["--read-only"], "--read-only")
            self.offers_no_edit_mode(mine, [], "alias=Other/panel")
        finally:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
