#!/usr/bin/env python3
"""Writes the report's golden files from the page layout, independently of the C++ code.

Python's own cp1251 codec and its xmlcharrefreplace stand in for iconv and the reference writer.
The texts of the filled grid must match FilledTexts() in report_test.cpp.
Run from this folder: python3 make_golden.py
"""


def escape(text):
    text = (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))
    return text.encode("cp1251", "xmlcharrefreplace").decode("cp1251")


def lines(param, cell, h, m, r):
    out = [
        "<html><title></title>",
        "<body>",
        "<h2><center>ИЗУЧЕНИЕ ДИНАМИКИ ПОСТУПАТЕЛЬНОГО И ВРАЩАТЕЛЬНОГО ДВИЖЕНИЯ ТВЕРДОГО ТЕЛА</center></h2>",
        "<h3><b>Таблица 1 - Экспериментальная зависимость времени падения груза от момента инерции привесок.</b></h3>",
        "<table border=1>",
    ]
    head6 = "<tr><td colspan=2 rowspan=2 width=45><b>Измеряемые параметры"
    head7 = "<td colspan=5><b><center>№ измерения<td width=45><b><center>&nbsp;&nbsp;&nbsp;&nbsp;Примечание"
    out += [head6, head7]
    out.append("<tr>" + "".join("<td width=50><b><center>%d" % k for k in range(1, 6))
               + "<td>m<sub>0</sub> = 0,2 кг")
    notes = {
        1: "  <td>l = 0,02 м",
        2: "  <td>d = 0,02 м",
        3: "  <td>R = 0,025 м",
        4: "  <td>h = " + escape(h) + " м",
        5: "  <td>m = " + escape(m) + " кг",
        6: "  <td>h = " + escape(h) + " м",
        7: "  <td>r = " + escape(r) + " м",
        8: "  <td>&nbsp;",
        9: "  <td>&nbsp;",
        10: "  <td>&nbsp;",
    }

    def block(i):
        b = ["<tr>"]
        if i <= 5:
            b.append("  <td>r<sub>%d</sub> = %s м" % (i, escape(param[i - 1])))
        else:
            b.append("  <td>m<sub>%d</sub> = %s кг" % (i - 5, escape(param[i - 1])))
        b.append("  <td>t , c")
        b += ["  <td><center>" + escape(cell[i - 1][j]) for j in range(5)]
        b.append(notes[i])
        return b

    for i in range(1, 6):
        out += block(i)
    out += [
        "</table>",
        "<h3><b>Таблица 2 - Экспериментальная зависимость времени падения груза от его массы.</b></h3>",
        "<table border=1>",
        head6,
        head7,
        "<tr>" + "".join("<td width=50><b><center>%d" % k for k in range(1, 5)) + "<td width=50>",
    ]
    for i in range(6, 11):
        out += block(i)
    out += ["</table>", "</body></html>"]
    assert len(out) == 106
    return out


def write(name, texts):
    data = "".join(line + "\r\n" for line in lines(*texts)).encode("cp1251")
    with open(name, "wb") as f:
        f.write(data)


EMPTY = ([""] * 10, [[""] * 5 for _ in range(10)], "", "", "")

FILLED = (
    ["0,02", "0,04", "a<b & \"c\" > d", "  0,08 ", "",
     "0,1", "0,15", "😀 中 Ü abc", "€ №5", "0,3"],
    [["6,30", "6,31", "6,29", "6,30", "6,32"],
     ["7,01", "", "7,05", "", ""],
     ["<td>", "&nbsp;", "\"q\"", "x>y", "8,00"],
     ["9,10", "9,11", "9,12", "9,13", "9,14"],
     ["", "", "", "", ""],
     ["5,0", "4,9", "5,1", "5,0", "5,0"],
     ["Latin text", "Ёлка", "éè", "中文", "😀"],
     ["3,3", "3,3", "3,3", "3,3", "3,3"],
     ["2,20", "2,21", "", "", ""],
     ["1,99", "2,00", "2,01", "2,02", "2,03"]],
    "0,40",
    "0,050 <m>",
    "0,17 & r",
)

if __name__ == "__main__":
    write("empty.html", EMPTY)
    write("filled.html", FILLED)
