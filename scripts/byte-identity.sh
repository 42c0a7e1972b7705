#!/bin/sh
# Converts every DWG and DXF sample to every save form (DWG, DXF, PDF, and the DWF 6,
# single-stream W2D and DWFx exports) with the clock fixed and writes one line
# per output (input, form, exit status, SHA-256 of the output) to MANIFEST, so that two builds'
# outputs can be compared byte for byte: `diff before.txt after.txt`.
# Usage: scripts/byte-identity.sh SHEETMILL MANIFEST [DATA_DIR] [JOBS]
set -eu
sheetmill=$(realpath "$1")
manifest=$2
data=${3:-$(dirname "$0")/../../shared/data}
jobs=${4:-4}
[ -x "$sheetmill" ] || { echo "no sheetmill at $1" >&2; exit 2; }
[ -d "$data" ] || { echo "no sample folder at $data" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1800000000 TZ=UTC
find "$data/dwg" "$data/dxf" -type f \( -iname '*.dwg' -o -iname '*.dxf' \) | sort > "$work/inputs"
# One job per input: every form in turn, each output hashed and removed.
cat > "$work/one.sh" <<'ONE'
#!/bin/sh
in=$1; sheetmill=$2; work=$3
key=$(printf '%s' "$in" | sha256sum | cut -c1-16)
for form in "dwg /12" "dwg /14" "dwg /2000" "dwg /2004" "dwg /2007" "dwg /2010" \
            "dxf /12" "dxf /2000" "dxf /2010" "dxf /2000 /BINARY" "pdf -" \
            "dwf /60B" "dwf /55C" "dwfx /60D"; do
  ext=${form%% *}; sw=${form#* }; [ "$sw" = - ] && sw=
  out="$work/$key.$ext"
  rm -f "$out"
  # shellcheck disable=SC2086
  if "$sheetmill" "$in" "$out" $sw > /dev/null 2>&1; then rc=0; else rc=$?; fi
  if [ -f "$out" ]; then sum=$(sha256sum "$out" | cut -c1-64); else sum=none; fi
  rm -f "$out"
  printf '%s\t%s\t%s\t%s\n' "$(basename "$(dirname "$in")")/$(basename "$in")" "$form" "$rc" "$sum"
done
ONE
chmod +x "$work/one.sh"
xargs -P "$jobs" -I{} "$work/one.sh" {} "$sheetmill" "$work" < "$work/inputs" > "$work/lines"
sort "$work/lines" > "$manifest"
echo "$(wc -l < "$manifest") outputs of $(wc -l < "$work/inputs") inputs in $manifest"
