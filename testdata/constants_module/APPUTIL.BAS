Option Explicit

Function Confirm (text As String) As Integer
    Confirm = (MsgBox(text, MB_YESNO Or MB_ICONQUESTION, APP_NAME) = IDYES)
End Function

Sub Fail (text As String)
    MsgBox text & QUOTED, MB_ERROR
End Sub

Sub OpenData (how As Integer)
    If how <> DB_OPEN_TABLE Then Fail "Only tables"
End Sub

Sub ShowHelp ()
    MsgBox ABOUT_TEXT, MB_ICONINFORMATION, APP_NAME
End Sub

' Called from nowhere: what it reads is still read.
Sub Unused ()
    Dim n As Integer
    n = KEY_F2 + RIGHT_JUSTIFY
End Sub
