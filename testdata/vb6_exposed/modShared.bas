Attribute VB_Name = "modShared"
Option Explicit

Public Sub Trace(ByVal text As String)
    Debug.Print text
End Sub
