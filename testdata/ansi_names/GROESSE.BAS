Attribute VB_Name = "Größen"
' Umrechnung von Längen für die Übersicht.
Option Explicit

Public Const FAKTOR_ZOLL = 2.54

Public Function BerechneGröße(ByVal länge As Double) As Double
    BerechneGröße = länge * FAKTOR_ZOLL
End Function

Sub Main()
    Dim ergebnis As Double
    ergebnis = BerechneGröße(3)
End Sub

Private Sub Ungenutzé()
End Sub
