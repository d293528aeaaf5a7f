"""What the release packages say about each built module, read from the
module itself by panelhost (`panelhost inspect --json`): its gauges with
their kinds, nominal sizes and faces, and its version resource. Nothing
here is written down a second time."""

import json
import os
import re
import subprocess


class Failure(Exception):
    """A fact that cannot be had; the message names the file and why."""


def run_panelhost(panelhost, *arguments):
    """Runs panelhost and gives what it printed; a failure names the command."""
    command = [panelhost, *arguments]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        raise Failure(f"{' '.join(command)}: exit status {result.returncode}: "
                      f"{result.stderr.strip() or result.stdout.strip()}")
    return result.stdout


class Gauge:
    def __init__(self, record):
        self.name = record["name"]
        self.kind = record["kind"]
        self.layout = record["layout"]
        self.size = record["header"]["fields"]["nominal_size"]["value"]
        bitmap = record["elements"][0]["bitmap"] if record["elements"] else None
        self.face = bitmap["id"] if bitmap else None
        self.bitmap_size = (bitmap["width"], bitmap["height"]) if bitmap else None


def version_tuple(text):
    """'1.0.0.1' as (1, 0, 0, 1), which compares as versions do."""
    if not re.fullmatch(r"\d+(\.\d+){3}", text or ""):
        raise ValueError(f"'{text}' is no four-part version")
    return tuple(int(part) for part in text.split("."))


class Module:
    def __init__(self, path, panelhost):
        self.path = path
        self.file_name = os.path.basename(path)
        self.name = os.path.splitext(self.file_name)[0]
        document = json.loads(run_panelhost(panelhost, "inspect", "--json", path))
        version = document["version"]
        if "error" in version:
            raise Failure(f"{path}: no version resource: {version['error']}")
        try:
            self.version = version_tuple(version["file_version"])
        except ValueError as error:
            raise Failure(f"{path}: file version {error}")
        strings = next(iter(version["strings"].values()), {})
        self.description = strings.get("ProductName") or strings.get("FileDescription", "")
        self.company = strings.get("CompanyName", "")
        self.gauges = [Gauge(record) for record in document["gauges"]]
        if document["unreadable"] or not self.gauges:
            raise Failure(f"{path}: a gauge of the module cannot be read")


def version_text(version):
    return ".".join(str(part) for part in version)


def serve_default_port(panelhost):
    """The port `panelhost serve` listens on when none is given, as its
    --help states it."""
    found = re.search(r"--port [^\n=]*=(\d+)", run_panelhost(panelhost, "serve", "--help"))
    if not found:
        raise Failure(f"{panelhost} serve --help: names no default port")
    return int(found.group(1))
