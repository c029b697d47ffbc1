#!/usr/bin/env python3
"""The winget manifests that scripts/winget-manifest writes for the setup
programs just built: read with Debian's python3-yaml and checked against the
manifest schema's rules for every field they use, against the setup
programs (each hash is its file's, each exit code one setup can end with) and
against what winget needs of them (both forms, both scopes, /AllUsers for
all users, /CurrentUser for the user alone). Then the same checks are shown to reject manifests broken on
purpose, one fault at a time.

Environment (set by CTest): SOURCE_DIR, SETUPS (the 64-bit and the 32-bit
setup program), PACKAGE_VERSION, PUBLISHER, E2E_WORK.
"""

import copy
import hashlib
import os
import re
import shutil
import subprocess
import sys

import yaml

SOURCE_DIR = os.environ["SOURCE_DIR"]
SETUPS = os.environ["SETUPS"].split()
VERSION = os.environ["PACKAGE_VERSION"]
PUBLISHER = os.environ["PUBLISHER"]
WORK = os.environ["E2E_WORK"]
# Setup's exit codes and names, each defined in one file of its script.
EXIT_CODES = os.path.join(SOURCE_DIR, "packaging", "installer", "exit-codes.nsh")
GLOBALS = os.path.join(SOURCE_DIR, "packaging", "installer", "globals.nsh")
GENERATOR = os.path.join(SOURCE_DIR, "scripts", "winget-manifest")
RELEASE_URL = "https://downloads.example.org/idlezarep/v" + VERSION

# ---------------------------------------------------------------------------
# The rules of winget's manifest schema 1.10.0, as its JSON schemas state them
# (winget-cli, schemas/JSON/manifests/v1.10.0/manifest.{version,installer,
# defaultLocale,locale}.1.10.0.json), for every field the manifests use.
# "nullable" stands for a type of [ "string", "null" ] and the like.

