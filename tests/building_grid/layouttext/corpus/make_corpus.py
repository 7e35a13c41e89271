#!/usr/bin/env python3
"""Writes the damaged layout files the reader must survive. Run it from this folder."""
import random

CRLF = "\r\n"


def layout(rows=4, cols=3, hand=False, rows_line=None):
    lines = ["", "Dalmora2005-01-01-Hand" if hand else "Dalmora2005-01-01"]
    lines.append(rows_line or f"Dalmora2005-01-01Rows={rows}")
    lines.append(f"Dalmora2005-01-01Cols={cols}")
    floors = ["Dalmora2005-01-01Col0Begin"]
    for row, label in ((2, "2"), (3, "1")):
        floors += [str(row), label, "0", str(row), "0", "1440", "240"]
    floors.append("Dalmora2005-01-01Col0End")
    headers = ["Dalmora2005-01-01Row1Begin"]
    for col in (1, 2):
        headers += ["1", str(col), str(col), "1", str(col), "1440", "285"]
    headers.append("Dalmora2005-01-01Row1End")
    cells = ["Dalmora2005-01-01CellBegin"]
    for row, label in ((2, "2"), (3, "1")):
        for col in (1, 2):
            cells += [str(row), str(col), f"{label}0{col}", label, "16777215", "0", "1440", "240"]
            if hand:
                cells += [f"R{row}{col}", "B7"]
    cells.append("Dalmora2005-01-01CellEnd")
    return lines, floors, headers, cells


def write(name, text, encoding="gb18030"):
    with open(name, "wb") as f:
        f.write(text.encode(encoding) if isinstance(text, str) else text)


def main():
    head, floors, headers, cells = layout()
    whole = head + floors + headers + cells
    # Cut inside the third cell: two complete cells survive.
    cut = len(head + floors + headers) + 1 + 2 * 8 + 5
    write("truncated.lvg", CRLF.join(whole[:cut]))
    # Cells before floors: every section test meets the wrong line.
    write("reordered.lvg", CRLF.join(head + cells + floors + headers) + CRLF)
    # Sizes no grid can hold, numbers out of range, one caption of 200,000 characters.
    head, floors, headers, cells = layout(rows=2000000000, cols=2000000000)
    cells[3] = "9" * 200000
    cells[1] = "99999999999"
    cells[7] = "1e400"
    write("oversized.lvg", CRLF.join(head + floors + headers + cells) + CRLF)
    rng = random.Random(7)
    write("binary.lvg", bytes(rng.randrange(256) for _ in range(65536)))
    # A valid start, then noise where the floors should be.
    head, _, _, _ = layout()
    noise = bytes(rng.randrange(256) for _ in range(4096)).replace(b"\r", b"")
    write("binary-after-marker.lvg", CRLF.join(head).encode() + CRLF.encode() + noise)


if __name__ == "__main__":
    main()
