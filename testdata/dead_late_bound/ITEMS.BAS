Attribute VB_Name = "Items"
Option Explicit
Private c_oItems As New Collection

Public Sub RunAll()
    Dim i As Integer
    Dim o As Object
    Dim v As Variant
    For i = 0 To c_oItems.Count - 2
        c_oItems(i + 1).ItemCommand
    Next i
    Set o = New CItem
    o.Bump
    Set v = o
    v.Label = "x"
    With o
        .Tick
    End With
    Screen.ActiveForm.Refresh3
End Sub
