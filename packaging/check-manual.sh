#!/usr/bin/env bash
# The manual pages against what the programs read: every option and report of
# "quillon-report --help" in quillon-report.1 and no other, its exit statuses,
# the environment variables the code reads, the desktop program's switches in
# quillon.1; and both pages format without a warning.
# Usage: check-manual.sh QUILLON-REPORT SOURCE-DIR
set -uo pipefail
report=$1 src=$2
man_dir=$src/packaging/man
failed=0
fail() { echo "check-manual: $*" >&2; failed=1; }

# A page's text with its escapes of "-" taken off.
plain() { sed 's/\\-/-/g' "$1"; }
# The lines of one section (.SH NAME) of a page.
section() { plain "$1" | sed -n "/^\.SH $2\$/,/^\.SH /p"; }
# Both sides of a comparison of two word lists.
same_words() {
  local what=$1 a=$2 b=$3
  local only_a only_b
  only_a=$(comm -23 <(sort -u <<<"$a") <(sort -u <<<"$b") | tr '\n' ' ')
  only_b=$(comm -13 <(sort -u <<<"$a") <(sort -u <<<"$b") | tr '\n' ' ')
  [ -z "${only_a// }" ] || fail "$what only in the first: $only_a"
  [ -z "${only_b// }" ] || fail "$what only in the second: $only_b"
}

help=$("$report" --help) || fail "quillon-report --help failed"
page=$man_dir/quillon-report.1

# Options: every long option --help names, and no option the page alone has.
same_words "options (--help / quillon-report.1)" \
  "$(grep -oE -- '--[a-z][a-z-]*' <<<"$help")" \
  "$(section "$page" OPTIONS | grep -E '^\.(B|BI|BR) ' | grep -oE -- '--[a-z][a-z-]*')"

# Reports: the fields of the Reports section of --help that are report words.
help_reports=$(sed -n '/^Reports:/,/^$/p' <<<"$help" | sed 's/^ *//' |
  awk -F'  +' '{ for (i = 1; i <= NF; i++) print $i }' |
  grep -E '^[a-z][a-z-]*(:|$)' | sed 's/:.*//')
page_reports=$(section "$page" REPORTS | grep -E '^\.BI? ' | awk '{ print $2 }' | sed 's/:.*//')
same_words "reports (--help / quillon-report.1)" "$help_reports" "$page_reports"
[ "$(wc -l <<<"$help_reports")" -ge 12 ] || fail "too few reports read from --help: $help_reports"

# Exit statuses: the figures of the "Exit status:" sentence of --help.
help_status=$(sed -n '/^Exit status:/,$p' <<<"$help" | sed 's/^Exit status://' |
  grep -oE '(^| )[0-9]+ ' | tr -d ' ')
page_status=$(section "$page" "EXIT STATUS" | grep -A1 '^\.TP' | grep -E '^\.B [0-9]+$' |
  awk '{ print $2 }')
same_words "exit statuses (--help / quillon-report.1)" "$help_status" "$page_status"
[ -n "$help_status" ] || fail "no exit status read from --help"

# Environment variables the code reads, each in the page's ENVIRONMENT.
variables() {
  local dir
  for dir in "$@"; do
    find "$src/$dir" -name '*.cc' ! -name '*_test.cc' -exec \
      grep -ohE '"(QUILLON_[A-Z_]*|SOURCE_DATE_EPOCH|TMPDIR)"' {} + 2>/dev/null
  done | tr -d '"' | sort -u
}
engine="platform shell project analysis persistence report browse tools"
for name in $(variables $engine cli); do
  section "$page" ENVIRONMENT | grep -qE "^\.BI? $name( |$)" || fail "quillon-report.1 lacks $name"
done
for name in $(variables $engine gui); do
  [ "$name" = SOURCE_DATE_EPOCH ] && continue  # read by quillon-report alone
  section "$man_dir/quillon.1" ENVIRONMENT | grep -qE "^\.BI? $name( |$)" ||
    fail "quillon.1 lacks $name"
done

# The desktop program's switches, from its command-line parser.
same_words "switches (shell/command_line.cc / quillon.1)" \
  "$(grep -oE 'name == "/[A-Z0-9]+"' "$src/shell/command_line.cc" | grep -oE '/[A-Z0-9]+')" \
  "$(section "$man_dir/quillon.1" OPTIONS | grep -E '^\.(B|BR) /' | grep -oE '/[A-Z0-9]+')"

# Each page formats cleanly, and has its examples.
for p in "$man_dir/quillon.1" "$page"; do
  grep -q '^\.SH EXAMPLES$' "$p" || fail "${p##*/} has no EXAMPLES"
  if command -v groff >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 -Tutf8 "$p" 2>&1)
    [ -z "$warnings" ] || fail "${p##*/}: $warnings"
  fi
done
exit $failed
