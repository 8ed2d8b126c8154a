VERSION 4.00
Begin VB.MDIForm Main
   Caption         =   "Main"
   Icon            =   "Main.frx":0000
   Icon            =   "Main.frx":0372
   Begin VB.PictureBox Toolbar
      BeginProperty Font {0BE35203-8F91-11CE-9DE3-00AA004BB851}
         name            =   "MS Sans Serif"
         Endcap          =   0
      EndProperty
      MouseIcon       =   "Main.frx":06E4
   End
End
Attribute VB_Name = "Main"
Attribute VB_Creatable = False
Private Sub MDIForm_Load()
End Sub
Sub Helper()
End Sub
