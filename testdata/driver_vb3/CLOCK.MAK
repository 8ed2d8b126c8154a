Clock.bas
CLOCKFRM.FRM
ProjWinSize=152,402,248,215
ProjWinShow=2
IconForm="frmClock"
Title="Clock"
