VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "Main"
   ClientHeight    =   3195
   Icon            =   "frmMain.frx":0000
   MinButton       =   0   'False
   BeginProperty Font 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Begin MSComctlLib.ImageList imlIcons 
      Left            =   120
      _ExtentX        =   1005
      _Version        =   393216
      BeginProperty Images {2C247F25-8591-11D1-B16A-00C0F0283628} 
         NumListImages   =   2
         BeginProperty ListImage1 {2C247F27-8591-11D1-B16A-00C0F0283628} 
            Picture         =   "frmMain.frx":0442
            Key             =   "open"
         EndProperty
         BeginProperty ListImage2 {2C247F27-8591-11D1-B16A-00C0F0283628} 
            Picture         =   "frmMain.frx":0894
            Key             =   "save"
         EndProperty
      EndProperty
   End
   Begin MSComctlLib.ListView lvwItems 
      Height          =   2055
      _Version        =   393217
      BeginProperty ColumnHeaders {0713E8C7-850A-101B-AFC0-4210102A8DA7} 
         NumItems        =   2
         BeginProperty ColumnHeader(1) {BDD1F052-858B-11D1-B16A-00C0F0283628} 
            Text            =   "Name"
            Object.Width           =   2540
         EndProperty
         BeginProperty ColumnHeader(2) {BDD1F052-858B-11D1-B16A-00C0F0283628} 
            SubItemIndex    =   1
            Index           =   2
            Text            =   "Size"
         EndProperty
      EndProperty
   End
   Begin VB.Frame fraOptions 
      Caption         =   "Options"
      Begin VB.OptionButton optMode 
         Caption         =   "Fast"
         Index           =   0
      End
      Begin VB.OptionButton optMode 
         Caption         =   "Safe"
         Index           =   1
      End
   End
   Begin Controls.ucGauge ucGauge1 
      Height          =   495
      Value           =   50
   End
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuFileExit 
         Caption         =   "E&xit"
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub Form_Load()
    lvwItems.ColumnHeaders(1).Text = "Name"
End Sub

Private Sub optMode_Click(Index As Integer)
    fraOptions.Caption = "Mode " & Index
End Sub

Private Sub mnuFileExit_Click()
    Unload Me
End Sub
