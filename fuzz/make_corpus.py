#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into fuzz/corpus/<target>/.

The admission and report targets read their texts as libFuzzer's FuzzedDataProvider does: each
text ends with a backslash and one more character, two backslashes stand for one backslash.
"""
import pathlib

root = pathlib.Path(__file__).resolve().parent / "corpus"


def texts(*parts):
    return b"".join(p.encode("utf-8").replace(b"\\", b"\\\\") + b"\\|" for p in parts)


def write(target, name, data):
    d = root / target
    d.mkdir(parents=True, exist_ok=True)
    (d / name).write_bytes(data)


numbers = {
    "comma": "0,1", "blanks": "  0,25  ", "sign": "-0,01", "plus": "+0,3", "exp": "1,5E+2",
    "exp_lower": "-2,5e-1", "lead_comma": ",5", "trail_comma": "1,", "point": "0.1",
    "empty": "", "blank": "   ", "two_commas": "1,2,3", "big": "1E400", "huge": "1E5000",
    "tiny": "1E-5000", "denormal": "1e-4940", "letters": "0,1 кг", "long": "0," + "7" * 300,
    "clock": "12,30", "bare_e": "1e",
}
for name, text in numbers.items():
    write("fuzz_str_to_float", name, text.encode("utf-8"))

# First byte: the row (byte % 10 + 1); then r, m and h.
admission = {
    "row1_admitted": (0, "0,1", "0,05", "0,40"),
    "row6_admitted": (5, "0,17", "0,1", "0,40"),
    "row1_empty_r": (0, "", "0,05", "0,40"),
    "row6_empty_m": (5, "0,17", "", "0,40"),
    "too_light": (0, "0,1", "0,0122", "0,40"),
    "edges": (0, "0,25", "0,3", "0,45"),
    "r_out": (2, "0,251", "0,05", "0,40"),
    "m_out": (7, "0,1", "-0,01", "0,40"),
    "h_out": (0, "0,1", "0,05", "0,46"),
    "h_empty": (9, "0,1", "0,05", ""),
    "point": (0, "0.1", "0,05", "0,40"),
    "overflow": (5, "0,1", "1E400", "0,40"),
    "blank_h": (0, "0,1", "0,05", "  "),
}
for name, (row, r, m, h) in admission.items():
    write("fuzz_admission", name, bytes([row]) + texts(r, m, h))

# 63 texts: ParamEdit[1..10], tab_t[1..10][1..5], Edit61, Edit8, Edit9.
params = ["0,02", "0,05", "0,1", "0,17", "0,25", "0,05", "0,1", "0,15", "0,2", "0,3"]
cells = [["6,57", "6,60", "", "", ""] for _ in range(10)]
flat = [c for row in cells for c in row]
write("fuzz_report", "typical", texts(*params, *flat, "0,40", "0,05", "0,17"))
write("fuzz_report", "empty", b"")
write("fuzz_report", "markup", texts("<b>0,1</b>", "a & b", '"q"', "x\r\ny", "\t", "\0",
                                     "😀", "\x98", "€№", *[""] * 51, "<h>", "&m", "r>"))
write("fuzz_report", "bad_utf8", b"\xff\xfe\\|\xc2\\|\xed\xa0\x80\\|\xf4\x90\x80\x80\\|"
      + b"\xc2\x98\\|\xe2\x80\x8b\\|")

# The report reader: the golden pages as they are, and spoilt copies of the filled one.
golden = root.parent.parent / "tests" / "core" / "report" / "golden"
filled = (golden / "filled.html").read_bytes()
write("fuzz_report_reader", "empty_page", (golden / "empty.html").read_bytes())
write("fuzz_report_reader", "filled_page", filled)
write("fuzz_report_reader", "lf_only", filled.replace(b"\r\n", b"\n"))
write("fuzz_report_reader", "truncated", filled[: len(filled) // 2])
