#!/bin/sh
# Builds tools/art/preview.c and draws pictures through SDL2_image onto one contact sheet.
#   tools/art/preview.sh OUT.png CELL COLUMNS FILE...
# Exits non-zero when a picture does not load.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
bin=${TMPDIR:-/tmp}/dungeon-art-preview
if [ ! -x "$bin" ] || [ "$here/preview.c" -nt "$bin" ]; then
    cc -std=c11 -O1 -Wall -Wextra -Werror -o "$bin" "$here/preview.c" $(pkg-config --cflags --libs sdl2 SDL2_image)
fi
exec "$bin" "$@"
