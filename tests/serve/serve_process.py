"""A `panelhost serve` process for a test: started on a free port in a
session of its own, its address read from what it prints, and always
stopped, the whole session with it, however the test ends."""

import atexit
import os
import re
import select
import signal
import subprocess
import time


class ServeProcess:
    def __init__(self, panelhost, arguments, timeout=120):
        self.process = subprocess.Popen(
            [panelhost, "serve", "--port", "0", *arguments],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, stdin=subprocess.DEVNULL,
            start_new_session=True)
        atexit.register(self.stop)
        self.url = self._read_address(timeout)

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
