Attribute VB_Name = "Module2"
Option Explicit
Private Declare Function GetTickCount Lib "Kernel" () As Long
Private Declare Function GetVersion Lib "Kernel" () As Long

Public Function Elapsed() As Long
    Elapsed = GetTickCount()
End Function
