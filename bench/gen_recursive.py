#!/usr/bin/env python3
"""Writes a Visual Basic 4 project of one module whose procedures call each
other at random, cycles included: the worst case of a call tree expanded
whole, where the number of paths grows exponentially with the depth.

Usage: gen_recursive.py OUTDIR [--procedures N] [--calls K] [--seed S]
"""
import argparse
import os
import random


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("outdir")
    p.add_argument("--procedures", type=int, default=9000)
    p.add_argument("--calls", type=int, default=4, help="callees of each procedure")
    p.add_argument("--seed", type=int, default=3)
    a = p.parse_args()
    r = random.Random(a.seed)
    os.makedirs(a.outdir, exist_ok=True)
    lines = ['Attribute VB_Name = "Rec"', "Option Explicit", ""]
    for i in range(a.procedures):
        lines.append("Public Sub P%d ()" % i)
        lines += ["    P%d" % c for c in r.sample(range(a.procedures), a.calls)]
        lines += ["    Dim x As Integer"] * 12
        lines += ["End Sub", ""]
    with open(os.path.join(a.outdir, "REC.BAS"), "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("cp1252"))
    with open(os.path.join(a.outdir, "REC.VBP"), "wb") as f:
        f.write(b'Module=Rec; REC.BAS\r\nTitle="Rec"\r\n')
    print("%s: %d procedures, %d lines" % (os.path.join(a.outdir, "REC.VBP"), a.procedures, len(lines)))


if __name__ == "__main__":
    main()
