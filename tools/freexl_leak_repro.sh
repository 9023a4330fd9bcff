#!/bin/sh
# Shows, outside the program's code, the FreeXL leak that tests/support/sanitizer_defaults.h
# suppresses: FreeXL 1.0.6 converts the text of a LABEL cell before it stores it and
# never frees the text when the cell lies outside the sheet's declared size, nor the
# first text of a cell given twice. Each workbook is built here byte by byte (one
# sheet declaring one cell, a LABEL in it and a second LABEL outside it or in the
# same cell), opened with freexl_open and closed again under LeakSanitizer.
#
#   sh tools/freexl_leak_repro.sh      (needs cc and libfreexl-dev)
#
# For each case it prints LeakSanitizer's report and "FreeXL leaks", or "no leak"
# once a FreeXL without the fault is installed and the suppression can go. The
# program's reader hands FreeXL neither case (src/platform/xlsstream.h).
set -e
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/repro.c" <<'CEOF'
#include <freexl.h>
#include <stdio.h>
#include <string.h>

static unsigned char file[512 * 11];
static unsigned char* stream = file + 512; /* the workbook stream: sectors 0 to 7 */
static size_t len = 0;

static void u16(unsigned char* p, unsigned v) { p[0] = v & 0xFF; p[1] = (v >> 8) & 0xFF; }
static void u32(unsigned char* p, unsigned v) { u16(p, v & 0xFFFF); u16(p + 2, v >> 16); }
static void record(unsigned type, const unsigned char* body, unsigned size) {
    u16(stream + len, type);
    u16(stream + len + 2, size);
    memcpy(stream + len + 4, body, size);
    len += 4 + size;
}
static void bof(unsigned kind) {
    unsigned char b[16] = {0};
    u16(b, 0x0600);
    u16(b + 2, kind);
    record(0x0809, b, 16);
}
static void label(unsigned row, unsigned col) {
    unsigned char b[] = {0, 0, 0, 0, 15, 0, 3, 0, 0, 'a', 'b', 'c'};
    u16(b, row);
    u16(b + 2, col);
    record(0x0204, b, sizeof b);
}
static void dir_entry(unsigned char* e, const char* name, int type, unsigned child,
                      unsigned start, unsigned size) {
    size_t i, n = strlen(name);
    for (i = 0; i < n; ++i) u16(e + 2 * i, (unsigned char)name[i]);
    u16(e + 0x40, n ? (unsigned)(n + 1) * 2 : 0);
    e[0x42] = (unsigned char)type;
    e[0x43] = 1;
    u32(e + 0x44, 0xFFFFFFFF);
    u32(e + 0x48, 0xFFFFFFFF);
    u32(e + 0x4C, child);
    u32(e + 0x74, start);
    u32(e + 0x78, size);
}

int main(int argc, char** argv) {
    unsigned char b[16] = {0};
    if (argc < 3) return 2;
    size_t sheet_list, i;
    unsigned char* fat = file + 512 * 10;
    const void* handle = NULL;
    FILE* f;
    int rc;

    /* globals: BOF, code page UTF-16, one sheet, EOF */
    bof(0x0005);
    u16(b, 1200);
    record(0x0042, b, 2);
    sheet_list = len;
    memset(b, 0, sizeof b);
    b[6] = 1; /* name "S" */
    b[8] = 'S';
    record(0x0085, b, 9);
    record(0x000A, b, 0);
    u32(stream + sheet_list + 4, (unsigned)len);
    /* the sheet: BOF, DIMENSIONS of one cell, LABEL at A1 and at F1 or A1 again, EOF */
    bof(0x0010);
    memset(b, 0, sizeof b);
    u32(b + 4, 1);
    u16(b + 10, 1);
    record(0x0200, b, 14);
    label(0, 0);
    label(0, strcmp(argv[2], "twice") == 0 ? 0 : 5);
    record(0x000A, b, 0);

    /* compound document: header, stream in sectors 0-7, directory 8, FAT 9 */
    memcpy(file, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    u16(file + 0x18, 0x3E);
    u16(file + 0x1A, 3);
    u16(file + 0x1C, 0xFFFE);
    u16(file + 0x1E, 9);
    u16(file + 0x20, 6);
    u32(file + 0x2C, 1);
    u32(file + 0x30, 8);
    u32(file + 0x38, 4096);
    u32(file + 0x3C, 0xFFFFFFFE);
    u32(file + 0x44, 0xFFFFFFFE);
    for (i = 0; i < 109; ++i) u32(file + 0x4C + 4 * i, i == 0 ? 9 : 0xFFFFFFFF);
    dir_entry(file + 512 * 9, "Root Entry", 5, 1, 0xFFFFFFFE, 0);
    dir_entry(file + 512 * 9 + 128, "Workbook", 2, 0xFFFFFFFF, 0, 4096);
    for (i = 0; i < 128; ++i) u32(fat + 4 * i, 0xFFFFFFFF);
    for (i = 0; i < 8; ++i) u32(fat + 4 * i, i < 7 ? (unsigned)i + 1 : 0xFFFFFFFE);
    u32(fat + 4 * 8, 0xFFFFFFFE);
    u32(fat + 4 * 9, 0xFFFFFFFD);

    if (argc < 3 || !(f = fopen(argv[1], "wb"))) return 2;
    fwrite(file, 1, sizeof file, f);
    fclose(f);
    rc = freexl_open(argv[1], &handle);
    printf("freexl_open: %d\n", rc);
    fflush(stdout);
    if (handle) freexl_close(handle);
    return 0;
}
CEOF
cc -g -fsanitize=address -o "$dir/repro" "$dir/repro.c" -lfreexl
for case in outside twice; do
    echo "LABEL $case:"
    if ASAN_OPTIONS=detect_leaks=1 "$dir/repro" "$dir/label-$case.xls" "$case" 2> "$dir/report"; then
        echo "no leak"
    else
        cat "$dir/report"
        echo "FreeXL leaks"
    fi
done
