Attribute VB_Name = "Starter"
Option Explicit
Declare Function GetTickCount Lib "User" () As Long

Sub Main()
    Init
    Window.Show
End Sub

Private Sub Init()
    Dim t As Long
    t = GetTickCount()
    MsgBox APP_NAME & t
End Sub

Sub Never()
End Sub
