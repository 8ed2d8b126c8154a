VERSION 5.00
Begin VB.UserControl ucTotal 
   ClientHeight    =   495
   ClientWidth     =   1800
   PropertyPages   =   "ucTotal.ctx":0000
   ToolboxBitmap   =   "ucTotal.ctx":0010
   Begin VB.Timer tmrFlash 
      Enabled         =   0   'False
      Interval        =   250
   End
   Begin VB.Label lblCaption 
      Caption         =   "0.00"
   End
End
Attribute VB_Name = "ucTotal"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit
Private m_Caption As String

Public Property Get Caption() As String
Attribute Caption.VB_UserMemId = -518
    Caption = m_Caption
End Property

Public Property Let Caption(ByVal value As String)
    m_Caption = value
    lblCaption.Caption = value
    PropertyChanged "Caption"
End Property

Public Sub Flash()
    tmrFlash.Enabled = True
End Sub

Private Sub tmrFlash_Timer()
    tmrFlash.Enabled = False
End Sub

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    m_Caption = PropBag.ReadProperty("Caption", "")
End Sub

Private Sub UserControl_WriteProperties(PropBag As PropertyBag)
    PropBag.WriteProperty "Caption", m_Caption, ""
End Sub

Private Sub Blink()
End Sub
