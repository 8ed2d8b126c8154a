VERSION 2.00
Begin Form Form1
   Caption         =   "Form1"
   Icon            =   FORM1.FRX:0000
End
Sub Form_Load ()
End Sub
