VERSION 5.00
Begin VB.Form Main 
   Caption         =   "Main"
   Icon            =   "Main.frx":0000
End
Attribute VB_Name = "Main"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    Caption = "Keys"
End Sub
