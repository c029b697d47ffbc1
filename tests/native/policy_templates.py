#!/usr/bin/env python3
"""Checks the administrative templates against the program.

Usage: policy_templates.py SETTINGS_TABLE POLICY_FOLDER

SETTINGS_TABLE prints the policy values the program reads (SettingsTable.cpp).
POLICY_FOLDER holds IdleZarep.admx and en-US/ and zh-CN/IdleZarep.adml.
Every file must be well-formed XML; every policy must write under the
program's key, for the machine and the user, only values the program reads,
of the type it reads and over the range it takes; every value it reads must
have a policy; every string and presentation the ADMX names must exist in
each ADML, with a control for each element and none for another.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

NS = "{http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions}"
KEY = "Software\\Policies\\IdleZarep"
LANGUAGES = ("en-US", "zh-CN")
# The controls of an ADML presentation that stand for an element.
CONTROLS = {"decimalTextBox", "textBox", "dropdownList", "checkBox", "comboBox", "listBox", "multiTextBox",
            "longDecimalTextBox"}

problems = []


def problem(text):
    problems.append(text)


def program_values(table):
    """name -> ("REG_DWORD", lowest, highest), ("REG_SZ", [choices]) or ("REG_MULTI_SZ", [])."""
    values = {}
    out = subprocess.run([table], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        words = line.split()
        if words[1] == "REG_DWORD":
            values[words[0]] = ("REG_DWORD", int(words[2]), int(words[3]))
        elif words[1] == "REG_MULTI_SZ":
            values[words[0]] = ("REG_MULTI_SZ", [])
        else:
            values[words[0]] = ("REG_SZ", words[2:])
    if not values:
        problem("the program names no policy value")
    return values


def parse(path):
    try:
        return ET.parse(path).getroot()
    except (OSError, ET.ParseError) as error:
        problem(f"{path}: {error}")
        return None


def check_writes(policy, values, seen):
    """The values a policy writes: each one the program reads, alike."""
    name = policy.get("name")
    if policy.get("key") != KEY:
        problem(f"policy {name}: key {policy.get('key')!r}, not {KEY!r}")
    if policy.get("class") != "Both":
        problem(f"policy {name}: class {policy.get('class')!r}, not 'Both'")

    def expect(value_name, kind, detail):
        seen.add(value_name)
        want = values.get(value_name)
        if want is None:
            problem(f"policy {name}: writes {value_name}, which the program does not read")
        elif want[0] != kind:
            problem(f"policy {name}: writes {value_name} as {kind}; the program reads {want[0]}")
        elif kind == "REG_DWORD" and (detail[0], detail[1]) != (want[1], want[2]):
            problem(f"policy {name}: {value_name} ranges {detail[0]} to {detail[1]}; "
                    f"the program takes {want[1]} to {want[2]}")
        elif kind == "REG_SZ" and sorted(detail) != sorted(want[1]):
            problem(f"policy {name}: {value_name} takes {detail or 'any text'}; "
                    f"the program takes {want[1] or 'any text'}")

    # A value of the policy itself: its enabled and disabled values.
    numbers = [int(d.get("value")) for part in ("enabledValue", "disabledValue")
               for d in policy.findall(f"{NS}{part}/{NS}decimal")]
    if policy.findall(f"{NS}enabledValue/{NS}string") or policy.findall(f"{NS}disabledValue/{NS}string"):
        problem(f"policy {name}: an enabled or disabled text value")
    if policy.get("valueName"):
        if not numbers:
            problem(f"policy {name}: {policy.get('valueName')} without enabled and disabled numbers")
        else:
            expect(policy.get("valueName"), "REG_DWORD", (min(numbers), max(numbers)))
    for element in policy.findall(f"{NS}elements/*"):
        kind = element.tag.replace(NS, "")
        value_name = element.get("valueName")
        if element.get("key", KEY) != KEY:
            problem(f"policy {name}: element {element.get('id')} writes under {element.get('key')}")
        if kind == "decimal":
            if element.get("storeAsText") == "true":
                problem(f"policy {name}: {value_name} stored as text")
            expect(value_name, "REG_DWORD", (int(element.get("minValue", "0")), int(element.get("maxValue", "9999"))))
        elif kind == "text":
            expect(value_name, "REG_EXPAND_SZ" if element.get("expandable") == "true" else "REG_SZ", [])
        elif kind == "multiText":
            expect(value_name, "REG_MULTI_SZ", [])
        elif kind == "enum":
            texts = [s.text for s in element.findall(f"{NS}item/{NS}value/{NS}string")]
            if element.findall(f"{NS}item/{NS}value/{NS}decimal") or not texts:
                problem(f"policy {name}: {value_name} has items that are not text")
            expect(value_name, "REG_SZ", texts)
        else:
            problem(f"policy {name}: a {kind} element ({value_name}), which the program does not read")
    return [e.get("id") for e in policy.findall(f"{NS}elements/*")]


def main():
    table, folder = sys.argv[1], sys.argv[2]
    values = program_values(table)
    admx = parse(f"{folder}/IdleZarep.admx")
    if admx is None:
        return report()
    policies = admx.findall(f"{NS}policies/{NS}policy")
    seen = set()
    elements = {p.get("presentation"): check_writes(p, values, seen) for p in policies}
    for value_name in sorted(set(values) - seen):
        problem(f"no policy writes {value_name}, which the program reads")

    categories = {c.get("name") for c in admx.findall(f"{NS}categories/{NS}category")}
    supported = {d.get("name") for d in admx.findall(f"{NS}supportedOn/{NS}definitions/{NS}definition")}
    for policy in policies:
        for ref in policy.findall(f"{NS}parentCategory"):
            if ref.get("ref") not in categories:
                problem(f"policy {policy.get('name')}: no category {ref.get('ref')}")
        for ref in policy.findall(f"{NS}supportedOn"):
            if ref.get("ref") not in supported:
                problem(f"policy {policy.get('name')}: no supportedOn {ref.get('ref')}")

    text = ET.tostring(admx, encoding="unicode")
    strings = set(re.findall(r"\$\(string\.([^)]+)\)", text))
    presentations = set(re.findall(r"\$\(presentation\.([^)]+)\)", text))
    for language in LANGUAGES:
        adml = parse(f"{folder}/{language}/IdleZarep.adml")
        if adml is None:
            continue
        table_strings = {s.get("id"): s.text for s in adml.findall(f"{NS}resources/{NS}stringTable/{NS}string")}
        for missing in sorted(strings - set(table_strings)):
            problem(f"{language}: no string {missing}")
        for empty in sorted(s for s in strings & set(table_strings) if not (table_strings[s] or "").strip()):
            problem(f"{language}: string {empty} is empty")
        shown = {p.get("id"): p for p in adml.findall(f"{NS}resources/{NS}presentationTable/{NS}presentation")}
        for missing in sorted(presentations - set(shown)):
            problem(f"{language}: no presentation {missing}")
        for reference, ids in elements.items():
            if reference is None:
                if ids:
                    problem(f"a policy with elements {ids} has no presentation")
                continue
            presentation = shown.get(re.sub(r"^\$\(presentation\.(.*)\)$", r"\1", reference))
            if presentation is None:
                continue
            refs = [c.get("refId") for c in presentation if c.tag.replace(NS, "") in CONTROLS]
            if sorted(refs) != sorted(ids):
                problem(f"{language}: presentation {presentation.get('id')} shows {refs}; the policy has {ids}")
    return report()


def report():
    for text in problems:
        print("FAIL:", text)
    if problems:
        return 1
    print("PASS: the templates write only what the program reads, alike, and name only strings that exist")
    return 0


if __name__ == "__main__":
    sys.exit(main())
