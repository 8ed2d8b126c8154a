Attribute VB_Name = "Main"
Option Explicit
Private mRec As Record

Sub Main()
    Dim n As Integer
    n = SendMessage(0, EM_LINESCROLL, 0, 0)
    n = n + Items(1) + Buffer(1)
    mRec.Fields(1) = CONT_VALUE + n
End Sub
