Attribute VB_Name = "Consts"
Option Explicit
Global Const APP_NAME = "Starter"

Public Sub Unused()
End Sub
