Option Explicit
Sub Gone ()
End Sub
