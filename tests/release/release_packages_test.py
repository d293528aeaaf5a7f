"""The release packages, as a designer gets them.

Written twice from the same dist/ they are the same bytes. Each unzipped
alone into an empty folder: its readme names no file the zip lacks (no
pointer to the repository's documents, no build script), and every
panel.cfg line of the gauge pack's readme, pasted into the readme's own
window example (each window's background put in place, as the designer
puts one), reads with no finding, with the unzipped gauges as --gauges. Unzipped together into an empty folder they hold the modules as
built, clobber nothing of each other, and the panelhost.exe in them lists
the pack's Sarvek_Instr.gau under Wine as the Linux build lists it, and
says the packages' version.

release_packages_test.py MAKE_PACKAGES DIST PANELHOST
"""

import filecmp
import glob
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

# Files the readmes name that are the designer's own, not the package's.
DESIGNERS_FILES = {"panel.cfg"}
FILE_NAME = re.compile(r"^[\w.-]+(?:[\\/][\w.-]+)*\.(?:txt|md|png|gau|dll|exe|cab|xml|bmp|cfg|"
                       r"zip|html|js|css|json|sh|py|rc)$", re.IGNORECASE)
TOKEN_ENDS = re.compile(r"[\s,()\"'!=;]+")
GAUGE_LINE = re.compile(r"^\s+(gauge\d\d=.*)$")
GAUGE_LINES_GO_HERE = "// the gauge lines go here"


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def make(make_packages, dist, panelhost, out):
    subprocess.run(["/usr/bin/python3", make_packages, "--dist", dist, "--panelhost", panelhost,
                    "--out", out], check=True, stdout=subprocess.DEVNULL)
    return sorted(os.path.basename(path) for path in glob.glob(os.path.join(out, "*.zip")))


def run(program, arguments, folder):
    """What a program printed, run in `folder`; under Wine, a run that
    Wine itself failed is run again."""
    command = [*program, *arguments]
    result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if program[0] == "wine" and (result.returncode < 0 or "wine client error:" in result.stderr):
        # A signal is Wine's, not the program's (whose faults end it with an
        # exit status); on a loaded machine it has ended a process as it exits,
        # and a Wine client has lost its server.
        result = subprocess.run(command, cwd=folder, capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(command)}: exit status {result.returncode}: "
             f"{result.stderr}{result.stdout}")
    return result.stdout.replace("\r\n", "\n")


def readme_of(folder):
    readmes = glob.glob(os.path.join(folder, "*_readme.txt"))
    if len(readmes) != 1:
        fail(f"{folder}: {len(readmes)} readmes, not one")
    with open(readmes[0], encoding="ascii") as stream:
        return os.path.basename(readmes[0]), stream.read().replace("\r\n", "\n")


def names_no_file_it_lacks(package, folder, members):
    """Every file name in the readme is a member of the zip, or the
    designer's own (panel.cfg, a path on a drive of theirs)."""
    readme_name, text = readme_of(folder)
    files = {m.lower() for m in members} | {os.path.basename(m).lower() for m in members}
    folders = {m.split("/")[0].lower() for m in members if "/" in m}
    for line_number, line in enumerate(text.splitlines(), 1):
        # A window's background, in the window example, is the designer's own.
        if line.strip().startswith("file="):
            continue
        for token in TOKEN_ENDS.split(line):
            token = token.rstrip(".:;")
            # A path on the designer's own drive, one cut short ("...\panel\"),
            # an address.
            if (not token or re.match(r"^[A-Za-z]:[\\/]", token) or token.startswith("...")
                    or "://" in token):
                continue
            if token.endswith(("\\", "/")) and re.search(r"\w", token):
                if token.rstrip("\\/").lower() not in folders:
                    fail(f"{package}: {readme_name}:{line_number}: names the folder {token}, "
                         f"which the zip lacks:\n{line}")
            elif FILE_NAME.match(token) and token.lower() not in DESIGNERS_FILES and \
                    token.replace("\\", "/").lower() not in files:
                fail(f"{package}: {readme_name}:{line_number}: names {token}, which the zip "
                     f"lacks:\n{line}")
    return text


def pasted_panel(text, folder):
    """The readme's window example with its gauge lines where its comment
    says they go, as panel.cfg in a panel folder of its own."""
    lines = [found.group(1) for found in map(GAUGE_LINE.match, text.splitlines()) if found]
    example = re.search(r"^    \[Window Titles\]\n(?:    .*\n|\n)*?(?=\n\S|\Z)", text, re.MULTILINE)
    if not lines or not example or GAUGE_LINES_GO_HERE not in example.group(0):
        fail(f"the gauge pack's readme has no gauge lines, or no window example with "
             f"'{GAUGE_LINES_GO_HERE}'")
    cfg = "\n".join(line[4:] for line in example.group(0).rstrip("\n").splitlines())
    cfg = cfg.replace(GAUGE_LINES_GO_HERE, "\n".join(lines))
    panel = os.path.join(folder, "panel")
    os.makedirs(panel)
    with open(os.path.join(panel, "panel.cfg"), "w", newline="\r\n") as stream:
        stream.write(cfg + "\n")
    # Each window's background, as the designer puts one in place: a
    # bitmap of the window's size_mm in pixels.
    for section in cfg.split("\n\n"):
        background = re.search(r"^file=(\S+)$", section, re.MULTILINE)
        size = re.search(r"^size_mm=(\d+),(\d+)$", section, re.MULTILINE)
        if background and size:
            write_bitmap(os.path.join(panel, background.group(1)), int(size.group(1)),
                         int(size.group(2)))
    return panel, len(lines)


