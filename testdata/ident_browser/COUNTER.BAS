' Shared values of the counter.
Option Explicit

Global Const LIMIT = 10
Global gTotal As Integer
Global gUnused As String
Dim mSteps(1 To 5) As Integer
Const STEP_SIZE = 2

Sub Main ()
    gTotal = LIMIT
    mSteps(1) = STEP_SIZE
    Count
End Sub
