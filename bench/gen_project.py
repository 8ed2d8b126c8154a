#!/usr/bin/env python3
"""Writes a synthetic but realistic Visual Basic 4 (.VBP), 3 (.MAK) or 6 (--vb 6) project.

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
        # The Declares' libraries: the three of Windows, and with --libraries
        # N as many in all, most of them on no search path.
        self.libraries = ["user", "kernel", "gdi"] + [
            "vendor%d" % i for i in range(4, max(3, a.libraries) + 1)]
        self.globals = []     # (module, name)
        self.gprocs = []      # public procedures of code modules
        self.consts = []
        self.private = set()  # procedures written Private

    def name(self, prefix):
        return "%s%d" % (prefix, self.r.randrange(1, 10 ** 6))

    def comment(self, out, ind="    "):
        if self.r.random() < self.a.comments:
            out.append("%s' %s" % (ind, " ".join(
                self.r.choice(["check", "the", "value", "before", "saving", "record",
                               "total", "count", "update", "list", "user", "äöå"])
                for _ in range(self.r.randrange(3, 9)))))

    def body(self, out, locals_, callees, depth=1, calls=None):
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
                if calls is not None:
                    calls.append(c)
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
                    self.body(out, locals_, callees, depth + 1, calls)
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

    def procedures(self, out, mod, budget, callees, public_prefix, naming="%s_P%d", graph=None):
        """Writes procedures until out holds about budget lines. graph, when
        given, maps each procedure's name to the callees its body calls."""
        names = []
        p = -1
        while not names or len(out) < budget:
            p += 1
            nm = naming % (mod, p)
            names.append(nm)
            nloc = self.r.randrange(1, self.a.locals + 1)
            locs = ["l%d" % i for i in range(nloc)]
            fn = self.r.random() < 0.4
            kw = "Function" if fn else "Sub"
            vis = public_prefix if self.r.random() < 0.6 else "Private "
            self.private.discard(nm)
            if vis == "Private ":
                self.private.add(nm)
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
            calls = [] if graph is not None else None
            self.body(out, locs, callees, calls=calls)
            if graph is not None:
                graph[nm] = calls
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
                       % (idx, d, self.r.choice(self.libraries)))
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


CLASS_ATTRS = ('Attribute VB_Name = "%s"', "Attribute VB_GlobalNameSpace = False",
               "Attribute VB_Creatable = True", "Attribute VB_PredeclaredId = False",
               "Attribute VB_Exposed = False")


