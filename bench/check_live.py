#!/usr/bin/env python3
"""Checks a project that gen_project.py --vb 6 wrote: no procedure it lists
as live in BENCH.LIVE may be among the dead procedures of Quillon's problem
report; how many of those in BENCH.DEAD the report finds is said too. Usage: bench/check_live.py PROJECT_DIR [QUILLON_REPORT]. Prints the
counts; exits 1 when a live procedure is reported dead."""
import os
import subprocess
import sys


def dead_procedures(report):
    """(module, procedure) pairs of the report's Dead Procedures section."""
    lines = report.split("\r\n")
    start = next(i for i, l in enumerate(lines) if l.startswith("Dead Procedures"))
    dead = set()
    for line in lines[start + 1:]:
        if line.startswith("----"):
            break
        if "\t" in line:
            name, module = line.split("\t", 1)
            dead.add((module.split(" (")[0], name))
    return dead


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    directory = sys.argv[1]
    program = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "build", "quillon-report")
    def pairs(name):
        with open(os.path.join(directory, name)) as f:
            return {tuple(l.rstrip("\n").split("\t")) for l in f if l.strip()}
    live = pairs("BENCH.LIVE")
    expected_dead = pairs("BENCH.DEAD")
    report = subprocess.run([program, "--quiet", os.path.join(directory, "BENCH.VBP"), "problems"],
                            stdout=subprocess.PIPE, check=True).stdout.decode("cp1252")
    dead = dead_procedures(report)
    wrong = sorted(dead & live)
    print("live procedures: %d, dead: %d; reported dead: %d (%d DLL procedures), "
          "of the dead ones: %d, live ones reported dead: %d"
          % (len(live), len(expected_dead), len(dead), len(dead - live - expected_dead),
             len(dead & expected_dead), len(wrong)))
    for module, name in wrong[:20]:
        print("  %s.%s" % (module, name))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
