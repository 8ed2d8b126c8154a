Sub Main ()
End Sub
