Option Explicit
Global Counter As Integer

' A and B call each other (café).
Sub A (n As Integer)
    If n > 0 Then
        B n - 1
    End If
End Sub

Sub B (n As Integer)
    Counter = Counter + 1
    A n
    Helper
End Sub

Sub Helper ()
    Counter = 0
End Sub
