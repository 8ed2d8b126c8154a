MAIN.FRM
APPUTIL.BAS
CONSTANT.TXT
DATACONS.TXT
ProjWinSize=152,402,248,215
ProjWinShow=2
IconForm="frmMain"
Title="Constants"