SCHEMA_VERSION = "1.10.0"
PACKAGE_IDENTIFIER = {
    "type": "string",
    "pattern": r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$',
    "maxLength": 128,
}
PACKAGE_VERSION = {"type": "string", "pattern": r'^[^\\/:\*\?"<>\|\x01-\x1f]+$', "maxLength": 128}
LOCALE = {
    "type": "string",
    "pattern": r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$",
    "maxLength": 20,
}
_PART = r"(0|[1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])"
MANIFEST_VERSION = {"type": "string", "pattern": rf"^{_PART}(\.{_PART}){{2}}$"}
URL = {"type": "string", "nullable": True, "pattern": r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$", "maxLength": 2048}
INSTALLER_URL = {"type": "string", "pattern": r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$", "maxLength": 2048}
SHA256 = {"type": "string", "pattern": r"^[A-Fa-f0-9]{64}$"}
INSTALLER_TYPE = {
    "type": "string",
    "nullable": True,
    "enum": [
        "msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable", "advancedInstaller",
    ],
}
ARCHITECTURE = {"type": "string", "enum": ["x86", "x64", "arm", "arm64", "neutral"]}
SCOPE = {"type": "string", "nullable": True, "enum": ["user", "machine"]}
INSTALL_MODES = {
    "type": "array",
    "nullable": True,
    "items": {"type": "string", "enum": ["interactive", "silent", "silentWithProgress"]},
    "maxItems": 3,
    "uniqueItems": True,
}


def _switch(max_length):
    return {"type": "string", "nullable": True, "minLength": 1, "maxLength": max_length}


INSTALLER_SWITCHES = {
    "type": "object",
    "properties": {
        "Silent": _switch(512),
        "SilentWithProgress": _switch(512),
        "Interactive": _switch(512),
        "InstallLocation": _switch(512),
        "Log": _switch(512),
        "Upgrade": _switch(512),
        "Custom": _switch(2048),
        "Repair": _switch(512),
    },
}
INSTALLER_RETURN_CODE = {"type": "integer", "not_enum": [0], "minimum": -2147483648, "maximum": 4294967295}
EXPECTED_RETURN_CODES = {
    "type": "array",
    "nullable": True,
    "maxItems": 128,
    "items": {
        "type": "object",
        "properties": {
            "InstallerReturnCode": INSTALLER_RETURN_CODE,
            "ReturnResponse": {
                "type": "string",
                "enum": [
                    "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse",
                    "missingDependency", "diskFull", "insufficientMemory", "invalidParameter", "noNetwork",
                    "contactSupport", "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated",
                    "cancelledByUser", "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported",
                    "custom",
                ],
            },
            "ReturnResponseUrl": URL,
        },
        "required": ["InstallerReturnCode", "ReturnResponse"],
    },
}
UPGRADE_BEHAVIOR = {"type": "string", "nullable": True, "enum": ["install", "uninstallPrevious", "deny"]}
ELEVATION_REQUIREMENT = {
    "type": "string",
    "nullable": True,
    "enum": ["elevationRequired", "elevationProhibited", "elevatesSelf"],
}
PRODUCT_CODE = {"type": "string", "nullable": True, "minLength": 1, "maxLength": 255}
# Fields an installer may carry itself or inherit from the manifest's root.
INHERITABLE = {
    "InstallerType": INSTALLER_TYPE,
    "Scope": SCOPE,
    "InstallModes": INSTALL_MODES,
    "InstallerSwitches": INSTALLER_SWITCHES,
    "ExpectedReturnCodes": EXPECTED_RETURN_CODES,
    "UpgradeBehavior": UPGRADE_BEHAVIOR,
    "ProductCode": PRODUCT_CODE,
    "ElevationRequirement": ELEVATION_REQUIREMENT,
}
INSTALLER = {
    "type": "object",
    "properties": {
        "Architecture": ARCHITECTURE,
        "InstallerUrl": INSTALLER_URL,
        "InstallerSha256": SHA256,
        **INHERITABLE,
    },
    "required": ["Architecture", "InstallerUrl", "InstallerSha256"],
}


def _manifest(kind, properties, required):
    return {
        "type": "object",
        "properties": {
            "PackageIdentifier": PACKAGE_IDENTIFIER,
            "PackageVersion": PACKAGE_VERSION,
            **properties,
            "ManifestType": {"type": "string", "const": kind},
            "ManifestVersion": MANIFEST_VERSION,
        },
        "required": ["PackageIdentifier", "PackageVersion", *required, "ManifestType", "ManifestVersion"],
    }


TAG = {"type": "string", "nullable": True, "minLength": 1, "maxLength": 40}
TAGS = {"type": "array", "nullable": True, "items": TAG, "maxItems": 16, "uniqueItems": True}


def _text(min_length, max_length, nullable):
    return {"type": "string", "nullable": nullable, "minLength": min_length, "maxLength": max_length}


SCHEMAS = {
    "version": _manifest("version", {"DefaultLocale": LOCALE}, ["DefaultLocale"]),
    "installer": _manifest(
        "installer",
        {**INHERITABLE, "Installers": {"type": "array", "items": INSTALLER, "minItems": 1, "maxItems": 1024}},
        ["Installers"],
    ),
    "defaultLocale": _manifest(
        "defaultLocale",
        {
            "PackageLocale": LOCALE,
            "Publisher": _text(2, 256, False),
            "PackageName": _text(2, 256, False),
            "License": _text(3, 512, False),
            "ShortDescription": _text(3, 256, False),
            "Description": _text(3, 10000, True),
            "Moniker": TAG,
            "Tags": TAGS,
        },
        ["PackageLocale", "Publisher", "PackageName", "License", "ShortDescription"],
    ),
    "locale": _manifest(
        "locale",
        {
            "PackageLocale": LOCALE,
            "Publisher": _text(2, 256, True),
            "PackageName": _text(2, 256, True),
            "License": _text(3, 512, True),
            "ShortDescription": _text(3, 256, True),
            "Description": _text(3, 10000, True),
            "Tags": TAGS,
        },
        ["PackageLocale"],
    ),
}

TYPES = {"string": str, "array": list, "object": dict}


def check_value(value, rule, where, errors):
    """Checks one value against a rule above; adds what is wrong to errors."""
    if value is None:
        if not rule.get("nullable"):
            errors.append(f"{where}: null, where a {rule['type']} must be")
        return
    kind = rule["type"]
    if kind == "integer":
        ok = type(value) is int
    elif kind == "boolean":
        ok = type(value) is bool
    else:
        ok = isinstance(value, TYPES[kind])
    if not ok:
        errors.append(f"{where}: {value!r} is a {type(value).__name__}, not a {kind}")
        return
    if "const" in rule and value != rule["const"]:
        errors.append(f"{where}: {value!r} is not {rule['const']!r}")
    if "enum" in rule and value not in rule["enum"]:
        errors.append(f"{where}: {value!r} is not one of {rule['enum']}")
    if "not_enum" in rule and value in rule["not_enum"]:
        errors.append(f"{where}: {value!r} is not allowed")
    if "minimum" in rule and value < rule["minimum"]:
        errors.append(f"{where}: {value} is below {rule['minimum']}")
    if "maximum" in rule and value > rule["maximum"]:
        errors.append(f"{where}: {value} is above {rule['maximum']}")
    if kind == "string":
        # JSON Schema's pattern is found anywhere unless anchored; Python's $
        # would also take a final line break, which the schema's does not.
        if "pattern" in rule and (not re.search(rule["pattern"], value) or value.endswith("\n")):
            errors.append(f"{where}: {value!r} does not match the pattern {rule['pattern']}")
        if len(value) < rule.get("minLength", 0):
            errors.append(f"{where}: {value!r} is shorter than {rule['minLength']}")
        if "maxLength" in rule and len(value) > rule["maxLength"]:
            errors.append(f"{where}: {len(value)} characters, more than {rule['maxLength']}")
    if kind == "array":
        if len(value) < rule.get("minItems", 0):
            errors.append(f"{where}: {len(value)} items, fewer than {rule['minItems']}")
        if "maxItems" in rule and len(value) > rule["maxItems"]:
            errors.append(f"{where}: {len(value)} items, more than {rule['maxItems']}")
        if rule.get("uniqueItems") and len({repr(item) for item in value}) != len(value):
            errors.append(f"{where}: items repeat")
        for i, item in enumerate(value):
            check_value(item, rule["items"], f"{where}[{i}]", errors)
    if kind == "object":
        for name in rule.get("required", []):
            if name not in value:
                errors.append(f"{where}: the required field {name} is missing")
        for name, item in value.items():
            if name not in rule["properties"]:
                errors.append(f"{where}: unknown field {name} (no rule for it here)")
            else:
                check_value(item, rule["properties"][name], f"{where}.{name}", errors)


# ---------------------------------------------------------------------------
# What setup really does, read from its script.


def setup_exit_codes():
    """{name: code} of the !define EXIT_* lines, with NSIS's own cancel as CANCEL."""
    codes = {"CANCEL": 1}
    with open(EXIT_CODES, encoding="utf-8") as f:
        for m in re.finditer(r"^\s*!define\s+EXIT_(\w+)\s+(\d+)\s*$", f.read(), re.M):
            codes[m.group(1)] = int(m.group(2))
    return codes


def uninstall_key_name():
    with open(GLOBALS, encoding="utf-8") as f:
        return re.search(r'^!define UNINSTALL_KEY "[^"]*\\([^"\\]+)"', f.read(), re.M).group(1)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class StrictLoader(yaml.SafeLoader):
    """PyYAML's safe loader, refusing a key given twice in one mapping (it
    would keep the last one; winget refuses such a manifest)."""


def _mapping(loader, node, deep=False):
    keys = [loader.construct_object(key, deep=deep) for key, _ in node.value]
    for key in keys:
        if keys.count(key) > 1:
            raise yaml.constructor.ConstructorError(None, None, f"{key} given twice", node.start_mark)
    return loader.construct_mapping(node, deep=deep)


StrictLoader.add_constructor(yaml.resolver.BaseResolver.DEFAULT_MAPPING_TAG, _mapping)


def words(text):
    return (text or "").split()


# ---------------------------------------------------------------------------
# The checks of one manifest set: texts by file name, as written.


def check_manifests(folder_parts, texts, url_base):
    errors = []
    docs = {}
    for name, text in texts.items():
        try:
            docs[name] = yaml.load(text, Loader=StrictLoader)
        except yaml.YAMLError as e:
            errors.append(f"{name}: not YAML: {e}")
    if errors:
        return errors
    by_type = {}
    for name, doc in docs.items():
        if not isinstance(doc, dict) or doc.get("ManifestType") not in SCHEMAS:
            errors.append(f"{name}: no known ManifestType")
            continue
        kind = doc["ManifestType"]
        by_type.setdefault(kind, []).append((name, doc))
        check_value(doc, SCHEMAS[kind], name, errors)
        # The editor's schema line names the same schema as the file.
        first_lines = texts[name].splitlines()[:3]
        schema_line = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{SCHEMA_VERSION}.schema.json"
        if schema_line not in first_lines:
            errors.append(f"{name}: no line {schema_line!r} at the top")
        if doc.get("ManifestVersion") != SCHEMA_VERSION:
            errors.append(f"{name}: ManifestVersion {doc.get('ManifestVersion')!r}, not {SCHEMA_VERSION}")
        if doc.get("PackageVersion") != VERSION:
            errors.append(f"{name}: PackageVersion {doc.get('PackageVersion')!r} differs from the build's {VERSION}")
    if errors:
        return errors
    for kind, count in (("version", 1), ("installer", 1), ("defaultLocale", 1), ("locale", 1)):
        if len(by_type.get(kind, [])) != count:
            errors.append(f"{len(by_type.get(kind, []))} {kind} files, not {count}")
    if errors:
        return errors

    identifier = docs[by_type["version"][0][0]]["PackageIdentifier"]
    for name, doc in docs.items():
        if doc["PackageIdentifier"] != identifier:
            errors.append(f"{name}: PackageIdentifier {doc['PackageIdentifier']!r}, not {identifier!r}")
    # winget-pkgs' layout and names.
    expected_folder = ["manifests", identifier[0].lower(), *identifier.split("."), VERSION]
    if folder_parts != expected_folder:
        errors.append(f"folder {'/'.join(folder_parts)}, not {'/'.join(expected_folder)}")
    expected_names = {
        "version": f"{identifier}.yaml",
        "installer": f"{identifier}.installer.yaml",
    }
    for kind in ("version", "installer"):
        if by_type[kind][0][0] != expected_names[kind]:
            errors.append(f"the {kind} file is {by_type[kind][0][0]}, not {expected_names[kind]}")
    for kind in ("defaultLocale", "locale"):
        name, doc = by_type[kind][0]
        if name != f"{identifier}.locale.{doc['PackageLocale']}.yaml":
            errors.append(f"{name}: its name does not say its PackageLocale {doc['PackageLocale']}")

    # The locales: English by default, Chinese beside it, the build's publisher in both.
    version_doc = by_type["version"][0][1]
    default_doc = by_type["defaultLocale"][0][1]
    chinese_doc = by_type["locale"][0][1]
    if version_doc["DefaultLocale"] != "en-US" or default_doc["PackageLocale"] != "en-US":
        errors.append("the default locale is not en-US in both the version and the defaultLocale file")
    if chinese_doc["PackageLocale"] != "zh-CN":
        errors.append(f"the other locale is {chinese_doc['PackageLocale']}, not zh-CN")
    for doc in (default_doc, chinese_doc):
        where = doc["PackageLocale"]
        if doc.get("Publisher") != PUBLISHER:
            errors.append(f"{where}: Publisher {doc.get('Publisher')!r}, not the build's {PUBLISHER!r}")
        for field in ("License", "ShortDescription"):
            if not doc.get(field):
                errors.append(f"{where}: no {field}")
    if not re.search(r"[\u4e00-\u9fff]", chinese_doc.get("ShortDescription") or ""):
        errors.append("zh-CN: the ShortDescription is not in Chinese")

    # The installers: both forms, both scopes, each with its own file.
    installer_doc = by_type["installer"][0][1]
    codes = setup_exit_codes()
    setups = {}
    for path in SETUPS:
        m = re.fullmatch(rf"IdleZarep-{re.escape(VERSION)}-setup-win(64|32)\.exe", os.path.basename(path))
        setups[{"64": "x64", "32": "x86"}[m.group(1)]] = path
    seen = []
    for i, installer in enumerate(installer_doc["Installers"]):
        where = f"Installers[{i}]"

        def effective(field, installer=installer):
            return installer.get(field, installer_doc.get(field))

        arch, scope = installer["Architecture"], effective("Scope")
        seen.append((arch, scope))
        if effective("InstallerType") != "nullsoft":
            errors.append(f"{where}: InstallerType {effective('InstallerType')!r}, not nullsoft")
        if effective("UpgradeBehavior") != "install":
            errors.append(f"{where}: UpgradeBehavior {effective('UpgradeBehavior')!r}, not install")
        if effective("ProductCode") != uninstall_key_name():
            errors.append(f"{where}: ProductCode {effective('ProductCode')!r} is not setup's Installed-apps key")
        path = setups.get(arch)
        if path is None:
            errors.append(f"{where}: no setup program is built for {arch}")
            continue
        url = f"{url_base}/{os.path.basename(path)}"
        if installer["InstallerUrl"] != url:
            errors.append(f"{where}: InstallerUrl {installer['InstallerUrl']!r}, not {url!r}")
        if installer["InstallerSha256"].lower() != sha256(path):
            errors.append(f"{where}: InstallerSha256 does not match {os.path.basename(path)}")
        switches = effective("InstallerSwitches") or {}
        for mode in ("Silent", "SilentWithProgress"):
            if "/S" not in words(switches.get(mode)):
                errors.append(f"{where}: the {mode} switches {switches.get(mode)!r} lack /S")
        every_switch = [word for value in switches.values() for word in words(value)]
        if scope == "machine":
            # Custom goes with every install mode, interactive included.
            if "/AllUsers" not in words(switches.get("Custom")):
                errors.append(f"{where}: the machine scope's Custom switches {switches.get('Custom')!r} lack /AllUsers")
            if effective("ElevationRequirement") != "elevationRequired":
                errors.append(f"{where}: the machine scope does not ask for elevation")
            if "/CurrentUser" in every_switch:
                errors.append(f"{where}: the machine scope passes /CurrentUser")
        else:
            if "/AllUsers" in every_switch:
                errors.append(f"{where}: the {scope} scope passes /AllUsers")
            # Without it, setup started from an elevated prompt would update
            # an all-users copy that it finds.
            if "/CurrentUser" not in words(switches.get("Custom")):
                errors.append(f"{where}: the user scope's Custom switches {switches.get('Custom')!r} lack /CurrentUser")
        if switches.get("InstallLocation") != "/D=<INSTALLPATH>":
            errors.append(f"{where}: InstallLocation {switches.get('InstallLocation')!r}, not /D=<INSTALLPATH>")

        mapped = {}
        for entry in effective("ExpectedReturnCodes") or []:
            code = entry["InstallerReturnCode"]
            if code in mapped:
                errors.append(f"{where}: the exit code {code} is mapped twice")
            mapped[code] = entry["ReturnResponse"]
        for code in sorted(set(mapped) - set(codes.values())):
            errors.append(f"{where}: the exit code {code} is not one setup can end with")
        for name, code in sorted(codes.items(), key=lambda item: item[1]):
            if code not in mapped:
                errors.append(f"{where}: setup's exit code {code} ({name}) has no ExpectedReturnCodes entry")
        for name, response in (("CANCEL", "cancelledByUser"), ("INVALID", "invalidParameter"), ("NOT_STOPPED", "packageInUse")):
            if name not in codes:
                errors.append(f"setup defines no exit code {name}")
            elif codes[name] in mapped and mapped[codes[name]] != response:
                errors.append(f"{where}: setup's {name} ({codes[name]}) maps to {mapped[codes[name]]}, not {response}")
    wanted = sorted((arch, scope) for arch in ("x64", "x86") for scope in ("user", "machine"))
    if sorted(seen, key=str) != sorted(wanted, key=str):
        errors.append(f"installers for {sorted(seen, key=str)}, not one for each of {wanted}")
    return errors


def generate(out, url):
    env = dict(os.environ)
    env.pop("IDLEZAREP_RELEASE_URL", None)
    if url is not None:
        env["IDLEZAREP_RELEASE_URL"] = url
    shutil.rmtree(out, ignore_errors=True)
    result = subprocess.run(
        [sys.executable, GENERATOR, "--version", VERSION, "--publisher", PUBLISHER, "--out", out, *SETUPS],
        env=env, capture_output=True, text=True, check=False,
    )
    if result.returncode != 0:
        fail(f"scripts/winget-manifest failed ({result.returncode}): {result.stdout}{result.stderr}")
    folders = [root for root, _, files in os.walk(out) if files]
    if len(folders) != 1:
        fail(f"scripts/winget-manifest wrote files into {folders}, not into one folder")
    texts = {}
    for name in sorted(os.listdir(folders[0])):
        with open(os.path.join(folders[0], name), "rb") as f:
            data = f.read()
        if data.startswith(b"\xef\xbb\xbf"):
            fail(f"{name} starts with a byte-order mark")
        texts[name] = data.decode("utf-8")
    return os.path.relpath(folders[0], out).split(os.sep), texts, result.stdout


def fail(message):
    print(f"FAIL: {message}")
    sys.exit(1)


def main():
    for path in SETUPS:
        if not os.path.isfile(path):
            fail(f"no setup program at {path} (both forms are built first: cmake --build --preset windows32)")

    print("-- with IDLEZAREP_RELEASE_URL, every file keeps the schema's rules and matches the setup programs")
    folder, texts, _ = generate(os.path.join(WORK, "release"), RELEASE_URL + "/")
    errors = check_manifests(folder, texts, RELEASE_URL)
    if errors:
        fail("the manifests break these rules:\n  " + "\n  ".join(errors))
    print(f"   {len(texts)} files in {'/'.join(folder)}, {len(SCHEMAS)} manifest types checked")

    print("-- without it, they point at the documented placeholder, and say so in one line")
    placeholder = f"https://example.invalid/idlezarep/releases/{VERSION}"
    _, placeholder_texts, said = generate(os.path.join(WORK, "placeholder"), None)
    errors = check_manifests(folder, placeholder_texts, placeholder)
    if errors:
        fail("the manifests with the placeholder break these rules:\n  " + "\n  ".join(errors))
    notices = [line for line in said.splitlines() if "IDLEZAREP_RELEASE_URL" in line]
    if len(notices) != 1 or placeholder not in notices[0]:
        fail(f"no single line names the placeholder {placeholder}: {said!r}")

    print("-- a release address that is not http(s) is refused")
    result = subprocess.run(
        [sys.executable, GENERATOR, "--version", VERSION, "--publisher", PUBLISHER,
         "--out", os.path.join(WORK, "refused"), *SETUPS],
        env={**os.environ, "IDLEZAREP_RELEASE_URL": "ftp://example.org/idlezarep"},
        capture_output=True, text=True, check=False,
    )
    if result.returncode == 0 or os.path.exists(os.path.join(WORK, "refused")):
        fail("scripts/winget-manifest took an ftp:// release address")

    print("-- each fault below, put into the manifests, is found")
    name_of = {doc_kind: name for name in texts for doc_kind in ("installer", "zh-CN", "en-US") if f".{doc_kind}." in name}
    name_of["version"] = next(name for name in texts if name.count(".") == 2)
    codes = setup_exit_codes()
    x64_hash = sha256(SETUPS[0]).upper()
    x86_hash = sha256(SETUPS[1]).upper()
    wrong_digit = "0" if x64_hash[0] != "0" else "1"
    faults = [
        # (what, file, text replaced, replacement, what the checks must say)
        ("a wrong hash", "installer", x64_hash, wrong_digit + x64_hash[1:], "InstallerSha256 does not match"),
        ("the other form's hash", "installer", x64_hash, x86_hash, "InstallerSha256 does not match"),
        ("a hash of 63 digits", "installer", x86_hash, x86_hash[1:], "does not match the pattern ^[A-Fa-f0-9]{64}$"),
        ("a response outside the enum", "installer", "ReturnResponse: packageInUse", "ReturnResponse: noPermission",
         "'noPermission' is not one of"),
        ("a missing required field", "en-US", "License:", "Licence:", "the required field License is missing"),
        ("an unknown field", "zh-CN", "Tags:", "Keywords:", "unknown field Keywords"),
        ("an identifier of one part", "version", 'PackageIdentifier: "IdleZarep.IdleZarep"',
         'PackageIdentifier: "IdleZarep"', "does not match the pattern"),
        ("a version with a slash", "zh-CN", f'PackageVersion: "{VERSION}"', f'PackageVersion: "{VERSION}/1"',
         "does not match the pattern"),
        ("a version read as a number", "version", f'PackageVersion: "{VERSION}"', "PackageVersion: 1.0",
         "is a float, not a string"),
        ("another version in one file", "en-US", f'PackageVersion: "{VERSION}"', 'PackageVersion: "9.9.9"',
         "differs from the build's"),
        ("a locale tag with an underscore", "zh-CN", "PackageLocale: zh-CN", "PackageLocale: zh_CN",
         "does not match the pattern"),
        ("a manifest version of two parts", "version", "ManifestVersion: 1.10.0", 'ManifestVersion: "1.10"',
         "does not match the pattern"),
        ("a short description too long", "en-US", "ShortDescription: \"", "ShortDescription: \"" + "x" * 256,
         "more than 256"),
        ("an http address that is not one", "installer", 'InstallerUrl: "https://', 'InstallerUrl: "ftp://',
         "does not match the pattern"),
        ("exit code 0 as an error", "installer", "ExpectedReturnCodes:\n",
         "ExpectedReturnCodes:\n  - InstallerReturnCode: 0\n    ReturnResponse: custom\n", "0 is not allowed"),
        ("an exit code setup never ends with", "installer", "ExpectedReturnCodes:\n",
         "ExpectedReturnCodes:\n  - InstallerReturnCode: 42\n    ReturnResponse: custom\n",
         "the exit code 42 is not one setup can end with"),
        ("one of setup's codes left out", "installer",
         f"  - InstallerReturnCode: {codes['NOT_STOPPED']}\n    ReturnResponse: packageInUse\n", "",
         f"setup's exit code {codes['NOT_STOPPED']} (NOT_STOPPED) has no ExpectedReturnCodes entry"),
        ("cancel mapped to something else", "installer", "ReturnResponse: cancelledByUser",
         "ReturnResponse: contactSupport", "maps to contactSupport, not cancelledByUser"),
        ("the machine scope without /AllUsers", "installer", 'Custom: "/AllUsers"', 'Custom: "/CurrentUser"',
         "lack /AllUsers"),
        # The first installer is the 64-bit form's for the user.
        ("/AllUsers in the user scope", "installer", 'Silent: "/S"', 'Silent: "/S /AllUsers"',
         "the user scope passes /AllUsers"),
        ("the user scope without /CurrentUser", "installer", 'Custom: "/CurrentUser"', 'Custom: "/S"',
         "lack /CurrentUser"),
        ("/CurrentUser in the machine scope", "installer", 'Custom: "/AllUsers"', 'Custom: "/AllUsers /CurrentUser"',
         "the machine scope passes /CurrentUser"),
        ("a field given twice", "installer", "UpgradeBehavior: install\n",
         "UpgradeBehavior: install\nUpgradeBehavior: deny\n", "UpgradeBehavior given twice"),
        ("a silent install that is not", "installer", 'SilentWithProgress: "/S"', 'SilentWithProgress: "/Q"',
         "lack /S"),
        ("an installer type outside the enum", "installer", "InstallerType: nullsoft", "InstallerType: nsis",
         "'nsis' is not one of"),
        ("the 64-bit form's entry on the 32-bit file", "installer", "Architecture: x64", "Architecture: x86",
         "not one for each of"),
    ]
    for what, which, old, new, expected in faults:
        name = name_of[which]
        if old not in texts[name]:
            fail(f"{what}: {old!r} is not in {name}, so the fault could not be put in")
        broken = copy.copy(texts)
        broken[name] = texts[name].replace(old, new, 1)
        errors = check_manifests(folder, broken, RELEASE_URL)
        if not any(expected in error for error in errors):
            fail(f"{what}: not found (the checks said {errors}, not {expected!r})")
        print(f"   {what}: {next(error for error in errors if expected in error).splitlines()[0]}")
    print("PASS")


if __name__ == "__main__":
    main()
