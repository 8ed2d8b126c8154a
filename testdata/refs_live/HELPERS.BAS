Attribute VB_Name = "Helpers"
Option Explicit
Declare Function GetTickCount Lib "User" () As Long
Declare Sub MessageBeep Lib "User" (ByVal n As Integer)

Public Sub A()
    B
End Sub

Public Sub B()
End Sub

Public Sub C()
End Sub

Public Sub Beep2()
    MessageBeep 0
End Sub

Public Sub Loner()
    Loner
End Sub
