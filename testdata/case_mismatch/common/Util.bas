Sub Util ()
End Sub
