"""Zip archives whose bytes depend on their members alone.

An archive written twice from the same members is the same file: every entry
carries one given time stamp (not the file's), fixed permissions and no
extra fields, entries stand in the order given, and deflate runs at one
fixed level.
"""

import zipfile

ZIP_EPOCH = (1980, 1, 1, 0, 0, 0)  # the earliest time a zip entry can hold


class Member:
    """One file of an archive: its path inside it (forward slashes) and bytes."""

    def __init__(self, name, data, executable=False):
        if name.startswith("/") or "\\" in name or ".." in name.split("/"):
            raise ValueError(f"{name}: not a plain relative path inside an archive")
        self.name = name
        self.data = data
        self.executable = executable


def write_zip(path, members, date_time):
    """Writes members, in the order given, into the zip file at path."""
    names = [member.name for member in members]
    duplicates = sorted({name for name in names if names.count(name) > 1})
    if duplicates:
        raise ValueError(f"{path}: more than one member named {', '.join(duplicates)}")
    with open(path, "wb") as stream:
        with zipfile.ZipFile(stream, "w") as archive:
            for member in members:
                info = zipfile.ZipInfo(member.name, date_time=date_time)
                info.compress_type = zipfile.ZIP_DEFLATED
                info.create_system = 3  # Unix, so that the permission bits below are read
                mode = 0o755 if member.executable else 0o644
                info.external_attr = (0o100000 | mode) << 16
                archive.writestr(info, member.data, compresslevel=6)
