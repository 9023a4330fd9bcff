#!/usr/bin/python3
"""Prints an .xls workbook as xlrd (Debian: python3-xlrd) reads it, as JSON on
stdout: per sheet its name, its cells as texts row by row and, with --fonts, each
cell's font (bold, colour as [r, g, b] or null for the automatic colour).

    xls_dump.py [--fonts] FILE

Numbers are written without exponent and without a trailing ".0", as the program's
own reader gives them; empty cells are empty texts."""
import decimal
import json
import sys

import xlrd


def text(cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        v = cell.value
        if v == int(v):
            return str(int(v))
        return format(decimal.Decimal(repr(v)), "f")
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ""
    return str(cell.value)


def main(path, with_fonts):
    book = xlrd.open_workbook(path, formatting_info=with_fonts)
    sheets = []
    for sheet in book.sheets():
        rows, fonts = [], []
        for r in range(sheet.nrows):
            rows.append([text(sheet.cell(r, c)) for c in range(sheet.ncols)])
            if not with_fonts:
                continue
            row_fonts = []
            for c in range(sheet.ncols):
                font = book.font_list[book.xf_list[sheet.cell_xf_index(r, c)].font_index]
                colour = book.colour_map.get(font.colour_index)
                row_fonts.append({"bold": bool(font.bold),
                                  "colour": list(colour) if colour else None})
            fonts.append(row_fonts)
        sheets.append({"name": sheet.name, "rows": rows, "fonts": fonts})
    json.dump({"sheets": sheets}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main(sys.argv[-1], "--fonts" in sys.argv[1:-1])
