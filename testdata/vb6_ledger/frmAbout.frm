VERSION 5.00
Begin VB.Form frmAbout 
   Caption         =   "frmAbout"
   ClientHeight    =   3000
   MinButton       =   -1  'True
   Begin VB.Label lblVersion 
      Caption         =   "1.2"
   End
End
Attribute VB_Name = "frmAbout"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    lblVersion.Caption = App.Major & "." & App.Minor
End Sub
