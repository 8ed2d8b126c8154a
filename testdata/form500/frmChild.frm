VERSION 5.00
Begin VB.Form frmChild 
   Caption         =   "Child"
   MDIChild        =   -1  'True
   MinButton       =   -1  'True
   Begin VB.TextBox txtNote 
      Text            =   "Endless"
   End
End
Attribute VB_Name = "frmChild"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub txtNote_Change()
End Sub
