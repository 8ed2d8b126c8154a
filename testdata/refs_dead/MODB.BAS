Attribute VB_Name = "ModB"
Declare Sub Sleep Lib "Kernel" (ByVal ms As Long)

Public Sub Run()
    gShared = gShared + 1
End Sub
