Attribute VB_Name = "Tools"
Option Explicit

Public Sub Helper()
    Dim scratch As Integer
    Dim used As Integer
    used = 1
    If used > 0 Then Beep
End Sub
