Attribute VB_Name = "Consts"
Option Explicit
' Window messages
Global Const WM_USER = &H400
Global Const EM_LINESCROLL = WM_USER + 6
Global Const MAX_ITEMS = 10
Global Const NAME_LEN = 20
Global Const FIELD_COUNT = 4
Global Const BUF_LO = 1, BUF_HI = 64
Global Const UNUSED_CONST = 5
Global Const CHAIN_A = 1
Global Const CHAIN_B = CHAIN_A * 2
Global Const CONT_BASE = 100
Global Const CONT_VALUE = _
    CONT_BASE + 1
Global Items(MAX_ITEMS) As Integer
Global Buffer(BUF_LO To BUF_HI) As Integer
Type Record
    Title As String * NAME_LEN
    Fields(1 To FIELD_COUNT) As Integer
End Type
Declare Function SendMessage Lib "User" (ByVal hWnd As Integer, ByVal wMsg As Integer, ByVal wParam As Integer, lParam As Any) As Long
Global wMsg As Integer
