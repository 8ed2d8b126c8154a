Attribute VB_Name = "modBank"
Option Explicit

Sub Main()
    Dim acct As CAccount
    Set acct = New CAccount
    acct.Deposit 5
    Debug.Print acct.Balance
    Debug.Print acct.Owner
    acct.Audit
End Sub
