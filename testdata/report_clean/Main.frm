VERSION 4.00
Begin VB.Form frmMain 
   Caption         =   "Clean"
   ClientHeight    =   1500
   ClientLeft      =   1100
   ClientTop       =   1500
   ClientWidth     =   3000
   Height          =   1900
   Left            =   1040
   LinkTopic       =   "Form1"
   MinButton       =   0   'False
   ScaleHeight     =   1500
   ScaleWidth      =   3000
   Top             =   1160
   Width           =   3120
   Begin VB.CommandButton cmdGo 
      Caption         =   "Go"
      Height          =   495
      Left            =   840
      TabIndex        =   0
      Top             =   480
      Width           =   1215
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_Creatable = False
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdGo_Click()
    Dim total As Integer
    total = Twice(2)
    cmdGo.Caption = Str$(total)
End Sub
