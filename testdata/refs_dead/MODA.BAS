Attribute VB_Name = "ModA"
Option Explicit
Public gOnlyA As Integer
Public gShared As Integer
Public gUnused As Integer
Private mSetOnly As Integer
Public Const LIMIT = 3

Public Sub Main()
    Dim onlySet As Integer
    Dim total As Integer
    gOnlyA = LIMIT
    mSetOnly = 1
    onlySet = 3
    SetBack total, gOnlyA
    Helper
    Run
    Classify total
End Sub

Public Sub Helper()
End Sub

Public Sub Never()
End Sub

Private Sub SetBack(result As Integer, ByVal copy As Integer)
    result = 1
    copy = 2
End Sub

Public Function Classify(ByVal n As Integer) As String
    Select Case n
        Case 1
        Case 2
        Case 3
        Case 4
        Case 5
        Case 6
        Case 7
        Case 8
        Case 9
        Case Else
    End Select
End Function