def write_bitmap(path, width, height):
    """A grey 24-bit Windows bitmap, bottom-up, rows padded to 4 bytes."""
    row = bytes([96, 96, 96]) * width + bytes(-3 * width % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as stream:
        stream.write(header + info + pixels)


def each_alone(work, packages, panelhost):
    for name in packages:
        folder = os.path.join(work, "alone", name)
        os.makedirs(folder)
        with zipfile.ZipFile(os.path.join(work, "first", name)) as archive:
            members = archive.namelist()
            archive.extractall(folder)
        text = names_no_file_it_lacks(name, folder, members)
        print(f"{name}: its readme names no file the zip lacks")
        if any(member.endswith(".gau") for member in members):
            panel, count = pasted_panel(text, os.path.join(work, "pasted"))
            report = run([panelhost], ["panel", panel, "--gauges", folder], work)
            if not report.endswith("\n0 findings\n"):
                fail(f"the readme's {count} gauge lines in its window example:\n{report}")
            print(f"{name}: the readme's {count} gauge lines in its window example read with "
                  "no finding")


def main(make_packages, dist, panelhost):
    with tempfile.TemporaryDirectory() as work:
        first = make(make_packages, dist, panelhost, os.path.join(work, "first"))
        second = make(make_packages, dist, panelhost, os.path.join(work, "second"))
        if len(first) != 2 or first != second:
            fail(f"two runs wrote {first} and {second}, not the same two archives")
        for name in first:
            if not filecmp.cmp(os.path.join(work, "first", name),
                               os.path.join(work, "second", name), shallow=False):
                fail(f"{name}: two runs from the same dist/ wrote different bytes")
        print(f"reproducible: {', '.join(first)}")

        each_alone(work, first, panelhost)

        unzipped = os.path.join(work, "unzipped")
        seen = {}
        for name in first:
            with zipfile.ZipFile(os.path.join(work, "first", name)) as archive:
                for member in archive.namelist():
                    if member in seen:
                        fail(f"{member} is in both {seen[member]} and {name}: "
                             "unzipped into one folder, one overwrites the other")
                    seen[member] = name
                archive.extractall(unzipped)
        for module in sorted(glob.glob(os.path.join(dist, "*.gau"))):
            packed = os.path.join(unzipped, os.path.basename(module))
            if not os.path.isfile(packed) or not filecmp.cmp(module, packed, shallow=False):
                fail(f"{os.path.basename(module)}: not in the gauge pack as built in {dist}")

        # The page's libraries travel with their licences: every package the
        # lock file pins is named in the licences file.
        web = os.path.join(unzipped, "panelhost-web")
        for library in ("moveable.js", "selecto.js", "editor.js", "web-libraries-licences.txt"):
            if not os.path.isfile(os.path.join(web, library)):
                fail(f"panelhost-web/{library}: not in the panelhost package")
        with open(os.path.join(web, "web-libraries-licences.txt"), encoding="utf-8") as f:
            licences = f.read()
        lock_file = os.path.join(os.path.dirname(make_packages), "..", "..", "panelhost",
                                 "web_packages", "package-lock.json")
        with open(lock_file, encoding="utf-8") as f:
            pinned = [(path.split("node_modules/")[-1], entry["version"])
                      for path, entry in json.load(f)["packages"].items() if path]
        for package, version in pinned:
            if f"==== {package} {version} (" not in licences:
                fail(f"web-libraries-licences.txt: no licence of {package} {version}")
        print(f"the page's libraries are packed with the licences of the {len(pinned)} packages pinned")

        listing = ["list", "Sarvek_Instr.gau"]
        windows = run(["wine", "panelhost.exe"], listing, unzipped)
        linux = run([panelhost], listing, unzipped)
        if not windows.startswith("Sarvek_Instr.gau: 24 gauges, version "):
            fail(f"panelhost.exe from the package lists:\n{windows}")
        if windows != linux:
            fail(f"panelhost.exe from the package lists:\n{windows}\nthe Linux build:\n{linux}")
        print("panelhost.exe from the package lists the 24 gauges as the Linux build does")

        version = re.search(r"-(\d+(?:\.\d+){3})\.zip$", first[0]).group(1)
        for program in (["wine", "panelhost.exe"], [panelhost]):
            said = run(program, ["--version"], unzipped)
            if said != f"panelhost {version}\n":
                fail(f"{' '.join(program)} --version: {said!r}, not the packages' {version}")
        print(f"both builds of panelhost say the packages' version, {version}")


if __name__ == "__main__":
    main(*sys.argv[1:])
