Global Counter As Integer
Option Explicit
Declare Function GetTickCount Lib "User" () As Long

' comment one
' comment two

Sub Main ()
    Counter = 1
End Sub
Static Function Twice (x As Integer) As Integer
    Twice = x * 2
End Function
