"""The words a parameterised button's string may use, as the built module
reads them: each window and tooltip name the host's vocabulary knows is
tried on a button with `panelhost explain`, and only the names the module
maps to a window or tooltip are kept, with the number it maps them to; the
faces are those `explain` finds the module takes."""

import os
import re
import subprocess

from module_facts import Failure

VOCABULARY = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "host", "vocabulary")
NAME = re.compile(r'"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)"')


def vocabulary_names(file_name):
    """The upper-case names written in one of the host's vocabulary tables."""
    path = os.path.join(VOCABULARY, file_name)
    try:
        with open(path, encoding="utf-8") as stream:
            names = list(dict.fromkeys(NAME.findall(stream.read())))
    except OSError as error:
        raise Failure(f"{path}: {error.strerror}")
    if not names:
        raise Failure(f"{path}: holds no names")
    return names


def explain(panelhost, module, gauge, parameters):
    """What `panelhost explain` says, and whether it warned (status 1)."""
    command = [panelhost, "explain", module, gauge, parameters]
    result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode not in (0, 1):
        raise Failure(f"{' '.join(command)}: exit status {result.returncode}: "
                      f"{result.stderr.strip()}")
    return result.stdout, result.returncode == 1


def field(report, label):
    found = re.search(rf"^  {label} +(.*)$", report, re.MULTILINE)
    return found.group(1) if found else ""


def window_names(panelhost, module, gauge):
    """(name, window) for each name the module opens a window by."""
    names = []
    for name in vocabulary_names("window_idents.cpp"):
        report, warned = explain(panelhost, module, gauge, f"o{name}")
        opened = re.fullmatch(r"open window (\d+) .*", field(report, "click"))
        if opened and not warned:
            names.append((name, int(opened.group(1))))
    if not names:
        raise Failure(f"{module}: {gauge} opens a window by none of the names of "
                      f"{VOCABULARY}/window_idents.cpp")
    return sorted(names, key=lambda entry: entry[1])


def tooltip_names(panelhost, module, gauge):
    """(name, help id) for each name the module sets a tooltip by."""
    names = []
    for name in vocabulary_names("help_ids.cpp"):
        report, _ = explain(panelhost, module, gauge, f"h{name}")
        tooltip = re.match(r"(\d+) ", field(report, "tooltip"))
        if tooltip:
            names.append((name, int(tooltip.group(1))))
    if not names:
        raise Failure(f"{module}: {gauge} sets a tooltip by none of the names of "
                      f"{VOCABULARY}/help_ids.cpp")
    return sorted(names, key=lambda entry: entry[1])


def faces(panelhost, module, gauge):
    """The faces the module's b command takes, in explain's words
    ("100 to 300 in steps of 10"), from the warning on a face it refuses."""
    for refused in ("b1", "b-1", "b99999"):
        report, _ = explain(panelhost, module, gauge, refused)
        taken = re.search(r"the faces it takes: ([^)]*)\)", report)
        if taken:
            return taken.group(1)
    raise Failure(f"{module}: {gauge}: explain names no faces the module takes")


def first_tooltip_number(panelhost, module, gauge):
    """The lowest number the module's h command takes as a tooltip, from
    explain's warning on one below it."""
    report, _ = explain(panelhost, module, gauge, "h1")
    first = re.search(r"below (\d+), the first tooltip number", report)
    if not first:
        raise Failure(f"{module}: {gauge}: explain names no first tooltip number")
    return first.group(1)
