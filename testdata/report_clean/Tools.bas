Attribute VB_Name = "Tools"
Option Explicit

' Doubles a number.
Public Function Twice(ByVal n As Integer) As Integer
    Twice = n * 2
End Function
