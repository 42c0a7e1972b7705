#!/usr/bin/env bash
# Runs the crafted hostile inputs through every output of the command, each under `timeout 30`
# and a 4 GB address-space limit, and prints the time and peak memory of each run.
# Usage: fuzz/crafted-inputs.sh [SHEETMILL] [FOLDER]
#   SHEETMILL: the command (default build/release/frontend/sheetmill, else build/test's)
#   FOLDER: where the inputs and outputs go (default a new temporary folder, removed at the end)
# The inputs (made here by python3, a few bytes to 1 MB each):
#   sections-2000.dwf    a DWF 6 package of 2,000 plot sections (8 KB)
#   sections-20000.dwf   20,000 sections (more than a package may hold)
#   one-stream-200.dwf   200 sections that name one W2D stream of 20,000 lines
#   inflating.dwfx       a DWFx package whose page inflates to 500 MB of path segments
#   mtext.dxf            one MTEXT of 1.9 million letters
#   hatch.dxf            one pattern hatch of a pattern far finer than its area
#   hatch-890k.dxf       one hatch of 890,000 pattern lines (within the drawing's budget, not an
#                        R12 save's)
#   w3d-names.dwf        a model section whose W3D stream opens 40,000 segments of one name
#                        (deflated: 400 bytes)
#   polylines-120.dwf    one W2D stream of 120 polylines of 65,791 16-bit points (31.6 MB
#                        inflated, 47 KB)
#   polylines-shared.dwf 200 sections that name one stream of 6 such polylines (3 KB)
#   sections-4000.dwf    4,000 plot sections, each a layout, of one stream of a line
#   pages-4000.dwfx      a DWFx package (the command's export of a line) of 4,000 sections that
#                        name its one page
#   images-50000.dwf     one stream of 50,000 equal 16 x 16 PNG images (126 KB)
#   images-1500.dwf      one stream of 1,500 different 2 x 2 PNG images
#   r2.6-length.dwg      the R2.6 sample of the data folder (MC_DATA_DIR, else ../shared/data, when
#                        there) with a record's length past its section's end (byte 1096 set to 4)
#   r2.6-endblk.dwg      the same sample with its first block record made an end of block
# Exit status 1 when a run ends by the time limit, the memory limit or a signal.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sheetmill=${1:-}
if [[ -z "$sheetmill" ]]; then
  for s in "$root/build/release/frontend/sheetmill" "$root/build/test/frontend/sheetmill"; do
    [[ -x "$s" ]] && sheetmill=$s && break
  done
fi
[[ -x "$sheetmill" ]] || { echo "no sheetmill built (give its path)" >&2; exit 2; }
folder=${2:-}
remove=0
if [[ -z "$folder" ]]; then
  folder=$(mktemp -d)
  remove=1
fi
mkdir -p "$folder"

python3 - "$folder" "$sheetmill" "${MC_DATA_DIR:-$root/../shared/data}" <<'EOF'
import sys, zipfile, os, subprocess
folder, sheetmill, data_dir = sys.argv[1], sys.argv[2], sys.argv[3]

def package(path, sections, stream_of, stream_bytes):
    with zipfile.ZipFile(path + ".zip", "w", zipfile.ZIP_DEFLATED) as z:
        manifest = ['<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0"><dwf:Sections>']
        written = set()
        for i in range(sections):
            href = stream_of(i)
            manifest.append('<dwf:Section type="com.autodesk.dwf.ePlot" name="s%d" title="Sheet"><dwf:Toc>'
                            '<dwf:Resource role="2d streaming graphics" mime="application/x-w2d" href="%s"/>'
                            '</dwf:Toc></dwf:Section>' % (i, href))
            if href not in written:
                written.add(href)
                z.writestr(href, stream_bytes)
        manifest.append('</dwf:Sections></dwf:Manifest>')
        z.writestr("manifest.xml", "".join(manifest))
    with open(path, "wb") as out, open(path + ".zip", "rb") as zipped:
        out.write(b"(DWF V06.00)" + zipped.read())
    os.remove(path + ".zip")

line = b"\x0c\x01\x00\x01\x00\x05\x00\x05\x00"
package(os.path.join(folder, "sections-2000.dwf"), 2000, lambda i: "s\\one.w2d", b"(W2D V06.00)" + line + b"(EndOfDWF)")
package(os.path.join(folder, "sections-20000.dwf"), 20000, lambda i: "s\\one.w2d", b"(W2D V06.00)" + line + b"(EndOfDWF)")
package(os.path.join(folder, "one-stream-200.dwf"), 200, lambda i: "s\\one.w2d",
        b"(W2D V06.00)" + line * 20000 + b"(EndOfDWF)")

