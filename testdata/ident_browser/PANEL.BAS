' Counts the hits of the panel.
Option Explicit

Dim mHits As Long
Const UNUSED_CONST = "x"

Sub Count ()
    mHits = mHits + 1
    If gTotal > mHits Then gTotal = gTotal - 1
End Sub
