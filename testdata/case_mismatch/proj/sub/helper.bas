Sub Helper ()
End Sub
