Attribute VB_Name = "ModA"
Option Explicit
Public gCount As Integer
Public gDead As Integer
Private mName As String
Declare Function GetTickCount Lib "KERNEL" () As Long

Sub Main()
	Dim n As Integer
	Dim unused As Integer
	n = GetTickCount()
	gCount = n + Helper(n)
	mName = "x"
	Tally
	ModB.Tally
End Sub

Private Function Helper(k As Integer) As Integer
    Helper = k * 2
    If k > 1 Then Helper = Helper(k - 1)
    If Len(mName) > 0 Then Helper = Helper + 1
End Function

Private Sub Lonely()
    Orphan
End Sub
