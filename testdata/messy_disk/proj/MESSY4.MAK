Form=Form4.frm
Module=Utils; ..\shared\utils.bas
Class=CStack; cstack.cls
Module=Kanji; KANJI.BAS
Object={0BA686C6-F7D3-101A-993E-0000C0EF6F5E}#1.0#0; THREED16.OCX
Title="Messy 4"
