#!/usr/bin/env bash
# check_install.sh BUILD_DIR: installs the build into a fresh prefix and checks it as a desktop
# would: the desktop entry and the metainfo validate, every icon size is there, and the installed
# program finds its resources without options and reaches the lobby. The metainfo's addresses are
# not fetched (--no-net): they are the published site's, which a build cannot reach.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
desktop-file-validate "$prefix"/share/applications/*.desktop
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml
for size in 16 24 32 48 64 128 256 512; do
    icon=$(echo "$prefix"/share/icons/hicolor/${size}x${size}/apps/*.png)
    [ -f "$icon" ] || { echo "no ${size}x${size} icon" >&2; exit 1; }
    file_size=$(python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print(*struct.unpack('>II', d[16:24]))" "$icon")
    [ "$file_size" = "$size $size" ] || { echo "$icon is $file_size" >&2; exit 1; }
done

# The scores server's unit starts the installed server.
unit="$prefix/lib/systemd/system/emoji-trio-scores.service"
[ -f "$unit" ] || { echo "no systemd unit for the scores server" >&2; exit 1; }
grep -q "^ExecStart=$prefix/bin/emoji-trio-scores " "$unit" ||
    { echo "the unit does not start $prefix/bin/emoji-trio-scores" >&2; exit 1; }
[ -x "$prefix/bin/emoji-trio-scores" ] || { echo "no scores server installed" >&2; exit 1; }

# From another folder, with a home of its own, so that nothing beside the build is found.
cd "$work"
HOME=$work/home "$prefix"/bin/emoji-trio --headless --seconds 3 --state "$work/state.json" \
    2>"$work/log"
python3 - "$work/state.json" <<'PY'
import json, sys
state = json.load(open(sys.argv[1]))
if state["shown"] != ["Forms.Lobby"] or state["errors"]:
    sys.exit(f"the installed game shows {state['shown']}, errors {state['errors']}")
PY
echo "installed game reaches the lobby"
