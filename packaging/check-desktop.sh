#!/usr/bin/env bash
# The desktop entry and the MIME types: desktop-file-validate passes the
# entry, it opens exactly the types the MIME file defines, and in a MIME
# database made of the desktop's own types and these, project files of
# either letter case get their types while a makefile named .mak stays one.
# Skipped (77) without desktop-file-validate or update-mime-database.
# Usage: check-desktop.sh SOURCE-DIR
set -uo pipefail
src=$(cd "$1" && pwd)
here=$src/packaging
for tool in desktop-file-validate update-mime-database; do
  command -v $tool >/dev/null || { echo "check-desktop: no $tool; skipped"; exit 77; }
done
failed=0
fail() { echo "check-desktop: $*" >&2; failed=1; }

out=$(desktop-file-validate "$here/quillon.desktop" 2>&1) && [ -z "$out" ] ||
  fail "desktop-file-validate: $out"
entry_types=$(sed -n 's/^MimeType=//p' "$here/quillon.desktop" | tr ';' '\n' | sed '/^$/d' | sort)
xml_types=$(grep -o '<mime-type type="[^"]*"' "$here/quillon-mime.xml" | cut -d'"' -f2 | sort)
[ "$entry_types" = "$xml_types" ] ||
  fail "MimeType= [$(echo $entry_types)] is not the MIME file's [$(echo $xml_types)]"
[ -n "$xml_types" ] || fail "no MIME types"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages" "$work/files"
cp "$here/quillon-mime.xml" "$work/mime/packages/quillon.xml"
# The desktop's own types, where installed, so a clash with them shows.
system=/usr/share/mime/packages/freedesktop.org.xml
[ -f "$system" ] && cp "$system" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null 2>&1 || fail "update-mime-database failed"

if ! command -v gio >/dev/null; then
  echo "check-desktop: no gio; the types of files were not looked up"
  exit $failed
fi
vb3=$src/testdata/driver_vb3/CLOCK.MAK
cases=(
  "app.vbp application/x-vb-project $src/samples/inventory/INVENTRY.VBP"
  "APP.VBP application/x-vb-project $src/samples/inventory/INVENTRY.VBP"
  "clock.mak application/x-vb3-project $vb3"
  "CLOCK.MAK application/x-vb3-project $vb3"
  "saved.anl application/x-quillon-analysis -"
  "SAVED.ANL application/x-quillon-analysis -"
)
[ -f "$system" ] && cases+=("nmake.mak text/x-makefile -")
for c in "${cases[@]}"; do
  read -r name want from <<<"$c"
  if [ "$from" = - ]; then  # makefile text: only the name may decide
    printf 'all:\n\tcc -o x x.c\n' >"$work/files/$name"
  else
    cp "$from" "$work/files/$name"
  fi
  got=$(cd "$work/files" && XDG_DATA_DIRS=$work XDG_DATA_HOME=$work/none \
        gio info -a standard::content-type "$name" 2>/dev/null | sed -n 's/.*content-type: //p')
  [ "$got" = "$want" ] || fail "$name: $got, wanted $want"
done
exit $failed
