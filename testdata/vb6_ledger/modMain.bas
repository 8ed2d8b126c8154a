Attribute VB_Name = "modMain"
Option Explicit

' Start-up, the timer callback and the helpers every part shares.
Private Declare Function SetTimer Lib "user32" (ByVal hWnd As Long, ByVal nIDEvent As Long, ByVal uElapse As Long, ByVal lpTimerFunc As Long) As Long
Private Declare Function KillTimer Lib "user32" (ByVal hWnd As Long, ByVal nIDEvent As Long) As Long
Private Declare Function GetTickCount Lib "kernel32" () As Long

Public Enum LogLevel
    llInfo
    llWarning
    llError = 10
End Enum

Public Type LedgerEntry
    Amount As Currency
    Memo As String * 40
    Level As LogLevel
End Type

Public Const APP_NAME = "Ledger"
Private Const SAVE_EVERY = 60000
Private Const OLD_FORMAT = 2

Public gLedger As CLedger
Private mTimer As Long
Private mTicks As Long

Sub Main()
    Set gLedger = New CLedger
    mTimer = SetTimer(0, 0, SAVE_EVERY, AddressOf AutoSave)
    LogLine llInfo, "started", APP_NAME
    frmMain.Show
End Sub

Private Sub AutoSave(ByVal hWnd As Long, ByVal uMsg As Long, ByVal idEvent As Long, ByVal dwTime As Long)
    mTicks = mTicks + 1
    If mTicks > 100 Then KillTimer 0, mTimer
    ExportAll New CCsvExporter
End Sub

Public Sub LogLine(ByVal level As LogLevel, ParamArray parts() As Variant)
    Dim part As Variant
    Dim text As String
    For Each part In parts
        text = text & " " & part
    Next
    If level >= llWarning Then Debug.Print GetTickCount; text
End Sub

Public Sub ExportAll(ByVal exporter As IExporter, Optional ByVal header As Boolean = True)
    Dim entry As LedgerEntry
    entry.Amount = gLedger.Total
    entry.Level = llInfo
    If header Then exporter.WriteHeader exporter.Name
    exporter.WriteEntry entry.Amount
End Sub

Private Sub ConvertOldFormat()
    LogLine llError, "old format", OLD_FORMAT
End Sub
