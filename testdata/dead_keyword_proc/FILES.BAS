Attribute VB_Name = "Files"
Option Explicit
Public Base As Integer

Public Sub Load(F As String)
    Base = Len(F)
End Sub

Public Sub Unused()
End Sub
