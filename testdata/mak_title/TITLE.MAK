Form1.frm
Module1.bas

ProjWinSize=152,402,248,215
Late.bas
Title="My App"
IconForm="Form1"