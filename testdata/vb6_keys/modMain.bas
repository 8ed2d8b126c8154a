Attribute VB_Name = "modMain"
Option Explicit

Sub Main()
End Sub
