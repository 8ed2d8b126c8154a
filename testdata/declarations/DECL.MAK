DECLS.BAS
FORM1.FRM
ProjWinSize=152,402,248,215
Title="Declarations"
