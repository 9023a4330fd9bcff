// Writes sheetjs/<sheet>.xls for every sheet of workbooks.json with SheetJS (npm
// package "xlsx", as web pages use it to export tables), one sheet per workbook
// named like its file. Install the package outside the checkout and point node at it:
//
//   mkdir -p /tmp/sheetjs && (cd /tmp/sheetjs && npm install xlsx@0.18.5)
//   NODE_PATH=/tmp/sheetjs/node_modules node tests/data/xls/make_sheetjs.js
//
// A null cell is left out; an empty text is written as SheetJS writes it, a text
// cell of length zero. Small workbooks land in the compound file's mini stream.
const fs = require("fs");
const path = require("path");
const XLSX = require("xlsx");

const sheets = JSON.parse(fs.readFileSync(path.join(__dirname, "workbooks.json"), "utf8")).sheets;
fs.mkdirSync(path.join(__dirname, "sheetjs"), {recursive: true});
for (const sheet of sheets) {
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet(sheet.rows), sheet.name);
  XLSX.writeFile(book, path.join(__dirname, "sheetjs", sheet.name + ".xls"), {bookType: "biff8"});
}
