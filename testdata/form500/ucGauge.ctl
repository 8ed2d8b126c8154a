VERSION 5.00
Begin VB.UserControl ucGauge 
   ClientHeight    =   495
   ScaleHeight     =   495
   ToolboxBitmap   =   "ucGauge.ctx":0000
   Begin VB.Shape shpBar 
      FillStyle       =   0  'Solid
   End
   Begin VB.Label lblValue 
      Caption         =   "0"
   End
End
Attribute VB_Name = "ucGauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = False
Option Explicit
Private m_Value As Long

Public Property Get Value() As Long
Attribute Value.VB_UserMemId = 0
    Value = m_Value
End Property

Public Property Let Value(ByVal v As Long)
    m_Value = v
    PropertyChanged "Value"
    lblValue.Caption = CStr(v)
End Property

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    m_Value = PropBag.ReadProperty("Value", 0)
End Sub

Private Sub UserControl_WriteProperties(PropBag As PropertyBag)
    PropBag.WriteProperty "Value", m_Value, 0
End Sub
