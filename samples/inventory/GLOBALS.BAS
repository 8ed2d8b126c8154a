Attribute VB_Name = "InvGlobals"
' Shared declarations of the inventory program.
Option Explicit

Public Const APP_TITLE = "Inventory"
Public Const APP_VERSION = "1.2"
Public Const MAX_ITEMS = 100
Public Const MAX_QUANTITY = 9999
Public Const MB_ICONEXCLAMATION = 48
Public Const RESERVE_ITEMS = 10

Public gItems(1 To MAX_ITEMS) As CItem
Public gItemCount As Integer
Public gDataFile As String
Public gReadOnly As Boolean

Declare Function GetPrivateProfileString Lib "Kernel" (ByVal lpAppName As String, ByVal lpKeyName As Any, ByVal lpDefault As String, ByVal lpReturnedString As String, ByVal nSize As Integer, ByVal lpFileName As String) As Integer
Declare Sub MessageBeep Lib "User" (ByVal wType As Integer)
Declare Function GetTickCount Lib "User" () As Long

Public Sub InitGlobals()
    gItemCount = 0
    gDataFile = App.Path & "\INVENTRY.INI"
End Sub
