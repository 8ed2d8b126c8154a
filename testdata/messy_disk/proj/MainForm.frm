VERSION 2.00
Begin Form MainForm
   Caption         =   "Messy ™ demo"
   ClientHeight    =   3000
   Icon            =   MAINFORM.FRX:0000
   MinButton       =   0   'False
   Begin CommandButton cmdGo
      Caption         =   "&Go"
      Index           =   0
   End
   Begin CommandButton cmdGo
      Caption         =   "&Again"
      Index           =   1
   End
   Begin TextBox txtName
      Text            =   "Zoë"
   End
End
Option Explicit
Dim Counter As Integer
#If Win16 Then
Declare Function GetTickCount Lib "User" () As Long
#End If

' Counts the clicks
' of either button.
Sub cmdGo_Click (Index As Integer)
    Counter = Counter + 1
    txtName.Text = Format$(Counter) & " été"
    ShowTotal Counter
End Sub

Sub Form_Load ()
    Counter = 0
    With txtName
        With .Parent
            .Caption = APP_NAME
        End With
    End With
End Sub
