#!/bin/sh
# Checks the committed art: the generated files match their scripts, and SDL2_image loads every picture.
#   tools/art/check.sh [SHEET.png]   (the contact sheet of every picture goes to SHEET.png, default in $TMPDIR)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
sheet=${1:-${TMPDIR:-/tmp}/dungeon-art-sheet.png}
status=0

python3 tools/art/make_art.py --check || { echo "resources/UI or Effect/Art is stale: run tools/art/make_art.py"; status=1; }
python3 tools/art/make_guide_art.py --check >/dev/null || { echo "resources/UserGuid is stale: run tools/art/make_guide_art.py"; status=1; }
if [ -d tools/icons/node_modules/@iconify-json/game-icons ]; then
    node tools/icons/extract.mjs --check || { echo "resources/Icon is stale: run node tools/icons/extract.mjs"; status=1; }
else
    echo "skipping the icon check: run (cd tools/icons && npm ci) first"
fi

pictures=$(find resources -name '*.svg' | sort)
if tools/art/preview.sh "$sheet" 96 16 $pictures >/dev/null; then
    echo "$(echo "$pictures" | wc -l) pictures load; sheet: $sheet"
else
    echo "some pictures do not load (see above)"
    status=1
fi
exit $status
