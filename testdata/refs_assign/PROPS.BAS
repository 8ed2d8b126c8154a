Attribute VB_Name = "Props"
Option Explicit

Sub UseValue()
    Dim box As CBox
    Dim y As Integer
    y = box.Value
    box.Value = 1
    box.Type = y
End Sub

Sub FillBox()
    Dim b As CBox
    With b
        .Value = 2
    End With
End Sub

Sub FillArray()
    Dim boxes(3) As CBox
    Dim i As Integer
    boxes(i).Value = 1
    i = boxes(i).Value
End Sub
