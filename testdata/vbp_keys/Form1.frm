VERSION 4.00
Begin VB.Form Form1
End
Attribute VB_Name = "Form1"
