Attribute VB_Name = "Plain"
Option Explicit

Public Sub Show(ByVal text As String)
	Debug.Print text ' café «quoted»
End Sub
