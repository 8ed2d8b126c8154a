VERSION 5.00
Begin VB.Form frmMain 
   Caption         =   "frmMain"
   ClientHeight    =   3000
   Begin VB.TextBox txtName 
      Text            =   ""
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private mItem As Object

Private Sub Form_Load()
    Set mItem = New CItem
    CallByName mItem, "Compute", VbMethod, 2
    Debug.Print CallByName(Me, "Summary", VbGet)
    Me.Controls("txtName").Text = "x"
    Debug.Print Controls("Refreshed" & "x").Name
End Sub

Public Property Get Summary() As String
    Summary = "ok"
End Property

Public Sub Refreshed()
End Sub
