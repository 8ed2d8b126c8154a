#!/usr/bin/env bash
# The Visual Basic 6.0 projects of bench/gen_project.py, at a few seeds:
# none of the procedures it generates as live may be reported dead
# (bench/check_live.py). Usage: bench_vb6_live.sh QUILLON_REPORT SOURCE_DIR.
# Skipped (77) without python3.
set -euo pipefail
program=$1 source=$2
command -v python3 >/dev/null || exit 77
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-vb6-live.XXXXXX")
trap 'rm -rf "$work"' EXIT
export QUILLON_INI="$work/QUILLON.INI"
for seed in 1 2 3; do
  python3 "$source/bench/gen_project.py" "$work/p$seed" --vb 6 --lines 40000 --seed "$seed" >/dev/null
  python3 "$source/bench/check_live.py" "$work/p$seed" "$program"
done
