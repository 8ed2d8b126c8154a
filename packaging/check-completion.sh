#!/usr/bin/env bash
# Drives the bash completion of quillon-report as bash would (COMP_WORDS split
# at "=" and ":", COMP_CWORD, COMP_LINE, COMP_POINT) and holds its lists to
# "quillon-report --help". Skipped (77) without bash-completion's helpers.
# Usage: check-completion.sh QUILLON-REPORT SOURCE-DIR
set -uo pipefail
report=$1 src=$2
helpers=${BASH_COMPLETION_HELPERS:-/usr/share/bash-completion/bash_completion}
[ -r "$helpers" ] || { echo "check-completion: no $helpers; skipped"; exit 77; }
failed=0
fail() { echo "check-completion: $*" >&2; failed=1; }

# The candidates for the end of LINE, one a line, run from the source tree.
complete_line() {
  (cd "$src" && LINE=$1 bash --norc -c '
    source "$0" && source "$1" || exit 3
    compopt() { :; }  # only a real completion can change its options
    read -ra COMP_WORDS < <(sed -E "s/([=:]+)/ \\1 /g" <<<"$LINE")
    [[ $LINE == *" " || -z $LINE ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$LINE COMP_POINT=${#LINE}
    _quillon_report quillon-report "${COMP_WORDS[COMP_CWORD]}"
    printf "%s\n" "${COMPREPLY[@]}"' "$helpers" packaging/quillon-report.bash)
}
words() { tr ' ' '\n' | sed '/^$/d' | sort -u; }
expect() {
  local line=$1 want
  want=$(words <<<"$2")
  got=$(complete_line "$line" | sort -u)
  [ "$got" = "$want" ] || fail "\"$line\": got [$(echo $got)], wanted [$(echo $want)]"
}

help=$("$report" --help) || fail "quillon-report --help failed"
help_options=$(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u)
got_options=$(complete_line "quillon-report --" | sed 's/=$//' | sort -u)
[ "$got_options" = "$help_options" ] ||
  fail "options differ from --help: $(diff <(echo "$help_options") <(echo "$got_options") | grep '^[<>]' | tr '\n' ' ')"

help_reports=$(sed -n '/^Reports:/,/^$/p' <<<"$help" | sed 's/^ *//' |
  awk -F'  +' '{ for (i = 1; i <= NF; i++) print $i }' |
  grep -E '^[a-z][a-z-]*(:|$)' | sed -E 's/^([a-z-]+:?).*/\1/' | sort -u)
got_reports=$(complete_line "quillon-report samples/inventory/INVENTRY.VBP " | sort -u)
[ "$got_reports" = "$help_reports" ] ||
  fail "reports differ from --help: $(diff <(echo "$help_reports") <(echo "$got_reports") | grep '^[<>]' | tr '\n' ' ')"

sample=samples/inventory/INVENTRY.VBP
expect "quillon-report --fo" "--format="
expect "quillon-report --format=" "text rtf write sarif html"
expect "quillon-report --format=r" "rtf"
expect "quillon-report --output=samples/inventory/INV" "samples/inventory/INVENTRY.VBP samples/inventory/INVUTIL.BAS"
expect "quillon-report samples/inventory/INV" "$sample"
expect "quillon-report --quiet $sample call-tree-f" "call-tree-file:"
expect "quillon-report $sample summary pro" "problems procedure-list procedure-details:"
# After the colon bash completes only what follows it.
expect "quillon-report $sample file-details:" "CITEM.CLS GLOBALS.BAS INVUTIL.BAS ITEMEDIT.FRM MAIN.FRM"
expect "quillon-report $sample file-details:MA" "MAIN.FRM"
expect "quillon-report $sample procedure-details:IN" "INVUTIL.BAS:"
# After "--" a word with a "-" is the project, then a report.
expect "quillon-report -- -x.vbp --" ""
expect "quillon-report -- -x.vbp sum" "summary"
exit $failed
