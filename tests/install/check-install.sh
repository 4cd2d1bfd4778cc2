#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, checks the installed files (desktop entry,
# AppStream metadata, icons, manual page), then moves the installed tree elsewhere and runs the
# installed program headless: it must render the main page from its own share/selvanor.
#   check-install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
root="$work/stage/usr"
fail() { echo "install: $*" >&2; exit 1; }

for f in bin/selvanor share/selvanor/texts/Zodiacs share/selvanor/layouts/MainPage.json \
    share/selvanor/sprites/LigthTheme share/selvanor/icons/selvanor-64.png \
    share/applications/org.selvanor.Selvanor.desktop \
    share/metainfo/org.selvanor.Selvanor.metainfo.xml share/man/man1/selvanor.1 \
    share/icons/hicolor/scalable/apps/selvanor.svg; do
    [ -e "$root/$f" ] || fail "missing $f"
done
for size in 48 64 128 256 512; do
    png="$root/share/icons/hicolor/${size}x${size}/apps/selvanor.png"
    [ -f "$png" ] || fail "missing icon $size"
    # width and height of the PNG header must be the folder's size
    read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
        awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon $size is ${w}x${h}"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$root/share/applications/org.selvanor.Selvanor.desktop"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/share/metainfo/org.selvanor.Selvanor.metainfo.xml" >/dev/null
fi
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z "$root/share/man/man1/selvanor.1" 2>&1)
    [ -z "$warnings" ] || fail "manual page: $warnings"
fi
# Every option and subcommand the program knows is in its manual page.
manual=$(sed 's/\\-/-/g' "$root/share/man/man1/selvanor.1")
for word in $("$root/bin/selvanor" --help | grep -o -- '--[a-z-]*\|profile\|reminder' | sort -u); do
    grep -q -- "$word" <<<"$manual" || fail "the manual page lacks $word"
done
grep -q '^Exec=selvanor$' "$root/share/applications/org.selvanor.Selvanor.desktop" ||
    fail "the desktop entry does not start selvanor"

# A staged install may be moved: the program finds its resources from where it is.
mv "$work/stage/usr" "$work/moved"
root="$work/moved"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_DATA_HOME="$work/share" SELVANOR_SAVE_PASSWORD=install-check
cat >"$work/profile.json" <<'JSON'
{"UserSex":"Female","UserBirthday":"1990-03-05T00:00:00.0000000","CurrentTheme":"DarkTheme","IsFirstLoad":false,"CountOfDarkWatched":0,"Themes":[]}
JSON
"$root/bin/selvanor" profile import "$work/profile.json" >/dev/null
printf 'frames 40\nshot %s\ndump %s\n' "$work/main.png" "$work/main.json" >"$work/script"
run() {
    "$root/bin/selvanor" --headless --size 360x780 --no-analytics --now 2027-01-01T09:00:00 \
        --script "$work/script"
}
run
[ -s "$work/main.png" ] || fail "no picture of the main page"
/usr/bin/python3 - "$work/main.json" <<'PY' || fail "the main page is not shown"
import json, sys
elements = json.load(open(sys.argv[1]))["elements"]
sys.exit(0 if any(e["path"] == "MainPage" and e["shown"] for e in elements) else 1)
PY

# Without its installed layout the installed program cannot start: it reads no other tree.
rm "$root/share/selvanor/layouts/MainPage.json"
if run 2>/dev/null; then
    fail "the installed program read resources from outside its prefix"
fi
echo "install: staged, moved and ran from $root"
