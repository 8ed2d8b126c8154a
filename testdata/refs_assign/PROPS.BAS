Attribute VB_Name = "Props"
Option Explicit

Sub UseValue()
    Dim box As CBox
    Dim y As Integer
    y = box.Value
    box.Value = 1
    box.Type = y
End Sub
