"""Debian's headless Chromium for the page's tests, driven through
chromedriver: at 1:1 zoom (one CSS pixel a screen pixel, whatever the
desktop's scale), in a profile of its own, fetching nothing but the page."""

import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


def chromium(user_data_dir, window_size="1700,1000"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--force-device-scale-factor=1",
                 "--window-size=" + window_size, "--user-data-dir=" + user_data_dir):
        options.add_argument(flag)
    # Chromium refuses to run its sandbox as root; only then is it turned off.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
