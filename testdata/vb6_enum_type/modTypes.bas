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
#If Win32 Then
    Width As Long
#Else
    Width As Integer
#End If
End Type

Public Enum PenLimit
#If Win32 Then
    plMax = 32767
#Else
    plMax = 255
#End If
End Enum

Sub Main()
    Dim s As Stroke
    Dim p As CPen
    s.From.x = 1
    s.Color = PenColor.pcGreen
    s.Width = pwThin + plMax
    Set p = New CPen
    p.Paint s.Color
End Sub
