' Start-up code of the clock.
Option Explicit

Global Const CLOCK_FORMAT = "hh:mm:ss"
Global gTicks As Long

Declare Function GetTickCount Lib "User" () As Long

Sub Main ()
    gTicks = 0
    frmClock.Show
End Sub

Sub ResetTicks ()
    gTicks = GetTickCount()
End Sub
