Attribute VB_Name = "Util"
Public Function Twice(x As Integer) As Integer
    Twice = x * 2
End Function
