VERSION 2.00
Begin Form frmProdGallery
   Caption         =   "Products"
   MinButton       =   0   'False
End
Option Explicit

Sub Form_Load ()
    ShowCount
End Sub
