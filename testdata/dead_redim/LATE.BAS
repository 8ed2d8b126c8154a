Attribute VB_Name = "Late"
Option Explicit
Global Items() As Integer

Public Sub ShowItems()
    MsgBox Items(0)
End Sub
