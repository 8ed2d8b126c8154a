#!/usr/bin/env python3
# Writes the "copied off an old disk" project: names in other letter case
# than the project file gives them, every kind of line end, binary forms and
# modules, junk under a text extension, code page 1252, Shift-JIS and code
# page 1253 bytes. Run it from anywhere; it rewrites the files beside it.
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))


def put(rel, data):
    path = os.path.join(HERE, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def lines(text, end):
    """The lines of text joined by end (each line ends with it)."""
    return b"".join(l.encode("latin-1") + end for l in text.split("\n"))


# The project file names its files in upper case and with backslashes; one
# leaves the project folder, one is an absolute Windows path, one is missing.
put("proj/MESSY.MAK", lines(
    "MAINFORM.FRM\n"
    "..\\SHARED\\UTILS.BAS\n"
    "OLDFORM.FRM\n"
    "OLD1.FRM\n"
    "BINMOD.BAS\n"
    "JUNK.BAS\n"
    "GLOBAL.GLB\n"
    "README.TXT\n"
    "KANJI.BAS\n"
    "UNCLOSED.FRM\n"
    "MISSING.BAS\n"
    "GONE.BAS\n"
    "C:\\WINDOWS\\SYSTEM\\GRID.VBX\n"
    "ProjWinSize=152,402,248,215\n"
    "ProjWinShow=2\n"
    "Title=\"Messy \xe9dition\"", b"\r\n"))

# Read in full, unless a test takes it away between listing and reading.
put("proj/Gone.bas", lines("Option Explicit\nSub Gone ()\nEnd Sub", b"\r\n"))

# A 2.00 form with a control array, CR LF ends and one LF-only line, code
# page 1252 text, #If lines and nested With blocks.
form = lines(
    "VERSION 2.00\n"
    "Begin Form MainForm\n"
    "   Caption         =   \"Messy \x99 demo\"\n"
    "   ClientHeight    =   3000\n"
    "   Icon            =   MAINFORM.FRX:0000\n"
    "   MinButton       =   0   'False\n"
    "   Begin CommandButton cmdGo\n"
    "      Caption         =   \"&Go\"\n"
    "      Index           =   0\n"
    "   End\n"
    "   Begin CommandButton cmdGo\n"
    "      Caption         =   \"&Again\"\n"
    "      Index           =   1\n"
    "   End\n"
    "   Begin TextBox txtName\n"
    "      Text            =   \"Zo\xeb\"\n"
    "   End\n"
    "End\n"
    "Option Explicit\n"
    "Dim Counter As Integer\n"
    "#If Win16 Then\n"
    "Declare Function GetTickCount Lib \"User\" () As Long\n"
    "#End If\n"
    "\n"
    "' Counts the clicks\n"
    "' of either button.\n"
    "Sub cmdGo_Click (Index As Integer)\n"
    "    Counter = Counter + 1\n"
    "    txtName.Text = Format$(Counter) & \" \xe9t\xe9\"\n"
    "    ShowTotal Counter\n"
    "End Sub\n"
    "\n"
    "Sub Form_Load ()\n"
    "    Counter = 0\n"
    "    With txtName\n"
    "        With .Parent\n"
    "            .Caption = APP_NAME\n"
    "        End With\n"
    "    End With\n"
    "End Sub", b"\r\n")
form = form.replace(b"Counter = 0\r\n", b"Counter = 0\n")
put("proj/MainForm.frm", form)
put("proj/MainForm.FRX", bytes([0x6C, 0x74, 0, 0, 0x10, 0x20, 0xFF, 0x00]))

# Binary forms and a binary module: marked, never read as text.
put("proj/oldform.frm", bytes([0xFF, 0xCC, 0x01, 0x00, 0x1E, 0x00, 0x0C, 0x00, 0x00, 0x00,
                               0x80, 0x0F, 0x00, 0x00, 0x08]) + b"OldForm\x00\x0d\x0aSub X ()\x00\xff")
put("proj/Old1.Frm", bytes([0x23, 0xCC, 0x05, 0x00]) + b"\r\nSub Y ()\r\nEnd Sub\r\n")
put("proj/BinMod.Bas", bytes([0xFC, 0x05, 0x02, 0x00, 0x41]) + b"\r\nSub Z ()\r\nEnd Sub\r\n")

# Junk under a text extension: read as text, never a procedure in it.
rng = random.Random(1994)
junk = bytearray(b"MZ\x90\x00\x03\x00\x00\x00")
for _ in range(700):
    r = rng.random()
    if r < 0.1:
        junk.append(0)
    elif r < 0.13:
        junk += b"\r"
    elif r < 0.16:
        junk += b"\n"
    else:
        junk.append(rng.randrange(0x80, 0x100))
put("proj/junk.bas", bytes(junk))

# A global module with CR-only line ends and no final line end.
put("proj/Global.Glb", lines(
    "Global Const MAX_REM = 5  ' Rem inside a name is no comment\n"
    "Global UserName As String\n"
    "Type PointType\n"
    "    x As Integer\n"
    "End Type", b"\r")[:-1])

# A text file listed as a module: only a declarations section.
put("proj/ReadMe.txt", lines(
    "This disk holds the Messy project.\n"
    "Copy every file before you open it.", b"\r\n"))

# Shift-JIS text where 0x5C and 0x85 sit inside two-byte characters, and a
# code page 1253 line; LF ends.
kanji = (b"' \x83\x5c\x83\x74\x83\x67 (Shift-JIS)\n"
         b"Global Const TITLE_JA = \"\x95\x5c\x8e\xa6\x83\x5c\"\n"
         b"Global Const TITLE_EL = \"\xc1\xed\xef\xe9\xe3\xec\xe1\x85\"\n"
         b"\n"
         b"Sub ShowTitle ()\n"
         b"    MsgBox TITLE_JA & \"\x83\x5c\" ' \x85\x5c \n"
         b"    MsgBox TITLE_EL\n"
         b"End Sub\n")
put("proj/Kanji.bas", kanji)

# A form description that never closes: the code after it is swallowed.
put("proj/unclosed.frm", lines(
    "VERSION 2.00\n"
    "Begin Form Unclosed\n"
    "   Caption = \"Never closed\"\n"
    "   Begin Label lblInfo\n"
    "      Caption = \"x\"\n"
    "Sub Form_Click ()\n"
    "    Beep\n"
    "End Sub", b"\r\n"))

# The shared module: LF ends, no final line end, bad Declares, a Property
# line without Get/Let/Set, unbalanced End lines, a 200-character name, deep
# With nesting and a NUL byte inside a line.
long_name = "L" + "ong" * 66 + "x"
deep = "".join("    With w%d\n" % k for k in range(40)) + "        .x = 1\n" + "    End With\n" * 40
utils = lines(
    "' Utilities shared by the disk's projects\n"
    "Option Explicit\n"
    "Global Const APP_NAME = \"Messy\"\n"
    "Global Theorem As Long\n"
    "Declare Sub\n"
    "Declare Function Beepy Lib\n"
    "Property Thing\n"
    "\n"
    "Sub ShowTotal (n As Integer)\n"
    "    Dim Caf\xe9 As String\n"
    "    Caf\xe9 = Str$(n) & \"\x00\"\n"
    "    MsgBox Caf\xe9\n"
    "End Sub\n"
    "End Sub\n"
    "End With\n"
    "\n"
    "Function " + long_name + " (x As Integer) As Integer\n"
    "    " + long_name + " = x * 2\n"
    "End Function\n"
    "\n"
    "Sub DeepWith ()\n" + deep +
    "End Sub\n"
    "\n"
    "Sub NoEnd ()\n"
    "    ShowTotal " + long_name + "(1)", b"\n")[:-1]
put("shared/Utils.Bas", utils)

# A .MAK written in .VBP syntax: a 4.00 form with property groups, lower-case
# property names and a property whose name begins with End; a class module.
put("proj/MESSY4.MAK", lines(
    "Form=Form4.frm\n"
    "Module=Utils; ..\\shared\\utils.bas\n"
    "Class=CStack; cstack.cls\n"
    "Module=Kanji; KANJI.BAS\n"
    "Object={0BA686C6-F7D3-101A-993E-0000C0EF6F5E}#1.0#0; THREED16.OCX\n"
    "Title=\"Messy 4\"", b"\r\n"))
put("proj/form4.FRM", lines(
    "VERSION 4.00\n"
    "Begin VB.Form Form4 \n"
    "   caption         =   \"Four\"\n"
    "   ClientHeight    =   2000\n"
    "   icon            =   \"Form4.frx\":0000\n"
    "   Begin VB.ListBox lstItems \n"
    "      BeginProperty Font \n"
    "         name            =   \"MS Sans Serif\"\n"
    "         charset         =   0\n"
    "         weight          =   700\n"
    "      EndProperty\n"
    "      Endless         =   -1  'True\n"
    "   End\n"
    "   Begin Threed.SSPanel pnl \n"
    "      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851} \n"
    "         name            =   \"Arial\"\n"
    "      EndProperty\n"
    "      Begin VB.CommandButton cmdOk \n"
    "         Caption         =   \"OK\"\n"
    "      End\n"
    "   End\n"
    "End\n"
    "Attribute VB_Name = \"Form4\"\n"
    "Attribute VB_Creatable = False\n"
    "Option Explicit\n"
    "\n"
    "Private Sub cmdOk_Click()\n"
    "    Dim s As New CStack\n"
    "    s.Push lstItems.ListCount\n"
    "    ShowTitle\n"
    "End Sub\n"
    "\n"
    "Private Sub Form_Load()\n"
    "    lstItems.AddItem APP_NAME\n"
    "End Sub", b"\r\n"))
put("proj/CStack.cls", lines(
    "VERSION 1.0 CLASS\n"
    "BEGIN\n"
    "  MultiUse = -1  'True\n"
    "END\n"
    "Attribute VB_Name = \"CStack\"\n"
    "Attribute VB_Creatable = True\n"
    "Option Explicit\n"
    "Private mItems(1 To 10) As Variant\n"
    "Private mCount As Integer\n"
    "\n"
    "Public Sub Push(v As Variant)\n"
    "    mCount = mCount + 1\n"
    "    mItems(mCount) = v\n"
    "End Sub\n"
    "\n"
    "Public Property Get Count() As Integer\n"
    "    Count = mCount\n"
    "End Property", b"\r\n"))
