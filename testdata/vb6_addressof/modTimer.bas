Attribute VB_Name = "modTimer"
Option Explicit

Private Declare Function SetTimer Lib "user32" (ByVal hWnd As Long, ByVal nIDEvent As Long, ByVal uElapse As Long, ByVal lpTimerFunc As Long) As Long
Private Declare Function KillTimer Lib "user32" (ByVal hWnd As Long, ByVal nIDEvent As Long) As Long
Private Declare Function EnumWindows Lib "user32" (ByVal lpEnumFunc As Long, ByVal lParam As Long) As Long
Private mTimer As Long
Public gCount As Long

Sub Main()
    mTimer = SetTimer(0, 0, 1000, AddressOf TimerProc)
    EnumWindows AddressOf modTimer.EnumProc, 0
End Sub

' The system calls it with these four parameters, used or not.
Private Sub TimerProc(ByVal hWnd As Long, ByVal uMsg As Long, ByVal idEvent As Long, ByVal dwTime As Long)
    gCount = gCount + 1
    If gCount > 10 Then KillTimer 0, mTimer
End Sub

Public Function EnumProc(ByVal hWnd As Long, ByVal lParam As Long) As Long
    EnumProc = 1
End Function

Public Function WndProc(ByVal hWnd As Long, ByVal uMsg As Long, ByVal wParam As Long, ByVal lParam As Long) As Long
    WndProc = 0
End Function
