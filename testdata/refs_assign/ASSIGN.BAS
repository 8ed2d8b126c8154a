Attribute VB_Name = "Assign"
Option Explicit
Global gTotal As Integer
Global gLimit As Integer
Global gHidden As Integer
Global Const MAX_ITEMS = 10

Sub Main()
    Dim x As Integer, y As Integer
    Dim arr(MAX_ITEMS) As Integer
    Dim i As Integer, n As Integer
    Dim obj As CBox
    x = 5
    y = x
    If x = 5 Then gTotal = 1
    arr(i) = 0
    For i = 1 To n
    Next i
    Set obj = New CBox
    obj.Size = 1
    ReDim arr(gLimit)
    Dim z As Integer: z = 1
    Hide 1
End Sub

Sub Hide(ByVal count As Integer)
    Dim gHidden As Integer
    gHidden = count + 1
    count = gHidden
End Sub
