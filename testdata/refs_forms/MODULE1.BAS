Attribute VB_Name = "Module1"
Option Explicit

Public Sub Missing()
End Sub

Public Sub OpenSecond()
    Dim f As Form2
    Set f = New Form2
    f.Prepare
    Refresh2
    Form1.Title = "Hello"
    Local
End Sub

Private Sub Local()
    OpenSecond
End Sub
