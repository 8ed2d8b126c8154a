VERSION 5.00
Begin VB.UserControl ucDial 
   Caption         =   "ucDial"
   ClientHeight    =   3000
   PropertyPages   =   "ucDial.ctx":0000
   Begin VB.Timer tmrSpin 
      Interval        =   100
   End
End
Attribute VB_Name = "ucDial"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit

Public Event Changed()
Private m_Value As Long

Private Sub UserControl_InitProperties()
    m_Value = 0
End Sub

Private Sub UserControl_Paint()
    DrawNeedle
End Sub

Private Sub tmrSpin_Timer()
End Sub

Private Sub DrawNeedle()
    Line (0, 0)-(m_Value, m_Value)
End Sub

Public Property Get Value() As Long
Attribute Value.VB_UserMemId = 0
    Value = m_Value
End Property

Public Property Let Value(ByVal v As Long)
    m_Value = v
    PropertyChanged "Value"
    RaiseEvent Changed
End Property

Public Sub Reset()
    Value = 0
End Sub

Public Sub Spin()
End Sub

Private Sub Unused()
End Sub
