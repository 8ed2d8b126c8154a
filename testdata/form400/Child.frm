VERSION 4.00
Begin VB.Form Child
   MDIChild        =   -1  'True
   Begin VB.CommandButton cmd
      index           =   0
   End
   Begin VB.CommandButton cmd
      index           =   1
   End
End
Attribute VB_Name = "frmChild"
