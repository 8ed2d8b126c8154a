Attribute VB_Name = "Main"
Option Explicit
Option Base 1

Sub Main()
    Dim d As New CDoc
    Load "a.dat"
    d.Load
    If Base > 0 Then Beep
End Sub
