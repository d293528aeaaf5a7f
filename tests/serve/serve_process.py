"""A `panelhost serve` process for a test: started on a free port in a
session of its own, its address read from what it prints, and always
stopped, the whole session with it, however the test ends.

With PANELHOST_WINDOWS_EXE naming it, the Windows build runs instead, under
Wine, given its paths as a designer on Windows writes them (Wine shows this
machine's root as drive Z:)."""

import atexit
import http.client
import json
import os
import re
import select
import signal
import subprocess
import sys
import time
from urllib.parse import urlparse


def windows_path(argument):
    """/tmp/x -> Z:\\tmp\\x; anything not an absolute path as it is."""
    return "Z:" + argument.replace("/", "\\") if argument.startswith("/") else argument


def linux_path(printed):
    """Z:\\tmp\\x, as the Windows build prints a path, -> /tmp/x; any other
    path as it is."""
    if len(printed) > 2 and printed[0] in "Zz" and printed[1] == ":" and printed[2] in "\\/":
        return printed[2:].replace("\\", "/")
    return printed


def panelhost_command(panelhost, arguments):
    """The command line that runs panelhost ARGUMENTS: the Linux build
    `panelhost`, or the Windows build under Wine."""
    exe = os.environ.get("PANELHOST_WINDOWS_EXE")
    if not exe:
        return [panelhost, *arguments]
    return ["wine", windows_path(exe), *map(windows_path, arguments)]


def run_panelhost(panelhost, arguments, **options):
    """panelhost ARGUMENTS run to its end (subprocess.run's OPTIONS). Under
    Wine a run that Wine itself failed is run again, twice at most: one a
    signal ended (the Windows program's own faults end it with an exit
    status, so a signal is Wine's, which on a loaded machine has been seen
    to end a process as it exits), or one whose Wine client lost its server
    ("wine client error: ...")."""
    command = panelhost_command(panelhost, arguments)
    result = subprocess.run(command, **options)
    for _ in range(2):
        if command[0] != "wine" or not wine_failed_itself(result):
            break
        print(f"(wine failed on its own, status {result.returncode}; run again)",
              file=sys.stderr)
        result = subprocess.run(command, **options)
    return result


def wine_failed_itself(result):
    """Whether Wine, not the program, ended a finished run: a signal, or its
    client's own error on the standard error, when that was captured."""
    if result.returncode < 0:
        return True
    err = result.stderr if isinstance(result.stderr, (str, bytes)) else ""
    marker = b"wine client error:" if isinstance(err, bytes) else "wine client error:"
    return marker in err


class ServeProcess:
    """The server answers once it prints its address, while it reads the
    panel; unless told `ready=False` this waits until the panel is read too."""

    def __init__(self, panelhost, arguments, timeout=120, ready=True):
        self.process = subprocess.Popen(
            panelhost_command(panelhost, ["serve", "--port", "0", *arguments]),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
            start_new_session=True)
        atexit.register(self.stop)
        self.url = self._read_address(timeout)
        if ready:
            self.wait_until_ready(timeout)

    def loading(self):
        """True while the server says the panel is loading."""
        address = urlparse(self.url)
        connection = http.client.HTTPConnection(address.hostname, address.port, timeout=10)
        try:
            connection.request("GET", "/api/state")
            answer = connection.getresponse()
            body = answer.read()
            return answer.status == 503 and json.loads(body).get("loading") is True
        finally:
            connection.close()

    def wait_until_ready(self, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                if not self.loading():
                    return
            except OSError:
                if self.alive():
                    raise
            if not self.alive() or time.monotonic() > deadline:
                error = self.process.stderr.read().decode(errors="replace") if not self.alive() else ""
                self.stop()
                raise RuntimeError(f"panelhost serve did not finish loading the panel: {error}")
            time.sleep(0.05)

    def _read_address(self, timeout):
        deadline = time.monotonic() + timeout
        line = b""
        while time.monotonic() < deadline:
            ready, _, _ = select.select([self.process.stdout], [], [], 0.2)
            if ready:
                line = self.process.stdout.readline()
                match = re.search(rb"(http://127\.0\.0\.1:\d+/)", line)
                if match:
                    return match.group(1).decode()
            if self.process.poll() is not None:
                break
        error = self.process.stderr.read().decode(errors="replace") if self.process.poll() is not None else ""
        self.stop()
        raise RuntimeError(f"panelhost serve printed no address: {line!r} {error}")

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is not None:
            return
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        except ProcessLookupError:
            pass
