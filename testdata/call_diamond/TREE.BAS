Option Explicit

Sub Top ()
    LeftSide
    RightSide
End Sub

Sub LeftSide ()
    Shared
End Sub

Sub RightSide ()
    Shared
    Again
End Sub

Sub Shared ()
    Leaf
End Sub

Sub Leaf ()
End Sub

Sub Again ()
    Back
End Sub

Sub Back ()
    Again
End Sub
