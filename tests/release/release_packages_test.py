"""The release packages, as a designer gets them: written twice from the
same dist/ they are the same bytes; unzipped together into an empty folder
they hold the modules as built, clobber nothing of each other, and the
panelhost.exe in them lists the pack's Sarvek_Instr.gau under Wine as the
Linux build lists it.

release_packages_test.py MAKE_PACKAGES DIST PANELHOST
"""

import filecmp
import glob
import json
import os
import subprocess
import sys
import tempfile
import zipfile


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def make(make_packages, dist, panelhost, out):
    subprocess.run(["/usr/bin/python3", make_packages, "--dist", dist, "--panelhost", panelhost,
                    "--out", out], check=True, stdout=subprocess.DEVNULL)
    return sorted(os.path.basename(path) for path in glob.glob(os.path.join(out, "*.zip")))


def listing(program, folder):
    result = subprocess.run([*program, "list", "Sarvek_Instr.gau"], cwd=folder,
                            capture_output=True, text=True)
    if program[0] == "wine" and (result.returncode < 0 or "wine client error:" in result.stderr):
        # A signal is Wine's, not the program's (whose faults end it with an
        # exit status); on a loaded machine it has ended a process as it exits,
        # and a Wine client has lost its server.
        result = subprocess.run([*program, "list", "Sarvek_Instr.gau"], cwd=folder,
                                capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{' '.join(program)} list Sarvek_Instr.gau: exit status {result.returncode}: "
             f"{result.stderr}{result.stdout}")
    return result.stdout.replace("\r\n", "\n")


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

        windows = listing(["wine", "panelhost.exe"], unzipped)
        linux = listing([panelhost], unzipped)
        if not windows.startswith("Sarvek_Instr.gau: 24 gauges\n"):
            fail(f"panelhost.exe from the package lists:\n{windows}")
        if windows != linux:
            fail(f"panelhost.exe from the package lists:\n{windows}\nthe Linux build:\n{linux}")
        print(f"panelhost.exe from the package lists the 24 gauges as the Linux build does")


if __name__ == "__main__":
    main(*sys.argv[1:])
