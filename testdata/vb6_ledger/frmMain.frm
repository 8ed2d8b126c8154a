VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "Ledger"
   ClientHeight    =   4200
   ClientWidth     =   6300
   Icon            =   "frmMain.frx":0000
   MinButton       =   -1  'True
   BeginProperty Font 
      Name            =   "Tahoma"
      Size            =   8.25
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   Begin MSComctlLib.ListView lvwEntries 
      Height          =   2800
      Width           =   6000
      _ExtentX        =   10583
      _Version        =   393217
      BeginProperty ColumnHeaders {0713E8C7-850A-101B-AFC0-4210102A8DA7} 
         NumItems        =   2
         BeginProperty ColumnHeader(1) {BDD1F052-858B-11D1-B16A-00C0F0283628} 
            Text            =   "Memo"
         EndProperty
         BeginProperty ColumnHeader(2) {BDD1F052-858B-11D1-B16A-00C0F0283628} 
            SubItemIndex    =   1
            Index           =   2
            Text            =   "Amount"
         EndProperty
      EndProperty
   End
   Begin Ledger.ucTotal ucTotal1 
      Height          =   495
      Caption         =   "Total"
   End
   Begin VB.TextBox txtAmount 
      Height          =   315
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Post"
      Index           =   0
   End
   Begin VB.CommandButton cmdAction 
      Caption         =   "&Export"
      Index           =   1
   End
   Begin VB.Menu mnuHelp 
      Caption         =   "&Help"
      Begin VB.Menu mnuHelpAbout 
         Caption         =   "&About..."
      End
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit
Private WithEvents mLedger As CLedger
Attribute mLedger.VB_VarHelpID = -1

Private Sub Form_Load()
    Set mLedger = gLedger
    Caption = APP_NAME
    Me.Controls("txtAmount").Text = ""
End Sub

Private Sub cmdAction_Click(Index As Integer)
    Select Case Index
        Case 0
            mLedger.Post Val(txtAmount.Text)
        Case 1
            CallByName Me, "ExportNow", VbMethod
    End Select
End Sub

Public Sub ExportNow()
    ExportAll New CCsvExporter, False
End Sub

Private Sub mLedger_Changed(ByVal total As Currency)
    ucTotal1.Caption = Format$(total, "0.00")
    ucTotal1.Flash
End Sub

Private Sub mnuHelpAbout_Click()
    frmAbout.Show vbModal
End Sub
