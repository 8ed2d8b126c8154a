Attribute VB_Name = "Calc"
' Arithmetic for the panel.
Option Explicit

Public Const STEP_SIZE = 2
Public gTotal As Long
Private mLast As Long
Private mUnused As Integer
Declare Function GetTickCount Lib "KERNEL" () As Long
Declare Sub Sleep Lib "KERNEL" (ByVal ms As Long)

Public Sub Init()
    gTotal = 0
    mLast = GetTickCount()
End Sub

Public Function Add(a As Integer, b As Integer) As Integer
    Add = a + b * STEP_SIZE
    gTotal = gTotal + Add
End Function

Private Sub Unused()
    Dim x As Integer
    x = Twice(3)
End Sub

Private Function Twice(n As Integer) As Integer
    If n > 0 Then
        Twice = n * 2
    Else
        Twice = 0
    End If
End Function
