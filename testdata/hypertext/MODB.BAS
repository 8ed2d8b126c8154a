Attribute VB_Name = "ModB"
Option Explicit
Public gLimit As Integer

Public Sub Tally()
    Dim c As New Counter
    gCount = gCount + 1
    With c
        .Bump gLimit
        .Value = gCount
    End With
    c.Bump 1
End Sub

Public Sub Orphan()
    gLimit = 3
End Sub

Public Sub LongOne()
    Dim i As Integer
    i = i + 1
    i = i + 2
    i = i + 3
    i = i + 4
    i = i + 5
    i = i + 6
    i = i + 7
    i = i + 8
    i = i + 9
    i = i + 10
    i = i + 11
    i = i + 12
    i = i + 13
    i = i + 14
    i = i + 15
    i = i + 16
    i = i + 17
    gLimit = i
    Tally
End Sub