class Gen6(Gen):
    """A Visual Basic 6.0 project of the same code shape, with what 6.0 adds:
    user controls placed on the forms and called through them, interfaces and
    the classes that implement them, classes raising events into WithEvents
    variables, timer callbacks handed out with AddressOf, Enums and Types.

    Every procedure's calls are recorded; the procedures reachable from the
    ones Visual Basic itself calls (Sub Main, events, interface members, user
    control properties) are the live ones, listed in BENCH.LIVE; the others
    are in BENCH.DEAD."""

    def __init__(self, a):
        Gen.__init__(self, a)
        self.graph = {}    # (module, procedure) -> [(module, procedure)]
        self.roots = []    # (module, procedure)
        self.methods = []  # (class, method): public methods of plain classes
        self.controls = []  # (user control, public method)
        self.workers = []   # classes that raise Progress and Done
        self.shapes = []    # (interface, [implementing classes])

    def record(self, mod, names, graph, resolve):
        for nm in names:
            self.graph[(mod, nm)] = [resolve(c) for c in graph.get(nm, [])]

    def module_of_gproc(self, name):
        return name.rsplit("_P", 1)[0]

    def resolve_gproc(self, c):
        return (self.module_of_gproc(c), c)

    def module(self, idx, size):
        mod = "Module%d" % idx
        out = ['Attribute VB_Name = "%s"' % mod, "Option Explicit", ""]
        out.append('Private Declare Function SetTimer Lib "user32" (ByVal hWnd As Long, '
                   'ByVal nIDEvent As Long, ByVal uElapse As Long, ByVal lpTimerFunc As Long) As Long')
        for d in range(self.a.declares):
            out.append('Declare Function Api%d_%d Lib "%s" (ByVal h As Integer) As Integer'
                       % (idx, d, self.r.choice(self.libraries)))
        out += ["Public Enum Mode%d" % idx, "    md%dOff" % idx, "    md%dOn = 4" % idx,
                "    md%dAuto" % idx, "End Enum", "",
                "Public Type Rec%d" % idx, "    Id As Long", "    Caption As String * 32",
                "    Mode As Mode%d" % idx, "End Type", ""]
        for g in range(self.a.globals):
            nm = "g%s_%d" % (mod, g)
            out.append("Public %s As %s" % (nm, self.r.choice(["Integer", "Long", "String"])))
            self.globals.append((mod, nm))
        for c in range(3):
            nm = "C_%s_%d" % (mod.upper(), c)
            out.append("Public Const %s = %d" % (nm, self.r.randrange(1000)))
            self.consts.append(nm)
        out.append("")
        if idx == 1:
            # Where the program starts: it hands the timer callback out.
            out += ["Sub Main()", "    Dim r As Rec1", "    r.Mode = md1Auto",
                    "    SetTimer 0, 0, 100, AddressOf TimerProc1", "End Sub", ""]
            self.roots.append((mod, "Main"))
            self.graph[(mod, "Main")] = [(mod, "TimerProc1")]
        # A callback: its parameters are the system's.
        cb = "TimerProc%d" % idx
        out += ["Public Sub %s(ByVal hWnd As Long, ByVal uMsg As Long, ByVal idEvent As Long, "
                "ByVal dwTime As Long)" % cb]
        graph = {}
        callees = self.r.sample(self.gprocs, min(len(self.gprocs), self.a.cross_calls)) if self.gprocs else []
        calls = []
        self.body(out, ["hWnd"], callees, calls=calls)
        out += ["End Sub", ""]
        self.graph[(mod, cb)] = [self.resolve_gproc(c) for c in calls]
        if idx > 1:
            # Handed out by the module before, whose callback is live.
            prev = ("Module%d" % (idx - 1), "TimerProc%d" % (idx - 1))
            self.graph[prev].append((mod, cb))
            self.pending_timer.append((idx - 1, cb))
        names = self.procedures(out, mod, size, callees, "Public ", graph=graph)
        self.record(mod, names, graph, self.resolve_gproc)
        # Only the public ones can be called from another module.
        self.gprocs.extend(n for n in names if n not in self.private)
        return mod + ".BAS", out

    def fix_timers(self, files):
        """Adds each module's SetTimer of the next module's callback."""
        for idx, cb in self.pending_timer:
            out = files["Module%d.BAS" % idx]
            at = out.index("Public Sub TimerProc%d(ByVal hWnd As Long, ByVal uMsg As Long, "
                           "ByVal idEvent As Long, ByVal dwTime As Long)" % idx) + 1
            out.insert(at, "    SetTimer 0, 0, 200, AddressOf %s" % cb)

    def class_head(self, name, extra=()):
        out = HEADER_CLASS.rstrip("\r\n").split("\r\n")
        out += [line % name if "%s" in line else line for line in CLASS_ATTRS]
        out += ["Option Explicit"] + list(extra)
        return out

    def cls(self, idx, size):
        kind = idx % 3
        if kind == 1:
            return self.worker(idx, size)
        if kind == 2:
            return self.shape(idx, size)
        name = "Class%d" % idx
        out = self.class_head(name, ["Private mValue As Long", ""])
        out += ["Private Sub Class_Initialize()", "    mValue = 0", "End Sub", ""]
        self.roots.append((name, "Class_Initialize"))
        self.graph[(name, "Class_Initialize")] = []
        for p in range(self.a.properties):
            out += ["Public Property Get Value%d() As Long" % p, "    Value%d = mValue" % p,
                    "End Property", "", "Public Property Let Value%d(v As Long)" % p,
                    "    mValue = v", "End Property", ""]
            self.graph[(name, "Value%d" % p)] = []
        graph = {}
        names = self.procedures(out, "Cls%d" % idx, size, [], "Public ", naming="%sW%d", graph=graph)
        self.record(name, names, graph, None)
        self.methods.extend((name, nm) for nm in names if nm not in self.private)
        return name + ".CLS", out

    def worker(self, idx, size):
        name = "CWorker%d" % idx
        out = self.class_head(name, ["Public Event Progress(ByVal percent As Long)",
                                     "Public Event Done()", "Private mSteps As Long", ""])
        out += ["Public Sub Run%d(ByVal steps As Long)" % idx, "    Dim i As Long",
                "    mSteps = steps", "    For i = 1 To steps",
                "        RaiseEvent Progress(i * 100 \\ mSteps)", "    Next i",
                "    RaiseEvent Done", "End Sub", ""]
        self.graph[(name, "Run%d" % idx)] = []
        graph = {}
        names = self.procedures(out, "Wrk%d" % idx, size, [], "Public ", naming="%sW%d", graph=graph)
        self.record(name, names, graph, None)
        self.methods.extend((name, nm) for nm in names if nm not in self.private)
        self.workers.append((name, "Run%d" % idx))
        return name + ".CLS", out

    def shape(self, idx, size):
        """An interface (returned) and two classes implementing it (kept for
        later)."""
        iface = "IShape%d" % idx
        out = self.class_head(iface, [""])
        members = ["Draw%d" % idx, "Area%d" % idx]
        out += ["Public Sub %s(ByVal scale_ As Double)" % members[0], "End Sub", "",
                "Public Function %s() As Double" % members[1], "End Function", ""]
        for m in members:
            self.roots.append((iface, m))
            self.graph[(iface, m)] = []
        impls = []
        for letter in "ab":
            cname = "CShape%d%s" % (idx, letter)
            body = self.class_head(cname, ["Implements %s" % iface, "Private mSize As Double", ""])
            graph = {}
            helpers_out = []
            helpers = self.procedures(helpers_out, "Shp%d%s" % (idx, letter), size // 4, [],
                                      "Private ", naming="%sW%d", graph=graph)
            self.record(cname, helpers, graph, lambda c, cname=cname: (cname, c))
            # The implementations call the first helper; the others stay dead.
            body += ["Private Sub %s_%s(ByVal scale_ As Double)" % (iface, members[0]),
                     "    mSize = mSize * scale_", "    %s 1" % helpers[0], "End Sub", "",
                     "Private Function %s_%s() As Double" % (iface, members[1]),
                     "    %s_%s = mSize * mSize" % (iface, members[1]), "End Function", ""]
            for m in members:
                self.roots.append((cname, "%s_%s" % (iface, m)))
            self.graph[(cname, "%s_%s" % (iface, members[0]))] = [(cname, helpers[0])]
            self.graph[(cname, "%s_%s" % (iface, members[1]))] = []
            body += helpers_out
            impls.append((cname, body))
        self.shapes.append((iface, members, impls))
        return iface + ".CLS", out

    def user_control(self, idx, size):
        name = "ucGauge%d" % idx
        out = ["VERSION 5.00", "Begin VB.UserControl %s " % name, "   ClientHeight    =   600",
               "   ClientWidth     =   2400", '   ToolboxBitmap   =   "%s.ctx":0000' % name,
               "   Begin VB.Timer tmrTick ", "      Interval        =   500", "   End",
               "   Begin VB.Label lblValue ", '      Caption         =   "0"', "   End", "End",
               'Attribute VB_Name = "%s"' % name, "Attribute VB_GlobalNameSpace = False",
               "Attribute VB_Creatable = True", "Attribute VB_PredeclaredId = False",
               "Attribute VB_Exposed = False", "Option Explicit", "Public Event Changed()",
               "Private m_Value As Long", ""]
        graph = {}
        helpers_out = []
        helpers = self.procedures(helpers_out, "Uc%d" % idx, size, [], "Private ",
                                  naming="%sW%d", graph=graph)
        self.record(name, helpers, graph, lambda c: (name, c))
        paint_calls = helpers[: max(1, len(helpers) // 2)]
        out += ["Private Sub UserControl_Initialize()", "    m_Value = 0", "End Sub", "",
                "Private Sub UserControl_Paint()"]
        out += ["    %s 1" % h for h in paint_calls]
        out += ["End Sub", "", "Private Sub tmrTick_Timer()", "    lblValue.Caption = CStr(m_Value)",
                "End Sub", "",
                "Private Sub UserControl_ReadProperties(PropBag As PropertyBag)",
                '    m_Value = PropBag.ReadProperty("Value", 0)', "End Sub", "",
                "Private Sub UserControl_WriteProperties(PropBag As PropertyBag)",
                '    PropBag.WriteProperty "Value", m_Value, 0', "End Sub", "",
                "Public Property Get Value() As Long", "Attribute Value.VB_UserMemId = 0",
                "    Value = m_Value", "End Property", "",
                "Public Property Let Value(ByVal v As Long)", "    m_Value = v",
                '    PropertyChanged "Value"', "    RaiseEvent Changed", "End Property", "",
                "Public Sub Reset%d()" % idx, "    Value = 0", "End Sub", ""]
        for ev in ("UserControl_Initialize", "UserControl_Paint", "tmrTick_Timer",
                   "UserControl_ReadProperties", "UserControl_WriteProperties", "Value"):
            self.roots.append((name, ev))
            self.graph[(name, ev)] = []
        self.graph[(name, "UserControl_Paint")] = [(name, h) for h in paint_calls]
        self.graph[(name, "Reset%d" % idx)] = [(name, "Value")]
        self.controls.append((name, "Reset%d" % idx))
        out += helpers_out
        return name + ".CTL", out

    def form(self, idx, size):
        name = "Form%d" % idx
        out = ["VERSION 5.00", "Begin VB.Form %s " % name, '   Caption         =   "%s"' % name,
               "   ClientHeight    =   4000", "   ClientWidth     =   6000",
               '   Icon            =   "%s.frx":0000' % name.upper(),
               "   BeginProperty Font ", '      Name            =   "Tahoma"',
               "      Size            =   8.25", "      Index           =   1", "   EndProperty"]
        array = self.r.randrange(2, 5) if self.a.control_arrays else 0
        for c in range(array):
            out += ["   Begin VB.CommandButton cmdAction ", '      Caption         =   "Action %d"' % c,
                    "      Index           =   %d" % c, "   End"]
        gauges = self.r.sample(self.controls, min(2, len(self.controls)))
        for (uc, _) in gauges:
            out += ["   Begin Bench.%s %s1 " % (uc, uc), "      Height          =   600",
                    "      Value           =   5", "   End"]
        out += ["   Begin VB.TextBox Text1 ", "      BeginProperty Font ",
                '         Name            =   "MS Sans Serif"', "      EndProperty", "   End", "End",
                'Attribute VB_Name = "%s"' % name, "Attribute VB_GlobalNameSpace = False",
                "Attribute VB_Creatable = False", "Attribute VB_PredeclaredId = True",
                "Attribute VB_Exposed = False", "Option Explicit"]
        worker = self.r.choice(self.workers) if self.workers else None
        if worker:
            out += ["Private WithEvents mWorker As %s" % worker[0],
                    "Attribute mWorker.VB_VarHelpID = -1"]
        objects = self.r.sample(self.methods, min(len(self.methods), 3))
        for k, (cls_name, _) in enumerate(objects):
            out.append("Private mObj%d As %s" % (k, cls_name))
        shape = self.r.choice(self.shapes) if self.shapes else None
        out.append("")
        callees = self.r.sample(self.gprocs, min(len(self.gprocs), self.a.cross_calls)) if self.gprocs else []
        object_calls = ["mObj%d.%s" % (k, m) for k, (_, m) in enumerate(objects)]
        graph = {}
        load = ["Private Sub Form_Load()", "    Dim i As Integer"]
        load_calls = []
        for c in callees:
            load.append("    %s 1" % c)
            load_calls.append(self.resolve_gproc(c))
        for k, (cls_name, m) in enumerate(objects):
            load += ["    Set mObj%d = New %s" % (k, cls_name), "    mObj%d.%s 1" % (k, m)]
            load_calls.append((cls_name, m))
        if worker:
            load += ["    Set mWorker = New %s" % worker[0], "    mWorker.%s 10" % worker[1]]
            load_calls.append(worker)
        if shape:
            iface, members, impls = shape
            load += ["    Dim s As %s" % iface, "    Set s = New %s" % impls[0][0],
                     "    s.%s 2" % members[0]]
            load_calls.append((iface, members[0]))
        for (uc, method) in gauges:
            load.append("    %s1.%s" % (uc, method))
            load_calls.append((uc, method))
        load += ["    Me.Caption = \"%s\"" % name, "End Sub", ""]
        out += load
        self.roots.append((name, "Form_Load"))
        self.graph[(name, "Form_Load")] = load_calls
        if array:
            out += ["Private Sub cmdAction_Click(Index As Integer)", "    Select Case Index",
                    "        Case 0", "            Unload Me", "        Case Else",
                    "            Me.Tag = Str$(Index)", "    End Select", "End Sub", ""]
            self.roots.append((name, "cmdAction_Click"))
            self.graph[(name, "cmdAction_Click")] = []
        helpers_out = []
        helpers = self.procedures(helpers_out, "Frm%d" % idx, size, callees + object_calls, "",
                                  naming="%sW%d", graph=graph)

        def resolve(c):
            if c.startswith("mObj"):
                k, m = c[4:].split(".", 1)
                return (objects[int(k)][0], m)
            return self.resolve_gproc(c)
        self.record(name, helpers, graph, resolve)
        if worker:
            # The worker's events call half of the form's own procedures.
            half = helpers[: max(1, len(helpers) // 2)]
            out += ["Private Sub mWorker_Progress(ByVal percent As Long)"]
            out += ["    %s percent" % h for h in half]
            out += ["End Sub", "", "Private Sub mWorker_Done()", "    Me.Caption = \"done\"",
                    "End Sub", ""]
            self.roots += [(name, "mWorker_Progress"), (name, "mWorker_Done")]
            self.graph[(name, "mWorker_Progress")] = [(name, h) for h in half]
            self.graph[(name, "mWorker_Done")] = []
        out += helpers_out
        return name + ".FRM", out

    def live(self):
        seen = set()
        stack = list(self.roots)
        while stack:
            p = stack.pop()
            if p in seen:
                continue
            seen.add(p)
            stack.extend(self.graph.get(p, []))
        return seen


def main6(a):
    files = max(4, a.lines // 2000)
    forms = a.forms or max(1, files // 4)
    controls = max(1, files // 8)
    classes = a.classes or max(3, files // 5)
    modules = a.modules or max(1, files - forms - classes - controls)
    per = max(50, a.lines // (forms + classes + modules + controls))
    g = Gen6(a)
    g.pending_timer = []
    os.makedirs(a.outdir, exist_ok=True)
    mods = [("Module", g.module(i, per)) for i in range(1, modules + 1)]
    texts = dict(mods_entry[1] for mods_entry in mods)
    g.fix_timers(texts)
    mods = [(k, (f, texts[f])) for k, (f, _) in mods]
    clss = [("Class", g.cls(i, per)) for i in range(1, classes + 1)]
    for iface, members, impls in g.shapes:
        for cname, body in impls:
            clss.append(("Class", (cname + ".CLS", body)))
    ctls = [("UserControl", g.user_control(i, per)) for i in range(1, controls + 1)]
    frms = [("Form", g.form(i, per)) for i in range(1, forms + 1)]
    # The module with Sub Main first; Startup names it too.
    entries = mods + clss + ctls + frms
    total = 0
    for kind, (fname, lines) in entries:
        text = "\r\n".join(lines) + "\r\n"
        total += text.count("\r\n")
        with open(os.path.join(a.outdir, fname), "wb") as f:
            f.write(text.encode("cp1252"))
    proj = os.path.join(a.outdir, "BENCH.VBP")
    out = ["Type=Exe",
           "Reference=*\\G{00020430-0000-0000-C000-000000000046}#2.0#0#stdole2.tlb#OLE Automation"]
    for kind, (fname, _) in entries:
        base = fname.rsplit(".", 1)[0]
        if kind in ("Form", "UserControl"):
            out.append("%s=%s" % (kind, fname))
        else:
            out.append("%s=%s; %s" % (kind, base, fname))
    out += ['Startup="Sub Main"', 'Title="Bench"', 'ExeName32="Bench.exe"', 'Name="Bench"',
            "MajorVer=1", "CompilationType=0", "OptimizationType=0", "Retained=0"]
    with open(proj, "wb") as f:
        f.write(("\r\n".join(out) + "\r\n").encode("cp1252"))
    live = g.live()
    with open(os.path.join(a.outdir, "BENCH.LIVE"), "w") as f:
        for mod, proc in sorted(live):
            f.write("%s\t%s\n" % (mod, proc))
    with open(os.path.join(a.outdir, "BENCH.DEAD"), "w") as f:
        for mod, proc in sorted(set(g.graph) - live):
            f.write("%s\t%s\n" % (mod, proc))
    print("%s: %d files, %d lines" % (proj, len(entries), total))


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
    p.add_argument("--libraries", type=int, default=3,
                   help="how many libraries the Declares name (at least the three of Windows)")
    p.add_argument("--cross-calls", type=int, default=6)
    p.add_argument("--properties", type=int, default=2)
    p.add_argument("--comments", type=float, default=0.2)
    p.add_argument("--with-blocks", type=int, default=1)
    p.add_argument("--control-arrays", type=int, default=1)
    p.add_argument("--format", choices=["vbp", "mak"], default="vbp")
    p.add_argument("--vb", type=int, choices=[3, 4, 6], default=0,
                   help="6: a Visual Basic 6.0 project (user controls, interfaces, "
                        "WithEvents, AddressOf) with the list of its live procedures in "
                        "BENCH.LIVE; 3 and 4 are --format=mak and vbp")
    p.add_argument("--seed", type=int, default=1)
    a = p.parse_args()
    if a.vb == 6:
        main6(a)
        return
    if a.vb:
        a.format = "mak" if a.vb == 3 else "vbp"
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
