#!/usr/bin/python3
"""The page of panelhost serve, used as a person uses it, in headless Chromium.

Runs `panelhost serve` on a temporary copy of the example panel and checks,
through the page alone: the windows at start, the GPS button showing and
hiding the GPS window, the overhead closed at start, the step button's three
events, the airspeed needle set to 100 mph and the oil temperature to
120 °F in their dials' units (each read from screenshot pixels, on the mark
the dial's art is laid out to print), a needle of a unit not known (a
fixture's) set by the simulator's value alone, the button that puts the windows back as at
start, the legend of the overlay's colours, the status after a reload that
failed,
the overlay's labels (none on another, none on another gauge), what the
hover says lies under the pointer against what a click there does, and a
reload after the configuration is edited; and on a panel whose gauges are
slow to set up, that the page says it is loading, then comes up. Saves a
screenshot. Then serves the panel of flawed gauges
(tests/panelhost/flawed_panel, its module among the fixtures): the page comes
up with their findings and a button that works still works.

Usage: browser_test.py PANELHOST DIST_DIR PANEL_DIR SCREENSHOT;
GAUGE_FIXTURE_DIR names the folder of the cross-built fixtures.
"""

import io
import json
import math
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import urllib.request

from PIL import Image
from selenium.common.exceptions import StaleElementReferenceException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from headless_chromium import chromium
from serve_process import ServeProcess

PANELHOST, DIST, PANEL, SCREENSHOT = sys.argv[1:5]
FIXTURES = os.environ["GAUGE_FIXTURE_DIR"]
SLOW_GAUGES = 8  # each about half a second to set up
FLAWED_PANEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "panelhost",
                            "flawed_panel")

# The airspeed dial as its module is built: one knot reads 1.151 mph; the
# needle turns about (151, 151) of its 302-pixel face and reads 100 mph
# toward the face's point (123, 299).
MPH_PER_KNOT = 1.151
DIAL_SIZE = 302
DIAL_PIVOT = (151, 151)
DIAL_100_MPH = (123, 299)
# The oil gauge's layout table, which its art and its records share.
OIL_DIAL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "analog", "oil",
                        "oil_dial.h")


def oil_temperature_scale():
    """The temperature needle's turning point and its scale's points
    (x, y, °F), read from the oil dial's layout table."""
    with open(OIL_DIAL) as f:
        text = f.read()
    pivot = re.search(r"TEMPERATURE_NEEDLE = \{(\d+), (\d+),", text)
    table = re.search(r"TEMPERATURE_SCALE\[\] = \{(.*?)\};", text, re.S).group(1)
    points = [(int(x), int(y), float(v))
              for x, y, v in re.findall(r"\{(\d+), (\d+), ([\d.]+)\}", table)]
    return (int(pivot.group(1)), int(pivot.group(2))), points


def mark_direction(pivot, points, reading):
    """Where the dial's art prints the mark of `reading`: the direction
    (radians, screen y down) between the two table points that enclose it,
    in proportion, as the art lays its marks out."""
    px, py = pivot
    for (x0, y0, v0), (x1, y1, v1) in zip(points, points[1:]):
        if min(v0, v1) <= reading <= max(v0, v1):
            a0 = math.atan2(y0 - py, x0 - px)
            a1 = math.atan2(y1 - py, x1 - px)
            return a0 + (reading - v0) / (v1 - v0) * (a1 - a0)
    raise ValueError(f"{reading} is off the scale")


class PanelPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_browser_")
        cls.panel = os.path.join(cls.work, "panel")
        shutil.copytree(PANEL, cls.panel)
        cls.server = ServeProcess(PANELHOST, [cls.panel, "--gauges", DIST])
        try:
            cls.driver = chromium(os.path.join(cls.work, "profile"))
        except Exception:
            cls.server.stop()
            raise
        cls.driver.set_page_load_timeout(20)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.server.stop()
            shutil.rmtree(cls.work, ignore_errors=True)

    def setUp(self):
        self.driver.get(self.server.url)
        self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, ".window"), "the windows")
        self.wait_for(lambda d: d.execute_script(
            "return [...document.images].every(i => i.complete && i.naturalWidth > 0)"),
            "every picture")

    # A reload rebuilds the page's elements, and a file written in two steps
    # may reload it twice: an element found just before that is stale, so
    # waiting looks again instead of failing.
    def wait_for(self, condition, what, timeout=30):
        wait = WebDriverWait(self.driver, timeout,
                             ignored_exceptions=(StaleElementReferenceException,))
        return wait.until(condition, "waited for " + what)

    def click_gauge(self, selector):
        def clicked(_):
            self.gauge(selector).click()
            return True
        self.wait_for(clicked, "a click on " + selector)

    def window(self, ident):
        return self.driver.find_element(By.CSS_SELECTOR, f'.window[data-ident="{ident}"]')

    def gauge(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, ".gauge" + selector)

    def shown(self, ident):
        return self.window(ident).is_displayed()

    def log_entries(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "#log li")

    def test_a_panel_slow_to_load_shows_that_it_is_loading_then_comes_up(self):
        slow = os.path.join(self.work, "slow")
        os.mkdir(slow)
        shutil.copy(os.path.join(FIXTURES, "fixture_slow_setup.gau"), slow)
        lines = "".join(f"gauge{i:02d}=fixture_slow_setup!Slow_Setup, {20 * i}, 0, 10, 10\n"
                        for i in range(SLOW_GAUGES))
        with open(os.path.join(slow, "panel.cfg"), "w") as f:
            f.write(f"[Window00]\nsize_mm=200,100\nvisible=1\n{lines}")
        server = ServeProcess(PANELHOST, [slow], ready=False)
        try:
            self.driver.get(server.url)
            banner = self.wait_for(
                lambda d: d.find_element(By.ID, "loading") if d.find_element(By.ID, "loading")
                .is_displayed() else None, "the loading banner", timeout=10)
            self.assertIn("loading", banner.text)
            self.assertTrue(server.loading(), "the banner was shown while the panel loaded")
            gauges = self.wait_for(lambda d: d.find_elements(By.CSS_SELECTOR, ".window .gauge"),
                                   "the panel", timeout=120)
            self.assertEqual(len(gauges), SLOW_GAUGES)
            self.assertFalse(self.driver.find_element(By.ID, "loading").is_displayed())
        finally:
            server.stop()

    def test_a_needle_of_no_known_unit_is_set_by_the_simulators_value(self):
        folder = os.path.join(self.work, "unknown_unit")
        os.mkdir(folder)
        shutil.copy(os.path.join(FIXTURES, "fixture_unknown_unit.gau"), folder)
        with open(os.path.join(folder, "panel.cfg"), "w") as f:
            f.write("[Window Titles]\nWindow00=Main\n[Window00]\nsize_mm=200,100\nvisible=1\n"
                    "ident=MAIN_PANEL\n"
                    "gauge00=fixture_unknown_unit!Unknown_Unit_Dial, 10, 10, 48, 48\n")
        server = ServeProcess(PANELHOST, [folder])
        try:
            self.driver.get(server.url)
            row = self.wait_for(lambda d: d.find_element(By.CSS_SELECTOR, ".needle"), "the needle")
            field = row.find_element(By.CSS_SELECTOR, "input[type=number]")
            self.assertEqual(field.get_attribute("data-field"), "value")
            self.driver.execute_script(
                "arguments[0].value = 30; arguments[0].dispatchEvent(new Event('change'));", field)
            self.wait_for(lambda d: d.execute_script("return !document.body.dataset.pending")
                          and row.get_attribute("data-value") == "30", "the needle at 30")
            # The module's code read it as 60; no unit and no second value
            # are shown for it.
            self.assertEqual(float(row.get_attribute("data-reading")), 60)
            self.assertEqual(row.find_element(By.CSS_SELECTOR, ".simulator-value").text, "")
            self.assertNotIn("60", row.text)
        finally:
            server.stop()

    def test_windows_at_start(self):
        # Main panel and radio stack open as written; the GPS and the
        # throttle closed as written; the overhead closed by its button's
        # start-close command, though its section says visible=1.
        self.assertTrue(self.shown(0))
        self.assertTrue(self.shown(50))
        self.assertFalse(self.shown(225))
        self.assertFalse(self.shown(10))
        self.assertFalse(self.shown(250))
        titles = [e.get_attribute("textContent")
                  for e in self.driver.find_elements(By.CSS_SELECTOR, ".window .title")]
        self.assertIn("Main Panel", titles)
        menu = self.driver.find_elements(By.CSS_SELECTOR, "#view-menu input")
        self.assertEqual(len(menu), 5)

    def test_gps_button_shows_and_hides_the_gps_window(self):
        button = self.gauge('[data-label="Sarvek_Instr!GPS_Toggle"]')
        button.click()
        self.wait_for(lambda d: self.shown(225), "the GPS window to show")
        button.click()
        self.wait_for(lambda d: not self.shown(225), "the GPS window to hide")
        texts = [e.text for e in self.log_entries()]
        self.assertTrue(any("66506 EV_WINDOW_TOGGLE 225 GPS_PANEL" in t for t in texts), texts)

    def test_step_button_logs_three_decrease_events(self):
        before = len(self.log_entries())
        self.gauge('[data-parameters~="p-3"]').click()
        self.wait_for(lambda d: len(self.log_entries()) >= before + 3, "three log entries")
        added = self.log_entries()[before:]
        self.assertEqual([e.get_attribute("data-event") for e in added], ["65735"] * 3)
        self.assertTrue(all("EV_STEP_DECREASE" in e.text for e in added))

    def needle_row(self, gauge, needle):
        return self.driver.find_element(
            By.CSS_SELECTOR, f'.needle[data-gauge="{gauge}"][data-needle="{needle}"]')

    def gauge_shot(self, gauge):
        self.wait_for(lambda d: d.execute_script("return !document.body.dataset.pending"),
                      "the needle's picture")
        shot = self.gauge(f'[data-gauge="{gauge}"]').screenshot_as_png
        return Image.open(io.BytesIO(shot)).convert("RGB")

    def needle_shot(self, value, gauge=0, needle=0):
        row = self.needle_row(gauge, needle)
        # As a person drags the slider: its value changes, then its input event.
        self.driver.execute_script(
            "const s = arguments[0].querySelector('input[type=range]');"
            "s.value = arguments[1]; s.dispatchEvent(new Event('input'));", row, value)
        return row, self.gauge_shot(gauge)

    def field_shot(self, value, gauge, needle):
        row = self.needle_row(gauge, needle)
        # As a person types a number and leaves the field.
        self.driver.execute_script(
            "const f = arguments[0].querySelector('input[type=number]');"
            "f.value = arguments[1]; f.dispatchEvent(new Event('change'));", row, value)
        return row, self.gauge_shot(gauge)

    def changed_along(self, before, after, pivot, angle, length):
        """The share of the points along `angle` from `pivot` (face pixels)
        whose colour changed between the two pictures."""
        scale = after.width / DIAL_SIZE
        px, py = pivot
        hits = samples = 0
        for step in range(30, 100):
            r = step / 100 * length * scale
            x = int(px * scale + r * math.cos(angle))
            y = int(py * scale + r * math.sin(angle))
            if not (0 <= x < after.width and 0 <= y < after.height):
                continue
            a, b = before.getpixel((x, y)), after.getpixel((x, y))
            samples += 1
            hits += sum(abs(i - j) for i, j in zip(a, b)) > 60
        return hits / max(1, samples)

    def test_airspeed_needle_turns_to_100_mph(self):
        _, at_zero = self.needle_shot(0)
        row, at_100 = self.needle_shot(100)
        # The slider moves the dial's reading; the simulator's value is beside it.
        self.assertAlmostEqual(float(row.get_attribute("data-reading")), 100, places=3)
        self.assertIn("mph", row.text)
        self.assertIn(f"simulator value {100 / MPH_PER_KNOT:.2f} (knots)", row.text)
        # The pixels along the 100 mph direction change as the needle
        # arrives there; those a little beside it do not.
        px, py = DIAL_PIVOT
        expected = math.atan2(DIAL_100_MPH[1] - py, DIAL_100_MPH[0] - px)
        self.assertGreater(self.changed_along(at_zero, at_100, DIAL_PIVOT, expected, 100), 0.6)
        for beside in (expected + math.radians(25), expected - math.radians(25)):
            self.assertLess(self.changed_along(at_zero, at_100, DIAL_PIVOT, beside, 100), 0.2)
        at_100.save(os.path.splitext(SCREENSHOT)[0] + "_airspeed.png")

    def test_oil_temperature_field_at_120_points_at_the_printed_120_mark(self):
        # gauge01 is the oil gauge, its first needle the temperature's.
        row = self.needle_row(1, 0)
        self.assertIn("gauge01 Tavelin_Oil!Tavelin_Oil.gau: 147 oil temperature", row.text)
        self.assertEqual(row.find_element(By.CSS_SELECTOR, "input[type=number]")
                         .get_attribute("data-field"), "reading")
        self.assertIn("°F", row.text)
        _, at_200 = self.field_shot(200, 1, 0)
        row, at_120 = self.field_shot(120, 1, 0)
        self.assertAlmostEqual(float(row.get_attribute("data-reading")), 120, places=3)
        # The simulator's value the module's own code needs for it.
        value = float(row.get_attribute("data-value"))
        shown = re.search(r"simulator value ([\d.]+) \(simulator scale\)", row.text)
        self.assertTrue(shown, row.text)
        self.assertAlmostEqual(float(shown.group(1)), value, delta=0.5)
        self.assertNotAlmostEqual(value, 120, places=0)
        pivot, points = oil_temperature_scale()
        expected = mark_direction(pivot, points, 120)
        needle_length = 82  # the needle bitmap's tip, from its pivot
        self.assertGreater(self.changed_along(at_200, at_120, pivot, expected, needle_length), 0.6)
        for beside in (expected + math.radians(25), expected - math.radians(25)):
            self.assertLess(self.changed_along(at_200, at_120, pivot, beside, needle_length), 0.2)
        at_120.save(os.path.splitext(SCREENSHOT)[0] + "_oil_120F.png")

    def test_the_reset_button_puts_the_windows_back_as_at_start(self):
        # The GPS window opened by its button, the radio stack hidden from
        # the view menu; then everything as when the flight starts.
        self.click_gauge('[data-label="Sarvek_Instr!GPS_Toggle"]')
        self.wait_for(lambda d: self.shown(225), "the GPS window to show")
        self.driver.find_element(
            By.CSS_SELECTOR, f'#view-menu input[data-window="2"]').click()
        self.wait_for(lambda d: not self.shown(50), "the radio stack to hide")
        self.driver.find_element(By.ID, "reset-windows").click()
        self.wait_for(lambda d: not self.shown(225) and self.shown(50), "the windows at start")
        self.assertTrue(self.shown(0))
        self.assertFalse(self.shown(250))
        self.assertFalse(self.shown(10))
        boxes = [b.is_selected() for b in
                 self.driver.find_elements(By.CSS_SELECTOR, "#view-menu input")]
        self.assertEqual(boxes, [True, False, True, False, False])

    def test_the_legend_says_what_each_overlay_colour_means(self):
        legend = self.driver.find_element(By.ID, "legend-box")
        self.assertFalse(legend.is_displayed())
        self.driver.find_element(By.ID, "overlay").click()
        try:
            self.assertTrue(legend.is_displayed())
            entries = self.driver.execute_script("""
                return [...document.querySelectorAll('#overlay-legend li')].map((li) => {
                  const mark = li.querySelector('.legend-mark');
                  const s = getComputedStyle(mark);
                  return [li.textContent, s.borderTopColor, s.borderTopStyle, s.color]; });""")
            meanings = [e[0] for e in entries]
            self.assertTrue(any("a click area" in m for m in meanings), meanings)
            self.assertTrue(any("tooltip area" in m for m in meanings), meanings)
            # The legend's colours are those the page outlines areas in.
            rects = self.driver.execute_script("""
                const style = (sel) => { const e = document.querySelector(sel);
                  const s = getComputedStyle(e); return [s.borderTopColor, s.borderTopStyle]; };
                return {click: style('.rect.clickable:not(.covered)'),
                        tooltip: style('.rect:not(.clickable)')};""")
            click = next(e for e in entries if e[0].strip().startswith("a click area"))
            tooltip = next(e for e in entries if "tooltip area" in e[0])
            self.assertEqual(click[1:3], rects["click"])
            self.assertEqual(tooltip[1:3], rects["tooltip"])
        finally:
            self.driver.find_element(By.ID, "overlay").click()

    def test_y_a_failed_reload_says_the_panel_shown_is_the_one_last_read(self):
        config = os.path.join(self.panel, "panel.cfg")
        away = config + ".away"
        os.rename(config, away)
        try:
            status = self.wait_for(
                lambda d: d.find_element(By.ID, "status").text
                if "last read" in d.find_element(By.ID, "status").text else None,
                "the status after the failed reload", timeout=60)
            self.assertIn("showing the panel as last read; panel.cfg is gone", status)
            self.assertTrue(self.driver.find_element(By.ID, "load-error").is_displayed())
            self.assertTrue(self.shown(0), "the panel read before stays shown")
        finally:
            os.rename(away, config)
        self.wait_for(lambda d: d.find_element(By.ID, "status").text.startswith("loaded"),
                      "the status after the panel is read again", timeout=60)

    def test_z_editing_the_configuration_reloads_the_page(self):
        generation = self.driver.execute_script("return document.body.dataset.generation")
        config = os.path.join(self.panel, "panel.cfg")
        with open(config, encoding="latin-1") as f:
            text = f.read()
        with open(config, "w", encoding="latin-1") as f:
            f.write(text.replace("Window01=GPS", "Window01=GPS (edited)"))
        self.wait_for(lambda d: d.execute_script("return document.body.dataset.generation")
                      != generation, "a reload", timeout=60)
        self.wait_for(lambda d: "GPS (edited)" in d.find_element(By.ID, "view-menu").text,
                      "the new title")
        # As the README shows it: the GPS window open, the airspeed at 100 mph.
        self.click_gauge('[data-label="Sarvek_Instr!GPS_Toggle"]')
        self.wait_for(lambda d: self.shown(225), "the GPS window to show")
        self.needle_shot(100)
        self.driver.save_screenshot(SCREENSHOT)

    def test_overlay_draws_every_mouse_rectangle_with_its_tooltip(self):
        rects = self.driver.find_elements(By.CSS_SELECTOR, ".window:not([hidden]) .rect")
        self.assertTrue(rects)
        self.assertFalse(any(r.is_displayed() for r in rects))
        self.driver.find_element(By.ID, "overlay").click()
        self.assertTrue(all(r.is_displayed() for r in rects))
        labels = [e.text for e in self.driver.find_elements(
            By.CSS_SELECTOR, ".window:not([hidden]) .overlay-label")]
        # The GPS buttons' tooltip by its number alone, where its name would
        # run onto the next button; the dial's with its name.
        self.assertIn("43911", labels)
        self.assertIn("41473 (airspeed)", labels)
        # As the browser lays them out: in each window, no label on another
        # and none on a gauge but its own and those nested with it.
        boxes = self.driver.execute_script("""
            const box = (e) => { const r = e.getBoundingClientRect();
                                 return [r.left, r.top, r.right, r.bottom]; };
            return [...document.querySelectorAll('.window:not([hidden])')].map((w) => ({
              labels: [...w.querySelectorAll('.overlay-label')].map(box),
              gauges: [...w.querySelectorAll('.gauge')].map(box)}));""")
        overlaps = lambda a, b: a[0] < b[2] - 0.5 and b[0] < a[2] - 0.5 and a[1] < b[3] - 0.5 and b[1] < a[3] - 0.5
        holds = lambda a, b: a[0] <= b[0] + 0.5 and a[1] <= b[1] + 0.5 and a[2] >= b[2] - 0.5 and a[3] >= b[3] - 0.5
        for window in boxes:
            labels = window["labels"]
            for i, a in enumerate(labels):
                self.assertFalse(any(overlaps(a, b) for b in labels[:i]), a)
                # A label over a gauge sits on its own gauge (or one nested
                # with it): at least one gauge it lies on holds or lies in
                # every other it lies on.
                under = [g for g in window["gauges"] if overlaps(a, g)]
                self.assertTrue(all(holds(g, h) or holds(h, g) for g in under for h in under), a)
        self.driver.find_element(By.ID, "overlay").click()

    def test_hover_says_what_a_click_there_does(self):
        # Sample points: the middle of a button's click area, its corner
        # outside it, and a dial with no click area at all.
        samples = [('[data-label="Sarvek_Instr!ATC_Toggle"]', 0.5, 0.5),
                   ('[data-label="Sarvek_Instr!ATC_Toggle"]', 0.04, 0.04),
                   ('[data-label="Tavelin_Airspeed_MPH!Tavelin_Airspeed_MPH.gau"]', 0.5, 0.5)]
        for selector, fx, fy in samples:
            with self.subTest(gauge=selector, at=(fx, fy)):
                gauge = self.gauge(selector)
                size = gauge.size
                dx, dy = (fx - 0.5) * size["width"], (fy - 0.5) * size["height"]
                ActionChains(self.driver).move_to_element_with_offset(gauge, dx, dy).perform()
                tip = self.driver.find_element(By.ID, "tooltip")
                self.wait_for(lambda d: tip.is_displayed(), "the tooltip")
                hovered = tip.get_attribute("data-gauge")
                if "ATC" in selector and fx == 0.5:
                    self.assertIn("tooltip 43924 (ATC) — a click sends 65564 EV_ATC", tip.text)
                self.assertEqual(hovered, gauge.get_attribute("data-gauge"))
                clicks = int(tip.get_attribute("data-click"))
                before = len(self.log_entries())
                ActionChains(self.driver).move_to_element_with_offset(gauge, dx, dy).click().perform()
                if clicks < 0:
                    time.sleep(0.5)
                    self.assertEqual(len(self.log_entries()), before, tip.text)
                    continue
                self.wait_for(lambda d: len(self.log_entries()) > before, "the click's log entry")
                added = self.log_entries()[before:]
                self.assertEqual({e.get_attribute("data-gauge") for e in added}, {hovered}, tip.text)


