Attribute VB_Name = "Early"
Option Explicit
Dim mBuf() As Byte

' Items is declared by Late, which is read after this module.
Public Sub Fill()
    ReDim Items(0)
    Items(0) = 1
End Sub

Public Sub Build()
    Dim sOut() As String
    ReDim sOut(3)
    sOut(0) = "a"
    MsgBox sOut(0)
End Sub

Public Sub Resize(arr() As Integer)
    ReDim arr(5)
End Sub

Public Sub Buffer()
    ReDim Preserve mBuf(10)
    MsgBox mBuf(0)
End Sub

' Declared by nothing else: a local of its own, only ever assigned.
Public Sub Scratch()
    ReDim tmp(2)
    tmp(0) = 1
End Sub
