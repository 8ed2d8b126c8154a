Attribute VB_Name = "modMain"
Option Explicit

Sub Main()
    Dim s As IShape
    Set s = New CCircle
    s.Draw 2
    Debug.Print s.Area
End Sub
