#!/usr/bin/env python3
"""Writes a synthetic but realistic Visual Basic 4 (.VBP) or 3 (.MAK) project.

The same parameters and seed give the same bytes. Sizes are steered by
--lines (an approximate total of physical source lines); the other options
shape the code: how many forms, modules and classes, how dense the comments,
how many Declares, With blocks, property procedures and control arrays.
"""
import argparse
import os
import random

HEADER_CLASS = (
    "VERSION 1.0 CLASS\r\nBEGIN\r\n  MultiUse = -1  'True\r\nEND\r\n"
)


LOOP_VARS = ["i", "j", "k"]


class Gen:
    def __init__(self, a):
        self.a = a
        self.r = random.Random(a.seed)
        self.globals = []     # (module, name)
        self.gprocs = []      # public procedures of code modules
        self.consts = []

    def name(self, prefix):
        return "%s%d" % (prefix, self.r.randrange(1, 10 ** 6))

    def comment(self, out, ind="    "):
        if self.r.random() < self.a.comments:
            out.append("%s' %s" % (ind, " ".join(
                self.r.choice(["check", "the", "value", "before", "saving", "record",
                               "total", "count", "update", "list", "user", "äöå"])
                for _ in range(self.r.randrange(3, 9)))))

    def body(self, out, locals_, callees, depth=1):
        ind = "    " * depth
        n = self.r.randrange(4, 14)
        for _ in range(n):
            self.comment(out, ind)
            k = self.r.random()
            v = self.r.choice(locals_) if locals_ else "x"
            if k < 0.25:
                out.append("%s%s = %s + %d" % (ind, v, self.r.choice(locals_ or ["0"]),
                                               self.r.randrange(100)))
            elif k < 0.40 and callees:
                c = self.r.choice(callees)
                out.append("%sCall %s(%s)" % (ind, c, v) if self.r.random() < 0.5
                           else "%s%s %s" % (ind, c, v))
            elif k < 0.50 and self.globals:
                g = self.r.choice(self.globals)[1]
                out.append("%sIf %s > %d Then %s = %s" % (ind, g, self.r.randrange(9), v, g))
            elif k < 0.60 and depth < 4:
                # Nested loops need their own control variables.
                lv = LOOP_VARS[depth - 1]
                out.append("%sFor %s = 1 To %d" % (ind, lv, self.r.randrange(2, 50)))
                if self.r.random() < 0.3:
                    self.body(out, locals_, callees, depth + 1)
                else:
                    out.append("%s    %s = %s * %s" % (ind, v, v, lv))
                out.append("%sNext %s" % (ind, lv))
            elif k < 0.68:
                out.append("%sSelect Case %s" % (ind, v))
                for c in range(self.r.randrange(2, 5)):
                    out.append("%s    Case %d" % (ind, c))
                    out.append("%s        %s = %d" % (ind, v, c))
                out.append("%s    Case Else" % ind)
                out.append("%s        %s = 0" % (ind, v))
                out.append("%sEnd Select" % ind)
            elif k < 0.74 and self.a.with_blocks:
                out.append("%sWith Me" % ind if self.r.random() < 0.5 else "%sWith rec" % ind)
                out.append("%s    .Tag = \"%s, more\"" % (ind, v))
                out.append("%s    .Caption = Str$(%s)" % (ind, v))
                out.append("%sEnd With" % ind)
            elif k < 0.80:
                out.append("%sDo While %s < %d" % (ind, v, self.r.randrange(10, 99)))
                out.append("%s    %s = %s + 1" % (ind, v, v))
                out.append("%s    If %s = 7 Then Exit Do" % (ind, v))
                out.append("%sLoop" % ind)
            elif k < 0.86 and self.consts:
                out.append("%s%s = %s" % (ind, v, self.r.choice(self.consts)))
            else:
                out.append("%sMsgBox \"Value: \" & %s, 64, \"Info\"" % (ind, v))

    def procedures(self, out, mod, budget, callees, public_prefix):
        """Writes procedures until out holds about budget lines."""
        names = []
        p = -1
        while not names or len(out) < budget:
            p += 1
            nm = "%s_P%d" % (mod, p)
            names.append(nm)
            nloc = self.r.randrange(1, self.a.locals + 1)
            locs = ["l%d" % i for i in range(nloc)]
            fn = self.r.random() < 0.4
            kw = "Function" if fn else "Sub"
            vis = public_prefix if self.r.random() < 0.6 else "Private "
            if self.r.random() < self.a.comments:
                out.append("' %s does its part of the work." % nm)
                out.append("' It was written long ago.")
            params = "ByVal a As Integer, b As String" if self.r.random() < 0.5 else "x As Long"
            out.append("%s%s %s(%s)%s" % (vis, kw, nm, params, " As Long" if fn else ""))
            for l in locs:
                out.append("    Dim %s As %s" % (l, self.r.choice(["Integer", "Long", "String", "Variant"])))
            if self.r.random() < 0.1:
                out.append("    Static calls As Integer")
            out.append("    Dim i As Integer, j As Integer, k As Integer")
            self.body(out, locs, callees)
            if fn:
                out.append("    %s = %s" % (nm, locs[0]))
            out.append("End %s" % kw)
            out.append("")
        return names

    def module(self, idx, size):
        mod = "Module%d" % idx
        out = ['Attribute VB_Name = "%s"' % mod, "Option Explicit", ""]
        for d in range(self.a.declares):
            out.append('Declare Function Api%d_%d Lib "%s" (ByVal h As Integer) As Integer'
                       % (idx, d, self.r.choice(["user", "kernel", "gdi"])))
        for g in range(self.a.globals):
            nm = "g%s_%d" % (mod, g)
            out.append("Global %s As %s" % (nm, self.r.choice(["Integer", "Long", "String"])))
            self.globals.append((mod, nm))
        for c in range(3):
            nm = "C_%s_%d" % (mod.upper(), c)
            out.append("Global Const %s = %d" % (nm, self.r.randrange(1000)))
            self.consts.append(nm)
        out.append("")
        callees = self.r.sample(self.gprocs, min(len(self.gprocs), self.a.cross_calls)) if self.gprocs else []
        names = self.procedures(out, mod, size, callees, "Public ")
        self.gprocs.extend(n for n in names)
        return mod + ".BAS", out

    def cls(self, idx, size):
        name = "Class%d" % idx
        out = HEADER_CLASS.rstrip("\r\n").split("\r\n")
        out += ['Attribute VB_Name = "%s"' % name, "Option Explicit", "Private mValue As Long", ""]
        for p in range(self.a.properties):
            out += ["Public Property Get Value%d() As Long" % p, "    Value%d = mValue" % p,
                    "End Property", "", "Public Property Let Value%d(v As Long)" % p,
                    "    mValue = v", "End Property", ""]
        self.procedures(out, name, size, [], "Public ")
        return name + ".CLS", out

    def form(self, idx, size):
        name = "Form%d" % idx
        out = ["VERSION 4.00", "Begin VB.Form %s" % name, '   Caption         =   "%s"' % name,
               "   ClientHeight    =   4000", "   ClientWidth     =   6000",
               '   Icon            =   "%s.frx":0000' % name.upper()]
        # A control array shares one name, its members told apart by Index.
        array = self.r.randrange(2, 5) if self.a.control_arrays else 0
        for c in range(array):
            out += ["   Begin VB.CommandButton cmdAction", '      Caption         =   "Action %d"' % c,
                    "      Index           =   %d" % c, "      Height          =   375", "   End"]
        for c in range(self.r.randrange(1, 5)):
            out += ["   Begin VB.CommandButton Command%d" % c, '      Caption         =   "OK"',
                    "      Height          =   375", "   End"]
        out += ["   Begin VB.TextBox Text1", "      BeginProperty Font",
                '         name            =   "MS Sans Serif"', "         size            =   8.25",
                "      EndProperty", "   End", "End",
                'Attribute VB_Name = "%s"' % name, "Option Explicit", ""]
        out += ["Private Sub Form_Load()", "    Dim i As Integer"]
        callees = self.r.sample(self.gprocs, min(len(self.gprocs), self.a.cross_calls)) if self.gprocs else []
        for c in callees:
            out.append("    %s 1" % c)
        out += ["    Me.Caption = \"%s\"" % name, "End Sub", ""]
        if array:
            out += ["Private Sub cmdAction_Click(Index As Integer)", "    Select Case Index",
                    "        Case 0", "            Unload Me", "        Case Else",
                    "            Me.Tag = Str$(Index)", "    End Select", "End Sub", ""]
        out += ["Private Sub Command0_Click()", "    Unload Me", "End Sub", ""]
        self.procedures(out, name, size, callees, "")
        return name + ".FRM", out


