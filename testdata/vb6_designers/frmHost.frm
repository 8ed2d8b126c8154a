VERSION 5.00
Begin VB.Form frmHost 
   Caption         =   "frmHost"
   ClientHeight    =   3000
   Begin Design.ucDial ucDial1 
      Height          =   1000
      Value           =   5
   End
   Begin VB.CommandButton cmdReset 
      Caption         =   "Reset"
   End
End
Attribute VB_Name = "frmHost"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    With ucDial1
        .Value = 3
    End With
End Sub

Private Sub cmdReset_Click()
    ucDial1.Reset
End Sub

Private Sub ucDial1_Changed()
    Caption = ucDial1.Value
End Sub
