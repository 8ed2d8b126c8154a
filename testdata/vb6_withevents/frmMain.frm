VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "frmMain"
   ClientHeight    =   3000
   Begin VB.CommandButton cmdRun 
      Caption         =   "Run"
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private WithEvents mWorker As CWorker
Attribute mWorker.VB_VarHelpID = -1
Private mOther As CWorker
Dim WithEvents mSecond As CWorker
Attribute mSecond.VB_VarHelpID = -1

Private Sub Form_Load()
    Set mWorker = New CWorker
    Set mSecond = New CWorker
    Set mOther = New CWorker
End Sub

Private Sub cmdRun_Click()
    mWorker.Run 10
End Sub

Private Sub mWorker_Progress(ByVal percent As Long)
    ShowPercent percent
End Sub

Private Sub mWorker_Done()
    Caption = "Done"
End Sub

Private Sub mSecond_Done()
End Sub

Private Sub mOther_Done()
End Sub

Private Sub ShowPercent(ByVal p As Long)
    Caption = p & "%"
End Sub
