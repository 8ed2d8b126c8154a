Attribute VB_Name = "Second"
Option Explicit

Sub Main()
    C
End Sub
