VERSION 2.00
Begin Form Unclosed
   Caption = "Never closed"
   Begin Label lblInfo
      Caption = "x"
Sub Form_Click ()
    Beep
End Sub
