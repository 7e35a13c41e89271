#!/usr/bin/env bash
# Whole runs of the command-line tools on large and hostile inputs, with wall time and peak
# memory, so that it can be seen whether laying out and reading stay bounded and grow linearly.
#
#   bench/hostile_inputs.sh [BUILD_DIR]      BUILD_DIR holds apps/*-tool (default build/release)
#
# Each series grows one input; "cells" is what grows: table cells for CSV input, rooms for
# building layout files, lines and texts for print layout files. The inputs are generated,
# always the same, in a temporary directory that is removed at the end. A run is killed after
# TIMEOUT seconds (default 120), and its address space is capped at MEM_CAP_MIB (default 8192)
# so that a runaway input fails on its own instead of starving the machine.
set -u

build=$(realpath "${1:-build/release}")
pagemont=$build/apps/pagemont-tool/pagemont-tool
lorvane=$build/apps/lorvane-tool/lorvane-tool
timeout=${TIMEOUT:-120}
cap_mib=${MEM_CAP_MIB:-8192}
for tool in "$pagemont" "$lorvane"; do
    [[ -x $tool ]] || { echo "no $tool; build the tools first" >&2; exit 64; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/xdg"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work/xdg PAGEMONT_SETTINGS_DIR=$work/settings
gen="python3 $work/gen.py"

cat >"$work/gen.py" <<'EOF'
# Writes one generated input and prints how many cells, rooms or items it holds.
import sys

CRLF = "\r\n"

def csv(path, cols, rows):
    with open(path, "w", newline="") as f:
        f.write(",".join(f"c{c}" for c in range(1, cols + 1)) + "\r\n")
        for r in range(1, rows + 1):
            f.write(",".join(f"r{r}c{c}" for c in range(1, cols + 1)) + "\r\n")
    print(cols * rows)

def lvg(path, target, caption_len, room_cols):
    """A building of room_cols rooms a floor, as many floors as reach about target bytes."""
    M = "Dalmora2005-01-01"
    per_room = caption_len + 45  # the room's other seven lines, roughly
    floors = max(1, target // (per_room * room_cols))
    rows, cols = floors + 2, room_cols + 1
    out = ["", M, f"{M}Rows={rows}", f"{M}Cols={cols}", f"{M}Col0Begin"]
    for i in range(floors):
        row = rows - 1 - i  # the top floor on the first body row
        out += [str(row), str(floors - i), "0", str(row), "0", "1797", "240"]
    out += [f"{M}Col0End", f"{M}Row1Begin"]
    for c in range(1, cols):
        out += ["1", str(c), str(c), "1", str(c), "1797", "285"]
    out += [f"{M}Row1End", f"{M}CellBegin"]
    for i in range(floors):
        row = rows - 1 - i
        for c in range(1, cols):
            caption = f"r{row}c{c}".ljust(caption_len, "x")
            out += [str(row), str(c), caption, str(floors - i), "16777215", "0", "1797", "240"]
    out += [f"{M}CellEnd", ""]
    with open(path, "w", encoding="gbk", newline="") as f:
        f.write(CRLF.join(out))
    print(floors * room_cols)

def ptlx(path, target, pages):
    """pages pages of lines and texts in turn, filled evenly up to about target bytes."""
    R = "##Release2004-10-23"
    items = 0
    with open(path, "w", encoding="gbk", newline="") as f:
        f.write(CRLF.join(["", R, f"{R}PageWidth=11907", f"{R}PageHeight=16840", ""]))
        for p in range(pages):
            lines, texts, size = [], [], 0
            while f.tell() + size < (p + 1) * target // pages:
                i = len(texts)
                x, y = 567 + 1134 * (i % 9), 567 + 300 * (i // 9 % 50)
                lines += ["1", "0", "0", "0", "14737632", str(x), str(y), str(x + 1134), str(y)]
                texts += ["0", "0", "宋体", "10.5", "0", str(x + 72), str(y + 60), f"r{i // 9 + 1}c{i % 9 + 1}"]
                size += sum(len(s.encode("gbk")) + 2 for s in lines[-9:] + texts[-8:])
                items += 2
            f.write(CRLF.join([f"{R}[{p}]", f"{R} PLine Begin", *lines, f"{R} PLine End",
                               f"{R} Text Begin", *texts, f"{R} Text End", ""]))
        f.write(CRLF)
    print(items)

def items(path):
    """The lines and texts a print layout file holds."""
    counts, section = {"PLine": 0, "Text": 0}, None
    with open(path, encoding="gbk", newline="") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if line.endswith(" Begin"):
                section = line.split()[-2]
            elif line.endswith(" End"):
                section = None
            elif section:
                counts[section] += 1
    print(counts["PLine"] // 9 + counts["Text"] // 8)

kind, args = sys.argv[1], sys.argv[2:]
{"csv": csv, "lvg": lvg, "ptlx": ptlx, "items": items}[kind](args[0], *map(int, args[1:]))
EOF

MiB=$((1024 * 1024))
declare -A seconds peak count series_first series_last
printf '%-26s %11s %10s %8s %9s %5s  %s\n' case bytes cells seconds 'peak MiB' exit 'stderr, first line'

# run SERIES CASE INPUT CELLS COMMAND...: one timed run of COMMAND, standard output discarded.
run() {
    local series=$1 name=$2 input=$3 cells=$4
    shift 4
    (ulimit -v $((cap_mib * 1024)); /usr/bin/time -f '%e %M' -o "$work/time" \
        timeout -k 5 "$timeout" "$@" >/dev/null 2>"$work/err")
    local code=$? s kib note
    read -r s kib < <(tail -n 1 "$work/time")
    note=$(head -n 1 "$work/err")
    ((code == 124)) && note="killed after ${timeout} s"
    printf '%-26s %11d %10d %8.2f %9.1f %5d  %s\n' "$name" "$(stat -c %s "$input")" "$cells" "$s" \
        "$(bc -l <<<"$kib / 1024")" "$code" "$note"
    # Only finished runs take part in the ratios: a killed one says nothing about its growth.
    if [[ -n $series ]] && ((code != 124)); then
        seconds[$name]=$s peak[$name]=$kib count[$name]=$cells
        series_last[$series]=$name
        [[ -n ${series_first[$series]:-} ]] || series_first[$series]=$name
    fi
}

for size in 250x1000 500x1000 1000x1000 100x25000 100x50000 100x100000; do
    cols=${size%x*} rows=${size#*x}
    series=csv-wide; ((cols == 100)) && series=csv-long
    in=$work/t$size.csv
    cells=$($gen csv "$in" "$cols" "$rows")
    run $series "layout $size" "$in" "$cells" "$pagemont" layout "$in" -o "$work/t$size.ptlx"
done
written=$work/t1000x1000.ptlx
if [[ -s $written ]]; then
    run '' "list (layout 1000x1000)" "$written" "$($gen items "$written")" "$pagemont" list "$written"
fi

# Rooms with 600-character captions fit the grid's 100,000 cells even at 60 MiB; short
# captions at 2,000 rooms a floor pass that limit from 10 MiB on.
for mib in 1 10 60; do
    in=$work/rooms$mib.lvg
    run lvg-valid "open ${mib} MiB, long captions" "$in" "$($gen lvg "$in" $((mib * MiB)) 600 99)" \
        "$lorvane" open "$in"
done
for mib in 10 60; do
    in=$work/over$mib.lvg
    run lvg-over "open ${mib} MiB, >100k rooms" "$in" "$($gen lvg "$in" $((mib * MiB)) 6 2000)" \
        "$lorvane" open "$in"
done

# As many pages as a written file keeps, then the same bytes spread over far more pages.
for mib in 1 10 60; do
    in=$work/items$mib.ptlx
    run ptlx-131 "list ${mib} MiB, 131 pages" "$in" "$($gen ptlx "$in" $((mib * MiB)) 131)" \
        "$pagemont" list "$in"
done
for mib in 1 60; do
    in=$work/pages$mib.ptlx
    run ptlx-pages "list ${mib} MiB, 1 KiB pages" "$in" "$($gen ptlx "$in" $((mib * MiB)) $((mib * 1024)))" \
        "$pagemont" list "$in"
done

# ratio SMALL LARGE VALUE: how much more VALUE per cell the large case took; times below the
# clock's resolution count as 0.01 s.
ratio() {
    local -n of=$3
    bc -l <<<"a = ${of[$1]}; if (a < 0.01) a = 0.01; (${of[$2]} / ${count[$2]}) / (a / ${count[$1]})"
}
echo
echo "Growth per cell from the smallest to the largest finished case of each series"
echo "(1.0 is linear; peak memory includes what the tool takes at start-up, so per cell it falls;"
echo "the last column is the memory each further cell added):"
printf '%-10s %-28s %-28s %10s %10s %12s\n' series small large 'time/cell' 'MiB/cell' 'bytes/cell'
for series in csv-wide csv-long lvg-valid lvg-over ptlx-131 ptlx-pages; do
    a=${series_first[$series]:-} b=${series_last[$series]:-}
    if [[ -z $a || $a == "$b" ]]; then
        printf '%-10s %s\n' "$series" "fewer than two finished cases"
        continue
    fi
    printf '%-10s %-28s %-28s %10.2f %10.2f %12.0f\n' "$series" "$a" "$b" \
        "$(ratio "$a" "$b" seconds)" "$(ratio "$a" "$b" peak)" \
        "$(bc -l <<<"(${peak[$b]} - ${peak[$a]}) * 1024 / (${count[$b]} - ${count[$a]})")"
done
