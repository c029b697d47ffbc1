#!/usr/bin/env python3
"""Every relative link and anchor in the project's Markdown files resolves.

usage: markdown_links.py SOURCE_DIR [FILE.md ...]

Without files, checks every Markdown file git tracks under SOURCE_DIR (or,
outside a git checkout, every one found there). A link's path must name a
file or folder of the tree; its anchor must be one that GitHub makes for a
heading of the file it points at: the heading's text in lower case, its
punctuation dropped, its blanks made hyphens, letters and digits of any
script kept ("欢迎" stays "欢迎"), and a second heading of the same anchor
given "-1", a third "-2". Links with a scheme (https:, mailto:) are not
followed. Prints each broken link with its file and line and exits 1.
"""

import os
import re
import subprocess
import sys
import unicodedata
import urllib.parse

FENCE = re.compile(r"^ {0,3}(`{3,}|~{3,})")
ATX_HEADING = re.compile(r"^ {0,3}(#{1,6})(?:[ \t]+(.*?))?(?:[ \t]+#+)?[ \t]*$")
CODE_SPAN = re.compile(r"(`+)(.+?)\1")
# [text](target "title") and ![alt](target); the text may hold one level of
# brackets, as an image inside a link does.
INLINE_LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE_DEFINITION = re.compile(r"^ {0,3}\[[^\]]+\]:\s*<?(\S+?)>?(?:\s+.*)?$")
HTML_TAG = re.compile(r"<[^>]+>")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def markdown_files(root):
    try:
        listed = subprocess.run(
            ["git", "-C", root, "ls-files", "-z", "--", "*.md"],
            check=True,
            capture_output=True,
        ).stdout.decode("utf-8")
        return sorted({path for path in listed.split("\0") if path})
    except (OSError, subprocess.CalledProcessError):
        found = []
        for folder, subfolders, files in os.walk(root):
            subfolders[:] = [s for s in subfolders if s not in (".git", "build")]
            found += [os.path.relpath(os.path.join(folder, f), root) for f in files if f.endswith(".md")]
        return sorted(found)


def prose_lines(text):
    """(line number, line) for each line outside fenced code blocks."""
    fence = None
    for number, line in enumerate(text.split("\n"), 1):
        opened = FENCE.match(line)
        if fence:
            if opened and opened.group(1)[0] == fence[0] and len(opened.group(1)) >= len(fence):
                fence = None
            continue
        if opened:
            fence = opened.group(1)
            continue
        yield number, line


def heading_text(raw):
    """The text GitHub shows for a heading's source: links and images by their
    text, code spans by their content, tags and emphasis marks gone."""
    text = CODE_SPAN.sub(lambda m: m.group(2).strip(), raw)
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = HTML_TAG.sub("", text)
    return text.replace("*", "")


def slug(text):
    kept = []
    for char in text.strip().lower():
        category = unicodedata.category(char)
        if char == " ":
            kept.append("-")
        elif char == "-" or category[0] in "LMN" or category == "Pc":
            kept.append(char)
    return "".join(kept)


def anchors(text):
    seen = {}
    result = set()
    for _, line in prose_lines(text):
        heading = ATX_HEADING.match(line)
        if not heading or heading.group(2) is None:
            continue
        base = slug(heading_text(heading.group(2)))
        count = seen.get(base, 0)
        seen[base] = count + 1
        result.add(base if count == 0 else f"{base}-{count}")
    return result


def links(text):
    """(line number, target) for each link outside code."""
    for number, line in prose_lines(text):
        definition = REFERENCE_DEFINITION.match(line)
        if definition:
            yield number, definition.group(1)
            continue
        outside_code = CODE_SPAN.sub("", line)
        for link in INLINE_LINK.finditer(outside_code):
            yield number, link.group(1)


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def check(root, relative_paths):
    problems = []
    anchor_cache = {}

    def anchors_of(path):
        if path not in anchor_cache:
            anchor_cache[path] = anchors(read(path))
        return anchor_cache[path]

    for relative in relative_paths:
        source = os.path.join(root, relative)
        for number, target in links(read(source)):
            if not target or SCHEME.match(target):
                continue
            path_part, _, anchor = target.partition("#")
            path_part = urllib.parse.unquote(path_part)
            anchor = urllib.parse.unquote(anchor)
            if path_part.startswith("/"):
                destination = os.path.join(root, path_part.lstrip("/"))
            elif path_part:
                destination = os.path.join(os.path.dirname(source), path_part)
            else:
                destination = source
            destination = os.path.normpath(destination)
            where = f"{relative}:{number}: {target}"
            if os.path.relpath(destination, root).startswith(".."):
                problems.append(f"{where}: leads out of the project")
            elif not os.path.exists(destination):
                problems.append(f"{where}: no such file")
            elif anchor and destination.endswith(".md") and anchor not in anchors_of(destination):
                problems.append(f"{where}: no heading makes the anchor #{anchor}")
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().split("\n\n")[1], file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    files = sys.argv[2:] or markdown_files(root)
    problems = check(root, files)
    for problem in problems:
        print(problem)
    print(f"{len(files)} Markdown files, {'all links resolve' if not problems else f'{len(problems)} broken links'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
