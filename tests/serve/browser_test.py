#!/usr/bin/python3
"""The page of panelhost serve, used as a person uses it, in headless Chromium.

Runs `panelhost serve` on a temporary copy of the example panel and checks,
through the page alone: the windows at start, the GPS button showing and
hiding the GPS window, the overhead closed at start, the step button's three
events, the airspeed needle turned to 100 mph (read from screenshot pixels),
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

    def needle_shot(self, value):
        row = self.driver.find_element(By.CSS_SELECTOR, '.needle[data-gauge="0"][data-needle="0"]')
        # As a person drags the slider: its value changes, then its input event.
        self.driver.execute_script(
            "const s = arguments[0].querySelector('input[type=range]');"
            "s.value = arguments[1]; s.dispatchEvent(new Event('input'));", row, value)
        self.wait_for(lambda d: d.execute_script("return !document.body.dataset.pending"),
                      "the needle's picture")
        gauge = self.gauge('[data-gauge="0"]')
        return row, Image.open(io.BytesIO(gauge.screenshot_as_png)).convert("RGB")

    def test_airspeed_needle_turns_to_100_mph(self):
        _, at_zero = self.needle_shot(0)
        row, at_100 = self.needle_shot(100 / MPH_PER_KNOT)
        self.assertIn("100.0 mph", row.text)
        # The pixels along the 100 mph direction change as the needle
        # arrives there; those a little beside it do not.
        scale = at_100.width / DIAL_SIZE
        px, py = DIAL_PIVOT
        expected = math.atan2(DIAL_100_MPH[1] - py, DIAL_100_MPH[0] - px)

        def changed_along(angle):
            hits = 0
            samples = 0
            for step in range(30, 100):
                r = step / 100 * 100 * scale
                x = int(px * scale + r * math.cos(angle))
                y = int(py * scale + r * math.sin(angle))
                if not (0 <= x < at_100.width and 0 <= y < at_100.height):
                    continue
                a, b = at_zero.getpixel((x, y)), at_100.getpixel((x, y))
                samples += 1
                hits += sum(abs(i - j) for i, j in zip(a, b)) > 60
            return hits / max(1, samples)

        self.assertGreater(changed_along(expected), 0.6)
        self.assertLess(changed_along(expected + math.radians(25)), 0.2)
        self.assertLess(changed_along(expected - math.radians(25)), 0.2)
        at_100.save(os.path.splitext(SCREENSHOT)[0] + "_airspeed.png")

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
        self.needle_shot(100 / MPH_PER_KNOT)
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
