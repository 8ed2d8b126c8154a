Sub ShowCount ()
    MsgBox "3 products"
End Sub
