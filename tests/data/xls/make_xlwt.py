#!/usr/bin/python3
"""Writes xlwt/<sheet>.xls for every sheet of workbooks.json with Python's xlwt
(Debian: python3-xlwt), one sheet per workbook named like its file.

    /usr/bin/python3 tests/data/xls/make_xlwt.py

A null cell is left out, every other value is written as xlwt writes it (xlwt
writes an empty text as a blank cell)."""
import json
import os

import xlwt

here = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(here, "workbooks.json"), encoding="utf-8") as f:
    sheets = json.load(f)["sheets"]
os.makedirs(os.path.join(here, "xlwt"), exist_ok=True)
for sheet in sheets:
    book = xlwt.Workbook(encoding="utf-8")
    ws = book.add_sheet(sheet["name"])
    for r, row in enumerate(sheet["rows"]):
        for c, value in enumerate(row):
            if value is not None:
                ws.write(r, c, value)
    book.save(os.path.join(here, "xlwt", sheet["name"] + ".xls"))