def main():
    p = argparse.ArgumentParser(description=__doc__)
    p.add_argument("outdir")
    p.add_argument("--lines", type=int, default=10000)
    p.add_argument("--forms", type=int, default=0, help="0: one per ~2000 lines")
    p.add_argument("--modules", type=int, default=0)
    p.add_argument("--classes", type=int, default=0)
    p.add_argument("--locals", type=int, default=4)
    p.add_argument("--globals", type=int, default=5)
    p.add_argument("--declares", type=int, default=2)
    p.add_argument("--cross-calls", type=int, default=6)
    p.add_argument("--properties", type=int, default=2)
    p.add_argument("--comments", type=float, default=0.2)
    p.add_argument("--with-blocks", type=int, default=1)
    p.add_argument("--control-arrays", type=int, default=1)
    p.add_argument("--format", choices=["vbp", "mak"], default="vbp")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    files = max(3, a.lines // 2000)
    forms = a.forms or max(1, files // 3)
    classes = a.classes or max(1, files // 6)
    modules = a.modules or max(1, files - forms - classes)
    per = max(50, a.lines // (forms + classes + modules))
    g = Gen(a)
    os.makedirs(a.outdir, exist_ok=True)
    entries = []
    for i in range(1, modules + 1):
        entries.append(("Module", g.module(i, per)))
    for i in range(1, classes + 1):
        entries.append(("Class", g.cls(i, per)))
    # Forms come first in the project so the start-up form's Form_Load is the root.
    form_entries = [("Form", g.form(i, per)) for i in range(1, forms + 1)]
    entries = form_entries + entries
    total = 0
    for kind, (fname, lines) in entries:
        text = "\r\n".join(lines) + "\r\n"
        total += text.count("\r\n")
        with open(os.path.join(a.outdir, fname), "wb") as f:
            f.write(text.encode("cp1252"))
    proj = os.path.join(a.outdir, "BENCH." + a.format.upper())
    with open(proj, "wb") as f:
        out = []
        for kind, (fname, _) in entries:
            base = fname.rsplit(".", 1)[0]
            if a.format == "mak":
                out.append(fname)
            elif kind == "Form":
                out.append("Form=%s" % fname)
            else:
                out.append("%s=%s; %s" % (kind, base, fname))
        if a.format == "mak":
            out.append('ProjWinSize=152,402,248,215')
            out.append('Title="Bench"')
        else:
            out.append('Title="Bench"')
            out.append("MajorVer=1")
        f.write(("\r\n".join(out) + "\r\n").encode("cp1252"))
    print("%s: %d files, %d lines" % (proj, len(entries), total))


if __name__ == "__main__":
    main()
