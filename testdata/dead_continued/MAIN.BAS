Attribute VB_Name = "Main"
Option Explicit
Public Width As Integer
Public Limit As Integer
Public Spare As Integer

Sub Main()
    Dim total As Integer
    Dim a As Integer, _
        Spare As Integer
    Width = 3
    If Width > 0 And _
        Limit = 5 Then MsgBox "ok"
    total = _
        Width + a
End Sub
