#!/usr/bin/env python3
"""Every file the setup program carries, and the setup program itself, read
from its PE headers and sections as Windows' loader reads them: built for
this form; address space layout randomisation (DYNAMIC_BASE) with the
relocations that make it work (a .reloc section and its directory, and no
"relocations stripped" flag); DEP (NX_COMPAT); high-entropy addresses in the
64-bit form; no section both writable and executable; the stack-protector
and fortified-call runtime (libssp) linked in; static imports of Windows'
known DLLs only, which Windows never takes from the program's folder (every
other library the program loads itself, from the system folder, when it
needs it); and, in each executable, a manifest that asks for the invoker's
own rights (asInvoker). Needs no Wine.
Environment (set by CTest): INSTALLER, INSTALLER_FILES (name and path of
each carried file, a line each), PACKAGE_BITS.

The setup program is made from Debian's NSIS stubs, which are built without
relocations while makensis sets the ASLR flag: that one fault is expected of
it (docs/administrators.md says so), and everything else is checked."""
import os
import re
import struct
import sys

DYNAMIC_BASE, NX_COMPAT, HIGH_ENTROPY_VA = 0x0040, 0x0100, 0x0020
RELOCS_STRIPPED = 0x0001
SCN_EXECUTE, SCN_WRITE = 0x20000000, 0x80000000
RT_MANIFEST = 24
# What libssp's failure handlers print: present only when it is linked in.
SSP_MESSAGES = (b"*** stack smashing detected ***", b"*** buffer overflow detected ***")
# What the program's files may import: known DLLs that every GUI process
# loads at start anyway. The setup program (NSIS's stub) adds two more known
# DLLs, and comctl32, which its manifest takes side by side from Windows'
# own store, not from the folder.
OWN_IMPORTS = {"kernel32.dll", "user32.dll", "gdi32.dll", "advapi32.dll", "msvcrt.dll"}
SETUP_IMPORTS = OWN_IMPORTS | {"ole32.dll", "shell32.dll", "comctl32.dll"}
# Faults known of a file, by name, each with the reason.
KNOWN = {"setup": {"relocations": "Debian's NSIS stubs carry no relocations"}}


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        data = self.data
        if data[:2] != b"MZ":
            raise ValueError("no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        _, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from("<HHIIIHH", data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        if magic not in (0x10B, 0x20B):
            raise ValueError(f"unknown optional header magic {magic:#x}")
        self.bits = 64 if magic == 0x20B else 32
        self.dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
        directories = optional + (112 if self.bits == 64 else 96)
        count = struct.unpack_from("<I", data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", data, directories + 8 * i) for i in range(count)]
        self.sections = []
        table = optional + optional_size
        for i in range(sections):
            fields = struct.unpack_from("<8sIIIIIIHHI", data, table + 40 * i)
            self.sections.append({"name": fields[0].rstrip(b"\0").decode("latin-1"), "vsize": fields[1],
                                  "rva": fields[2], "rawsize": fields[3], "raw": fields[4], "flags": fields[9]})

    def directory(self, index):
        return self.directories[index] if index < len(self.directories) else (0, 0)

    def offset(self, rva):
        for s in self.sections:
            if s["rva"] <= rva < s["rva"] + max(s["vsize"], s["rawsize"]):
                return rva - s["rva"] + s["raw"]
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def imports(self):
        """The names of the DLLs the file imports, in lower case."""
        rva, size = self.directory(1)
        names = []
        if not size:
            return names
        entry = self.offset(rva)
        while True:
            name_rva = struct.unpack_from("<I", self.data, entry + 12)[0]
            if not name_rva:
                return names
            start = self.offset(name_rva)
            names.append(self.data[start:self.data.index(b"\0", start)].decode("latin-1").lower())
            entry += 20

    def resources(self, wanted_type):
        """The data of every resource of type `wanted_type`."""
        rva, size = self.directory(2)
        if not size:
            return []
        base = self.offset(rva)
        found = []

        def walk(table, depth, in_type):
            named, numbered = struct.unpack_from("<HH", self.data, table + 12)
            for i in range(named + numbered):
                name, target = struct.unpack_from("<II", self.data, table + 16 + 8 * i)
                if depth == 0 and (name & 0x80000000 or name != wanted_type):
                    continue
                if target & 0x80000000:
                    walk(base + (target & 0x7FFFFFFF), depth + 1, in_type or depth == 0)
                elif in_type:
                    data_rva, data_size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(data_rva)
                    found.append(self.data[start:start + data_size])

        walk(base, 0, False)
        return found


def faults(name, path, bits):
    pe = PeFile(path)
    found = {}
    if pe.bits != bits:
        found["form"] = f"a {pe.bits}-bit file in the {bits}-bit form"
    if not pe.dll_characteristics & DYNAMIC_BASE:
        found["aslr"] = "no DYNAMIC_BASE flag"
    reloc_size = pe.directory(5)[1]
    if pe.characteristics & RELOCS_STRIPPED or not reloc_size or not any(s["name"] == ".reloc" for s in pe.sections):
        found["relocations"] = (f"relocations: flag 'stripped' {'set' if pe.characteristics & RELOCS_STRIPPED else 'clear'}"
                                f", directory of {reloc_size} bytes")
    if not pe.dll_characteristics & NX_COMPAT:
        found["dep"] = "no NX_COMPAT flag"
    if bits == 64 and not pe.dll_characteristics & HIGH_ENTROPY_VA:
        found["high-entropy"] = "no HIGH_ENTROPY_VA flag"
    for s in pe.sections:
        if s["flags"] & SCN_EXECUTE and s["flags"] & SCN_WRITE:
            found[f"wx {s['name']}"] = f"section {s['name']} is both writable and executable"
    allowed = SETUP_IMPORTS if name == "setup" else OWN_IMPORTS
    unsafe = [dll for dll in pe.imports() if dll not in allowed]
    if unsafe:
        found["imports"] = "imports libraries other than the known DLLs loaded at start anyway: " + ", ".join(unsafe)
    if name != "setup":
        missing = [m.decode() for m in SSP_MESSAGES if m not in pe.data]
        if missing:
            found["ssp"] = "libssp is not linked in (no " + ", ".join(missing) + ")"
    if name.lower().endswith(".exe") or name == "setup":
        manifests = pe.resources(RT_MANIFEST)
        levels = [m.group(1) for text in manifests
                  for m in re.finditer(rb"requestedExecutionLevel\s+level\s*=\s*[\"']([^\"']*)[\"']", text)]
        if levels != [b"asInvoker"]:
            found["manifest"] = (f"manifest's execution levels {[x.decode() for x in levels]}, not ['asInvoker']"
                                 if manifests else "no manifest")
    return pe, found


def main():
    bits = int(os.environ["PACKAGE_BITS"])
    files = [("setup", os.environ["INSTALLER"])]
    with open(os.environ["INSTALLER_FILES"], encoding="utf-8") as listing:
        for line in listing:
            name, _, path = line.rstrip("\n").partition("\t")
            if name.lower().endswith((".exe", ".dll")):
                files.append((name, path))
    if len(files) < 5:
        print(f"FAIL: only {len(files)} files to check: {files}")
        return 1
    failed = False
    for name, path in files:
        pe, found = faults(name, path, bits)
        known = KNOWN.get(name, {})
        unexpected = {k: v for k, v in found.items() if k not in known}
        flags = " ".join(flag for bit, flag in ((DYNAMIC_BASE, "ASLR"), (HIGH_ENTROPY_VA, "high-entropy"),
                                                (NX_COMPAT, "DEP")) if pe.dll_characteristics & bit)
        print(f"-- {name}: {os.path.getsize(path)} bytes, {flags}, relocations {pe.directory(5)[1]} bytes,"
              f" imports {' '.join(pe.imports())}")
        for key in found:
            if key in known:
                print(f"   known: {found[key]} ({known[key]})")
        for key, text in unexpected.items():
            print(f"FAIL: {name}: {text}")
            failed = True
    if failed:
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
