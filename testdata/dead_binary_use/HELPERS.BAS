Option Explicit
Global Counter As Integer
Global gUnused As Integer
Global Const MAX_ITEMS = 10
Declare Function GetTickCount Lib "User" () As Long
Declare Function GetVersion Lib "Kernel" () As Long

Sub Helper ()
    Counter = Counter + 1
    Tally
End Sub

Sub Tally ()
    Counter = 0
End Sub

Sub Unused ()
End Sub

Sub Shadow ()
End Sub