class FlawedPanelPage(unittest.TestCase):
    """A gauge with no mouse rectangles, one with no element and one whose
    click faults, beside gauges that work: the page comes up all the same."""

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="panelhost_flawed_")
        cls.server = ServeProcess(PANELHOST, [FLAWED_PANEL, "--gauges", DIST,
                                              "--gauges", FIXTURES])
        try:
            cls.driver = chromium(os.path.join(cls.work, "profile"))
        except Exception:
            cls.server.stop()
            raise
        cls.driver.set_page_load_timeout(20)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.driver.quit()
        finally:
            cls.server.stop()
            shutil.rmtree(cls.work, ignore_errors=True)

    def test_the_report_has_a_finding_at_each_flawed_line(self):
        with urllib.request.urlopen(self.server.url + "api/panel", timeout=30) as answer:
            report = json.load(answer)["report"]
        found = {(f["line"], f["severity"], f["kind"]) for f in report["findings"]}
        self.assertEqual(found, {(9, "note", "ident-assumed"), (9, "note", "window-plate"),
                                 (13, "note", "button-hides-its-window"),
                                 (14, "note", "gauge-without-mouse-rects"),
                                 (15, "error", "gauge-failed"),
                                 (16, "error", "gauge-failed")})
        states = {(g["window"], g["key"]): g["state"] for g in report["gauges"]}
        self.assertEqual(states[("Window00", "gauge03")], "stopped")
        self.assertEqual(states[("Window00", "gauge04")], "stopped")
        running = [key for key, state in states.items() if state == "running"]
        self.assertEqual(len(running), 6, states)

    def test_the_page_shows_the_findings_and_a_working_button_works(self):
        self.driver.get(self.server.url)
        wait = WebDriverWait(self.driver, 30,
                             ignored_exceptions=(StaleElementReferenceException,))
        wait.until(lambda d: d.find_elements(By.CSS_SELECTOR, ".window"), "the windows")
        findings = [e.text for e in self.driver.find_elements(By.CSS_SELECTOR, "#findings li")]
        for line, says in ((14, "has no mouse rectangles"), (15, "has no element to draw"),
                           (16, "the gauge's code faulted")):
            self.assertTrue(any(f"panel.cfg:{line}: " in f and says in f for f in findings),
                            findings)

        def shown(ident):
            return self.driver.find_element(
                By.CSS_SELECTOR, f'.window[data-ident="{ident}"]').is_displayed()

        self.assertFalse(shown(225))
        self.driver.find_element(
            By.CSS_SELECTOR,
            '.window[data-ident="0"] .gauge[data-label="Sarvek_Instr!GPS_Toggle"]').click()
        wait.until(lambda d: shown(225), "the GPS window to show")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