# A DWFx package (the command's export of a line) whose page gets 500 MB of path segments,
# deflated as they are written; and one whose manifest's section is repeated 4,000 times over
# its one page.
import re
tiny = os.path.join(folder, "tiny.dxf")
with open(tiny, "w") as f:
    f.write("0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n0\nENDSEC\n0\nEOF\n")
subprocess.run([sheetmill, tiny, os.path.join(folder, "tiny.dwfx")], stdout=subprocess.DEVNULL, check=True)
with zipfile.ZipFile(os.path.join(folder, "tiny.dwfx")) as source, \
     zipfile.ZipFile(os.path.join(folder, "inflating.dwfx"), "w", zipfile.ZIP_DEFLATED) as z, \
     zipfile.ZipFile(os.path.join(folder, "pages-4000.dwfx"), "w", zipfile.ZIP_DEFLATED) as pages:
    for item in source.infolist():
        data = source.read(item.filename)
        if item.filename == "dwf/manifest.xml":
            text = data.decode()
            a = text.index("<dwf:Section ")
            b = text.index("</dwf:Section>") + len("</dwf:Section>")
            section = re.sub(r'<dwf:Resource role="descriptor"[^>]*/>', "", text[a:b])
            pages.writestr(item, (text[:a] + "".join(section.replace('name="', 'name="p%d_' % i, 1) for i in range(4000)) +
                                  text[b:]).encode())
        else:
            pages.writestr(item, data)
        if not item.filename.endswith(".fpage"):
            z.writestr(item.filename, data)
            continue
        head, tail = data.rsplit(b"</FixedPage>", 1)
        with z.open(item.filename, "w", force_zip64=True) as page:
            page.write(head + b'<Path Stroke="#FF000000" StrokeThickness="1" Data="M 0,0')
            chunk = b" L 1,1 L 2,0" * 100000
            for _ in range(500 * 1000 * 1000 // len(chunk)):
                page.write(chunk)
            page.write(b'"/></FixedPage>' + tail)
os.remove(tiny)
os.remove(os.path.join(folder, "tiny.dwfx"))

def dxf(path, entities):
    with open(path, "w") as f:
        f.write("0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n")
        f.write(entities)
        f.write("0\nENDSEC\n0\nEOF\n")

letters = "abcdefghij" * 190000
parts = [letters[i:i + 250] for i in range(0, len(letters), 250)]
mtext = "0\nMTEXT\n5\n2A\n100\nAcDbEntity\n8\n0\n100\nAcDbMText\n10\n0\n20\n0\n30\n0\n40\n1\n41\n100\n"
mtext += "".join("3\n%s\n" % p for p in parts[:-1]) + "1\n%s\n" % parts[-1]
dxf(os.path.join(folder, "mtext.dxf"), mtext)

hatch = ("0\nHATCH\n5\n2B\n100\nAcDbEntity\n8\n0\n100\nAcDbHatch\n10\n0\n20\n0\n30\n0\n210\n0\n220\n0\n230\n1\n"
         "2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n4\n")
for x0, y0, x1, y1 in ((0, 0, 1000, 0), (1000, 0, 1000, 1000), (1000, 1000, 0, 1000), (0, 1000, 0, 0)):
    hatch += "72\n1\n10\n%d\n20\n%d\n11\n%d\n21\n%d\n" % (x0, y0, x1, y1)
hatch += "97\n0\n75\n0\n76\n1\n52\n0\n41\n0.001\n77\n0\n78\n1\n53\n45\n43\n0\n44\n0\n45\n-0.0001\n46\n0.0001\n79\n0\n98\n0\n"
dxf(os.path.join(folder, "hatch.dxf"), hatch)
dxf(os.path.join(folder, "hatch-890k.dxf"),
    hatch.replace("41\n0.001\n", "41\n0.0005\n").replace("45\n-0.0001\n46\n0.0001\n", "45\n-0.0011225\n46\n0.0011225\n"))

import zlib
w3d = b";; HSF V6.30 \n" + b"Z" + zlib.compress(b"(\x01a)" * 40000) + b"\x00"
with zipfile.ZipFile(os.path.join(folder, "w3d.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("manifest.xml", '<dwf:Manifest xmlns:dwf="DWF-Manifest:6.0" version="6.0"><dwf:Sections>'
               '<dwf:Section type="com.autodesk.dwf.eModel" name="m1" title="Model"><dwf:Toc>'
               '<dwf:Resource role="3d streaming graphics" mime="application/x-w3d" href="m1\\model.w3d"/>'
               '</dwf:Toc></dwf:Section></dwf:Sections></dwf:Manifest>')
    z.writestr("m1\\model.w3d", w3d)
with open(os.path.join(folder, "w3d-names.dwf"), "wb") as out, open(os.path.join(folder, "w3d.zip"), "rb") as zipped:
    out.write(b"(DWF V06.00)" + zipped.read())
os.remove(os.path.join(folder, "w3d.zip"))

import struct
# Polylines of 65,791 points (the count's escape: 0, then 256 less in 16 bits), to and fro.
polyline = b"\x10\x00\xff\xff" + (struct.pack("<hh", 1, 1) + struct.pack("<hh", -1, 0)) * (65791 // 2) + \
    struct.pack("<hh", 1, 1)
package(os.path.join(folder, "polylines-120.dwf"), 1, lambda i: "s\\one.w2d", b"(W2D V06.00)" + polyline * 120 + b"(EndOfDWF)")
package(os.path.join(folder, "polylines-shared.dwf"), 200, lambda i: "s\\one.w2d",
        b"(W2D V06.00)" + polyline * 6 + b"(EndOfDWF)")
package(os.path.join(folder, "sections-4000.dwf"), 4000, lambda i: "s\\one.w2d", b"(W2D V06.00)" + line + b"(EndOfDWF)")

# Images: { size, opcode 12 (PNG), columns, rows, two relative corners, identifier, no colour
# map, the PNG's size and bytes }, each over the one before.
def png(size, rgb):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(rgb) * size for _ in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
def image(identifier, first, picture, size):
    body = struct.pack("<hhh", 12, size, size)
    body += struct.pack("<ii", 0, 0) if first else struct.pack("<ii", -size, -size)
    body += struct.pack("<ii", size, size) + struct.pack("<iii", identifier, 0, len(picture)) + picture + b"}"
    return b"{" + struct.pack("<i", len(body)) + body
same = png(16, (0x40, 0x80, 0xC0))
package(os.path.join(folder, "images-50000.dwf"), 1, lambda i: "s\\one.w2d",
        b"(W2D V06.00)" + b"".join(image(i + 1, i == 0, same, 16) for i in range(50000)) + b"(EndOfDWF)")
package(os.path.join(folder, "images-1500.dwf"), 1, lambda i: "s\\one.w2d",
        b"(W2D V06.00)" + b"".join(image(i + 1, i == 0, png(2, (i & 0xFF, i >> 8, 0x40)), 2) for i in range(1500)) +
        b"(EndOfDWF)")

# One byte of the R2.6 sample changed, when the data folder is there.
r26 = os.path.join(data_dir, "dwg/pre-r12/r2.6-entities.dwg")
if os.path.exists(r26):
    for name, offset, value in (("r2.6-length.dwg", 1096, 4), ("r2.6-endblk.dwg", 2758, 13)):
        damaged = bytearray(open(r26, "rb").read())
        damaged[offset] = value
        open(os.path.join(folder, name), "wb").write(bytes(damaged))
EOF

status=0
printf '%-20s %-8s %8s %10s %6s\n' input output seconds "peak MB" exit
for input in sections-2000.dwf sections-20000.dwf one-stream-200.dwf inflating.dwfx mtext.dxf hatch.dxf hatch-890k.dxf \
  w3d-names.dwf polylines-120.dwf polylines-shared.dwf sections-4000.dwf pages-4000.dwfx images-50000.dwf \
  images-1500.dwf r2.6-length.dwg r2.6-endblk.dwg; do
  [[ -f "$folder/$input" ]] || continue
  for output in dxf dwg12.dxf dwg12.dwg pdf dwf dwfx; do
    release=""
    [[ "$output" == dwg12.* ]] && release="/12"
    out="$folder/out-${input%%.*}.$output"
    rc=0
    /usr/bin/time -f '%e %M' -o "$folder/time.txt" \
      bash -c 'ulimit -v 4194304; exec timeout -s KILL 30 "$@"' _ "$sheetmill" "$folder/$input" "$out" $release \
      >"$folder/log.txt" 2>&1 || rc=$?
    read -r seconds kb <"$folder/time.txt" || true
    # The time file holds a line about the signal first when the run was killed.
    seconds=$(tail -1 "$folder/time.txt" | cut -d' ' -f1)
    kb=$(tail -1 "$folder/time.txt" | cut -d' ' -f2)
    printf '%-20s %-8s %8s %10s %6s\n' "$input" "$output" "$seconds" "$((${kb:-0} / 1024))" "$rc"
    if [[ $rc -ge 124 ]]; then status=1; fi
    # The output and the images written beside it.
    rm -f "$out" "$folder/out-${input%%.*}"_*
  done
done
[[ $remove -eq 0 ]] || rm -rf "$folder"
exit "$status"
