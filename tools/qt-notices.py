#!/usr/bin/env python3
"""The notices of the third-party code that Qt builds into the DLLs of the Windows zip.

    qt-notices.py KIT OUT QTBASE_SOURCE QTSVG_SOURCE

Reads the qt_attribution.json files of qtbase (src/3rdparty/* and the modules' own) and of qtsvg,
keeps the parts that the kit's Qt6Core.dll, Qt6Gui.dll and Qt6Svg.dll carry, and writes for each
OUT/<Id>.txt: its name, version, the DLL it is in, its licence and copyright lines, followed by
the licence files the attribution names, as they are in the source. OUT/README.txt lists them.
Qt Charts brings no third-party code of its own.
"""
import json
import pathlib
import re
import sys

# What the kit (tools/build-qt-windows.sh) compiles into the DLLs the zip ships, by attribution Id.
# Left out: what only other platforms build (forkfd, pixman's ARM code, xcb, Android, wasm, Cocoa),
# the features that are off (JPEG, network with the public suffix list, D-Bus) and Qt Test's parts.
CORE = [
    "doubleconversion", "pcre2", "pcre2-sljit", "zlib", "tinycbor", "easing", "blake2", "md4",
    "md5", "sha1", "sha3_endian", "sha3_keccak", "rfc6234", "siphash",
    "unicode-character-database", "unicode-cldr",
]
GUI = [
    "freetype", "freetype-zlib", "freetype-bdf", "freetype-pcf", "grayraster", "harfbuzz-ng",
    "libpng", "md4c", "icc-sRGB-color-profile", "aglfn", "smooth-scaling-algorithm",
    "xserverhelper", "opengl-headers", "opengl-es2-headers",
]
VULKAN = ["VulkanMemoryAllocator", "vulkan-xml-spec"]
SVG = ["xsvg"]

# The FreeType License asks for this credit in the documentation of a program that uses its code,
# with the year of the FreeType version used: the latest year of the code's copyright lines.
def freetype_credit(copyright):
    year = max(re.findall(r"\b(?:19|20)\d\d\b", copyright))
    return (f"Portions of this software are copyright (C) {year} The FreeType Project "
            "(www.freetype.org). All rights reserved.\n")


def attributions(sources):
    """Every attribution of the modules' sources, with the folder its files are named from."""
    for path in sorted(p for source in sources for p in source.glob("src/**/qt_attribution.json")):
        entries = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            yield path.parent, entry


def licence_files(folder, entry):
    names = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
    files = [folder / name for name in names if name]
    if entry.get("Id") == "freetype":
        files.append(folder / "docs" / "FTL.TXT")
    return files


def notice(folder, entry, dll):
    lines = [
        entry.get("Name", entry["Id"]),
        "",
        f"In: {dll} (Qt 6.4.2)",
    ]
    if entry.get("Version"):
        lines.append(f"Version: {entry['Version']}")
    if entry.get("Homepage"):
        lines.append(f"Home page: {entry['Homepage']}")
    lines.append(f"Licence: {entry.get('License', 'none given')}"
                 + (f" ({entry['LicenseId']})" if entry.get("LicenseId") else ""))
    copyright = entry.get("Copyright") or ""
    if not isinstance(copyright, str):
        copyright = "\n".join(copyright)
    if copyright:
        lines += ["", copyright.strip()]
    text = "\n".join(lines) + "\n"
    if "FTL" in entry.get("LicenseId", ""):
        text += "\n" + freetype_credit(copyright)
    for path in licence_files(folder, entry):
        if not path.is_file():
            raise SystemExit(f"{entry['Id']}: its licence file {path} is missing")
        text += f"\n--- {path.name}\n\n" + path.read_text(encoding="utf-8", errors="replace")
    return text


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    kit, out, *sources = (pathlib.Path(a) for a in sys.argv[1:])
    config = kit / "include" / "QtGui" / "qtgui-config.h"
    vulkan = config.is_file() and "#define QT_FEATURE_vulkan 1" in config.read_text()
    wanted = {i: "Qt6Core.dll" for i in CORE}
    wanted.update({i: "Qt6Gui.dll" for i in GUI + (VULKAN if vulkan else [])})
    wanted.update({i: "Qt6Svg.dll" for i in SVG})
    out.mkdir(parents=True, exist_ok=True)
    index = [
        "The third-party code inside Qt's DLLs, each with its notice in the file named after it.",
        "(Qt's own licences are in ../qtbase, ../qtsvg and ../qtcharts.)",
        "",
    ]
    found = set()
    for folder, entry in attributions(sources):
        ident = entry.get("Id")
        if ident not in wanted:
            continue
        found.add(ident)
        (out / f"{ident}.txt").write_text(notice(folder, entry, wanted[ident]), encoding="utf-8")
        index.append(f"{ident}.txt: {entry.get('Name', ident)} ({wanted[ident]}; "
                     f"{entry.get('LicenseId') or entry.get('License', '')})")
    missing = sorted(set(wanted) - found)
    if missing:
        raise SystemExit(f"no attribution in {' '.join(map(str, sources))} for: {', '.join(missing)}")
    (out / "README.txt").write_text("\n".join(index) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
