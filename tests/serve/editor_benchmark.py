#!/usr/bin/python3
"""How fast edit mode answers, on a generated panel of 19 windows written in
the real-file forms (real_file_panel.py): the page's handling of one pointer
move during a drag (from the move's event to the end of its handling, with
snapping on, as the page records it), and the server's write-back of one
edit (a POST /api/edit answered, panel.cfg written). Prints the median and
the 99th percentile of each beside its goal; not a timed test: it fails only
when it cannot measure. docs/performance.md records its figures.

Usage: editor_benchmark.py PANELHOST DIST_DIR [MOVES [EDITS]]
"""

import hashlib
import http.client
import json
import os
import shutil
import statistics
import sys
import tempfile
import time
from urllib.parse import urlparse

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

from headless_chromium import chromium
from real_file_panel import write_panel
from serve_process import ServeProcess

PANELHOST, DIST = sys.argv[1:3]
MOVES = int(sys.argv[3]) if len(sys.argv) > 3 else 400
EDITS = int(sys.argv[4]) if len(sys.argv) > 4 else 300
WINDOWS = 19
GOALS_MS = {"pointer move": 8.0, "write-back": 50.0}


def percentile(values, p):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(round(p / 100 * (len(ordered) - 1))))]


def report(name, values):
    median, p99 = statistics.median(values), percentile(values, 99)
    goal = GOALS_MS[name]
    verdict = "meets" if p99 <= goal else "misses"
    print(f"{name}: {len(values)} samples, median {median:.2f} ms, 99th percentile {p99:.2f} ms "
          f"({verdict} the goal of {goal:g} ms at the 99th percentile)")


def pointer_moves(server, profile):
    driver = chromium(profile)
    try:
        driver.get(server.url)
        WebDriverWait(driver, 60).until(
            lambda d: d.execute_script("return document.body.dataset.digest"), "the panel")
        WebDriverWait(driver, 30).until(
            lambda d: d.find_element(By.ID, "edit-mode").is_enabled(), "edit mode")
        driver.find_element(By.ID, "edit-mode").click()
        gauge = driver.find_element(By.CSS_SELECTOR, '.gauge[data-section="Window00"][data-key="Gauge05"]')
        ActionChains(driver).move_to_element(gauge).click().perform()
        driver.execute_script("edit.timings.length = 0")
        # One drag, back and forth across the window's other gauges, with
        # no pause between the moves: the page's handling alone is timed.
        chain = ActionChains(driver, duration=0).move_to_element(gauge).click_and_hold()
        for i in range(MOVES):
            chain.move_by_offset(2 if (i // 50) % 2 == 0 else -2, 1 if (i // 25) % 2 == 0 else -1)
        chain.release().perform()
        timings = driver.execute_script("return edit.timings.slice()")
        if len(timings) < MOVES // 2:
            raise RuntimeError(f"only {len(timings)} of {MOVES} moves were handled as a drag")
        return timings
    finally:
        driver.quit()


def write_backs(server, config):
    address = urlparse(server.url)
    with open(config, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    x = 260
    times = []
    for i in range(EDITS):
        target = 261 if x == 260 else 260
        body = json.dumps({"label": "move Gauge05", "digest": digest, "edits": [
            {"op": "set-gauge-field", "section": "Window00", "key": "Gauge05", "field": "x",
             "expect": str(x), "value": str(target)}]})
        connection = http.client.HTTPConnection(address.hostname, address.port, timeout=60)
        start = time.perf_counter()
        connection.request("POST", "/api/edit", body=body, headers={"Content-Type": "application/json"})
        answer = connection.getresponse()
        data = json.loads(answer.read())
        times.append((time.perf_counter() - start) * 1000)
        connection.close()
        if answer.status != 200 or not data.get("written"):
            raise RuntimeError(f"edit {i} was not written: {answer.status} {data.get('error')}")
        digest, x = data["digest"], target
    return times


def main():
    work = tempfile.mkdtemp(prefix="panelhost_editor_benchmark_")
    try:
        panel = os.path.join(work, "panel")
        write_panel(panel, DIST, windows=WINDOWS)
        server = ServeProcess(PANELHOST, [panel])
        try:
            report("pointer move", pointer_moves(server, os.path.join(work, "profile")))
            report("write-back", write_backs(server, os.path.join(panel, "panel.cfg")))
        finally:
            server.stop()
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
