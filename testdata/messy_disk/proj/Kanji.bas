' ƒ\ƒtƒg (Shift-JIS)
Global Const TITLE_JA = "•\¦ƒ\"
Global Const TITLE_EL = "Ανοιγμα…"

Sub ShowTitle ()
    MsgBox TITLE_JA & "ƒ\" ' …\ 
    MsgBox TITLE_EL
End Sub
