Attribute VB_Name = "modProgress"
Option Explicit

' Named like the worker's events, which RaiseEvent does not call.

Public Sub Progress(ByVal value As Long)
    Debug.Print value
End Sub

Public Function Done() As Boolean
    Done = True
End Function
