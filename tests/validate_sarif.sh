#!/usr/bin/env bash
# Validates quillon-report's SARIF logs of the sample and of every fixture
# project with the SARIF Multitool: no error and no warning. Exits 77, which
# ctest counts as skipped, when the validator is not installed (scripts/
# install-deps installs it, or QUILLON_SARIF_MULTITOOL names it).
set -euo pipefail
program=$1
source_dir=$2
tool=${QUILLON_SARIF_MULTITOOL:-$source_dir/.cache/sarif-multitool/node_modules/@microsoft/sarif-multitool-linux/Sarif.Multitool}
if [ ! -x "$tool" ]; then
  echo "skipped: no SARIF Multitool at $tool (scripts/install-deps installs it)"
  exit 77
fi
# A log is checked without any locale data, so the validator needs no ICU.
export DOTNET_SYSTEM_GLOBALIZATION_INVARIANT=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QUILLON_INI=$work/QUILLON.INI QUILLON_WINDIR=$work/windows QUILLON_SYSDIR=$work/windows/system

n=0
while IFS= read -r project; do
  n=$((n + 1))
  # Missing files of some fixtures are named on standard error; the log
  # lists them too.
  "$program" --quiet --format=sarif --output="$work/log$n.sarif" "$project" 2>/dev/null
done < <(echo "$source_dir/samples/inventory/INVENTRY.VBP"
         find "$source_dir/testdata" -type f \( -iname '*.mak' -o -iname '*.vbp' \) | sort)

# Validates the files given; prints the validator's output and fails when it
# reports an error or a warning or did not scan them all.
validate() {
  local count=$1 out
  shift
  out=$("$tool" validate "$@" 2>&1) || { echo "$out"; return 1; }
  if grep -E '\): (error|warning) ' <<<"$out"; then return 1; fi
  grep -q "Done. $count files scanned" <<<"$out" || { echo "$out"; return 1; }
}

# A validator that checks nothing would pass every log: a broken one must fail.
sed 's/"startLine": [0-9]*/"startLine": 0/' "$work/log1.sarif" >"$work/broken.sarif"
if validate 1 "$work/broken.sarif" >/dev/null; then
  echo "the validator accepted a log with startLine 0"
  exit 1
fi
validate "$n" "$work"/log*.sarif
echo "$n SARIF logs validated: no error, no warning"
