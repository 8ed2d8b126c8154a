Attribute VB_Name = "modOpt"
Option Explicit

Private Const DEFAULT_SIZE As Long = 10
Private Const DEFAULT_NAME = "a, b"
Private Const NEVER_USED = 3

Sub Main()
    Resize
    Report "x", 1, 2, 3
End Sub

Private Sub Resize(Optional ByVal size As Long = DEFAULT_SIZE, Optional ByVal title As String = DEFAULT_NAME, Optional flags)
    If IsMissing(flags) Then Debug.Print size; title
End Sub

Private Sub Report(ByVal caption As String, ParamArray values() As Variant)
    Dim v As Variant
    For Each v In values
        Debug.Print caption; v
    Next
End Sub
