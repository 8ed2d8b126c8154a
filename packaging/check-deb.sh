#!/usr/bin/env bash
# Builds the Debian package of the build folder, unpacks it into an empty
# folder and holds the unpacked quillon-report to the build folder's: the
# same bytes of every report of the sample, in text and RTF, and its shipped
# files found where the package put them. Then lintian, when installed, must
# find no error in the package. Skipped (77) without dpkg-deb.
# Usage: check-deb.sh BUILD-DIR SOURCE-DIR [CPACK]
set -uo pipefail
build=$(cd "$1" && pwd) src=$(cd "$2" && pwd) cpack=${3:-cpack}
for tool in dpkg-deb "$cpack"; do
  command -v $tool >/dev/null || { echo "check-deb: no $tool; skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check-deb: $*" >&2; failed=1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; echo "check-deb: cpack failed" >&2; exit 1; }
deb=$(ls "$work"/out/quillon_*.deb)
mkdir "$work/root"
dpkg-deb -x "$deb" "$work/root" || { echo "check-deb: dpkg-deb -x failed" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done
if [ -x "$build/quillon" ]; then
  for library in libqt6widgets6 qt6-qpa-plugins; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks $library: $depends"
  done
  [ -x "$work/root/usr/bin/quillon" ] || fail "no usr/bin/quillon"
fi
for f in usr/share/quillon/freqkeyw.txt usr/share/quillon/help/quillon.html \
         usr/share/man/man1/quillon-report.1.gz usr/share/doc/quillon/copyright \
         usr/share/bash-completion/completions/quillon-report; do
  [ -f "$work/root/$f" ] || fail "the package lacks $f"
done

# Every report of the sample, from both programs, in the same settings.
sample=$src/samples/inventory/INVENTRY.VBP
reports=(summary problems dll needless-globals file-list procedure-list variable-list
         call-tree file-details:MAIN.FRM procedure-details:MAIN.FRM:cmdAdd_Click
         call-tree-file:INVUTIL.BAS call-tree-procedure:cmdAdd_Click)
run() {
  local program=$1 name=$2
  shift 2
  (cd "$work" && SOURCE_DATE_EPOCH=832291200 QUILLON_INI="$work/QUILLON.INI" \
     "$program" --quiet "$@" >"$work/$name.out" 2>"$work/$name.err")
  echo $? >"$work/$name.status"
}
for format in text rtf; do
  run "$build/quillon-report" "build-$format" --format=$format "$sample" "${reports[@]}"
  run "$work/root/usr/bin/quillon-report" "deb-$format" --format=$format "$sample" "${reports[@]}"
  for part in out err status; do
    cmp -s "$work/build-$format.$part" "$work/deb-$format.$part" ||
      fail "$format: the package's quillon-report differs in its $part from the build folder's"
  done
  [ "$(cat "$work/deb-$format.status")" = 0 ] || fail "$format: exit status $(cat "$work/deb-$format.status")"
  [ -s "$work/deb-$format.out" ] || fail "$format: no report"
  # A missing keyword file would be said on standard error.
  [ ! -s "$work/deb-$format.err" ] || fail "$format: $(cat "$work/deb-$format.err")"
done
# The help page the log points to is the package's own.
run "$work/root/usr/bin/quillon-report" deb-sarif --format=sarif "$sample"
grep -q "\"informationUri\": \"file://$work/root/usr/share/quillon/help/quillon.html\"" \
  "$work/deb-sarif.out" || fail "the SARIF log's help page is not the package's"

if command -v lintian >/dev/null; then
  # As root lintian says it would rather not be; that line is no finding.
  lintian --fail-on error "$deb" 2>&1 | grep -v 'running with root privileges' >&2
  [ "${PIPESTATUS[0]}" = 0 ] || fail "lintian found errors"
else
  echo "check-deb: no lintian; the package was not linted"
fi
exit $failed
