Attribute VB_Name = "modTypes"
Option Explicit


Public Enum PenColor
    pcBlack = 0
    pcRed = &HFF
    pcGreen        ' follows pcRed
    [pc Custom] = pcRed + 1
End Enum

Private Enum PenWidth
    pwThin = 1
    pwThick = 4
End Enum

Enum Unused
    unusedMember
End Enum

Public Type POINTAPI
    x As Long
    y As Long
End Type

Private Type Stroke
    From As POINTAPI
    Color As PenColor
    Width As Long
End Type

Sub Main()
    Dim s As Stroke
    Dim p As CPen
    s.From.x = 1
    s.Color = PenColor.pcGreen
    s.Width = pwThin
    Set p = New CPen
    p.Paint s.Color
End Sub
