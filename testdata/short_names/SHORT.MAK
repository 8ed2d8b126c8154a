FMPROD~1.FRM
MODULE1.BAS
MISSING.BAS
REPORT~1.BAS
ProjWinSize=152,402,248,215
Title="Short names"
IconForm="frmProdGallery"
