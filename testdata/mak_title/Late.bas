Sub Late ()
End Sub
