VERSION 5.00
Begin VB.UserControl ucDial 
   ClientHeight    =   1000
   ToolboxBitmap   =   "ucDial.ctx":0000
End
Attribute VB_Name = "ucDial"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = True
Option Explicit

Private Sub UserControl_Initialize()
End Sub
