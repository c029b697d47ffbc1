#!/usr/bin/env python3
"""Where a Wine process's memory goes, mapping by mapping: reads two
/proc/PID/smaps files (the program's and the minimal program's, taken at
rest) and prints, for one field (Anonymous by default; Rss, Private_Dirty,
…), each mapping group's KiB in both and the difference, largest first.

A group is a mapped file's name (a Linux library, a font, Wine's theme); a
Windows image's own sections count under its name, with "(sections)": Wine
maps an image's first page from its file and, for files whose sections are
not page-aligned in the file (MinGW's 512-byte file alignment), copies each
section into anonymous memory right after it (a mapping of a megabyte or
more that follows is no section: the process's heap). Other anonymous
mappings are
"[anon]" (heaps, thread stacks, Wine's own), "[anon 1 MiB+]" for those of a
megabyte or more (thread stacks and their reserves), and the kernel's names
([heap], [stack]).
  bench/smaps_by_mapping.py PROGRAM.smaps MINIMAL.smaps [FIELD]"""
import collections
import re
import sys

HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")


def mappings(path):
    found = []
    with open(path, encoding="utf-8", errors="replace") as smaps:
        for line in smaps:
            header = HEADER.match(line)
            if header:
                found.append({"start": int(header.group(1), 16), "end": int(header.group(2), 16),
                              "path": header.group(4).strip()})
                continue
            key, _, value = line.partition(":")
            if found and value.strip().endswith("kB"):
                found[-1][key] = int(value.split()[0])
    return found


def groups(path, field):
    total = collections.Counter()
    image, image_end = None, None
    for m in mappings(path):
        name = m["path"]
        if name:
            base = name.rsplit("/", 1)[-1]
            image, image_end = (base, m["end"]) if base.lower().endswith((".exe", ".dll")) else (None, None)
        elif image and m["start"] == image_end and m["end"] - m["start"] < 1 << 20:
            base, image_end = image + " (sections)", m["end"]
        else:
            image = None
            base = "[anon 1 MiB+]" if m["end"] - m["start"] >= 1 << 20 else "[anon]"
        total[base] += m.get(field, 0)
    return total


def main():
    field = sys.argv[3] if len(sys.argv) > 3 else "Anonymous"
    program, minimal = groups(sys.argv[1], field), groups(sys.argv[2], field)
    print(f"{'mapping':44s} {'program':>8s} {'minimal':>8s} {'diff':>7s}   ({field}, KiB)")
    for name in sorted(set(program) | set(minimal), key=lambda n: -(program[n] - minimal[n])):
        if program[name] != minimal[name]:
            print(f"{name[:44]:44s} {program[name]:8d} {minimal[name]:8d} {program[name] - minimal[name]:+7d}")
    p, m = sum(program.values()), sum(minimal.values())
    print(f"{'total':44s} {p:8d} {m:8d} {p - m:+7d}")


if __name__ == "__main__":
    main()
