Option Explicit
Rem A comment line that declares nothing: Dim Ghost
Global Const MAX_REM = 5, TITLE = "Lorem, ipsum"  ' rem words stay
Dim Theorem As Long
Global frm As Form1
Declare Function GetVersion Lib "Kernel" () As Long

Sub Main ()
    Dim total As Integer: Rem the rest is a comment
    ReDim Theorem(10)
    Static Counter As Integer
End Sub
