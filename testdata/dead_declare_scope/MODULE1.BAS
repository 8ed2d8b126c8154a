Attribute VB_Name = "Module1"
Option Explicit
Public Declare Function GetTickCount Lib "Kernel" () As Long
Declare Function GetFreeSpace Lib "Kernel" (ByVal flag As Integer) As Long
