"""The README's passages that the packages' readmes are made of, as the
plain text a designer reads in Notepad: the text between
`<!-- readme: NAME -->` and `<!-- /readme -->` in README.md, its Markdown
(the little the passages use: headings, paragraphs, lists, code blocks,
`code`, **strong**, [links](...)) turned into text wrapped at 72
columns. The README is the one text; the readmes are made from it."""

import re
import textwrap

from module_facts import Failure

WIDTH = 72
INLINE = [
    (re.compile(r"\[([^\]]+)\]\([^)]*\)"), r"\1"),  # a link: its words
    (re.compile(r"\*\*([^*]+)\*\*"), r"\1"),
    (re.compile(r"`([^`]+)`"), r"\1"),
]
LIST_ITEM = re.compile(r"^( *)(- |\d+\. )(.*)$")
FENCE = re.compile(r"^( *)```")


def passage(readme_path, name):
    """The Markdown between the passage's marks, or a Failure that says
    which is missing."""
    with open(readme_path, encoding="utf-8") as stream:
        text = stream.read()
    begin = f"<!-- readme: {name} -->"
    found = re.search(re.escape(begin) + r"\n(.*?)\n<!-- /readme -->", text, re.DOTALL)
    if not found:
        raise Failure(f"{readme_path}: no passage {begin} ... <!-- /readme -->")
    markdown = found.group(1)
    for number, line in enumerate(markdown.splitlines(), 1):
        if not line.isascii():
            raise Failure(f"{readme_path}: passage {name}, line {number}: not ASCII, which a "
                          f"readme in any Windows code page shows as written: {line.strip()}")
    return markdown


def inline(text):
    for pattern, replacement in INLINE:
        text = pattern.sub(replacement, text)
    return text


def wrapped(words, first, rest):
    return textwrap.fill(inline(" ".join(words)), WIDTH, initial_indent=first,
                         subsequent_indent=rest, break_long_words=False,
                         break_on_hyphens=False)


def as_text(markdown):
    """The passage as text: blocks apart by one blank line."""
    blocks = []
    lines = markdown.splitlines()
    i = 0
    while i < len(lines):
        line = lines[i]
        if not line.strip():
            i += 1
            continue
        if line.startswith("#"):
            title = inline(line.lstrip("#").strip())
            blocks.append(f"{title.upper()}\n{'-' * len(title)}")
            i += 1
            continue
        fence = FENCE.match(line)
        if fence:
            indent = len(fence.group(1))
            code = []
            i += 1
            while i < len(lines) and not FENCE.match(lines[i]):
                code.append(" " * (indent + 4) + lines[i][indent:])
                i += 1
            blocks.append("\n".join(code))
            i += 1
            continue
        item = LIST_ITEM.match(line)
        if item:
            indent, marker = len(item.group(1)), item.group(2)
            words = [item.group(3)]
            i += 1
            while (i < len(lines) and lines[i].strip() and not LIST_ITEM.match(lines[i])
                   and not FENCE.match(lines[i])):
                words.append(lines[i].strip())
                i += 1
            blocks.append(wrapped(words, " " * indent + marker, " " * (indent + len(marker))))
            continue
        indent = len(line) - len(line.lstrip())
        words = []
        while (i < len(lines) and lines[i].strip() and not LIST_ITEM.match(lines[i])
               and not FENCE.match(lines[i]) and not lines[i].startswith("#")):
            words.append(lines[i].strip())
            i += 1
        blocks.append(wrapped(words, " " * indent, " " * indent))
    return "\n\n".join(blocks)


def readme_passage(readme_path, name):
    return as_text(passage(readme_path, name))
