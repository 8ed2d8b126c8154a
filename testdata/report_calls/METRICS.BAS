Option Explicit

Function Cx4 (x As Integer) As Integer
    Dim y As Integer
    If x = 0 Then y = y + 1
    If x = 1 Then y = y + 1
    If x = 2 Then y = y + 1
    Cx4 = y
End Function

Function Cx5 (x As Integer) As Integer
    Dim y As Integer
    If x = 0 Then y = y + 1
    If x = 1 Then y = y + 1
    If x = 2 Then y = y + 1
    If x = 3 Then y = y + 1
    Cx5 = y
End Function

Function Cx73 (x As Integer) As Integer
    Dim y As Integer
    If x = 0 Then y = y + 1
    If x = 1 Then y = y + 1
    If x = 2 Then y = y + 1
    If x = 3 Then y = y + 1
    If x = 4 Then y = y + 1
    If x = 5 Then y = y + 1
    If x = 6 Then y = y + 1
    If x = 7 Then y = y + 1
    If x = 8 Then y = y + 1
    If x = 9 Then y = y + 1
    If x = 10 Then y = y + 1
    If x = 11 Then y = y + 1
    If x = 12 Then y = y + 1
    If x = 13 Then y = y + 1
    If x = 14 Then y = y + 1
    If x = 15 Then y = y + 1
    If x = 16 Then y = y + 1
    If x = 17 Then y = y + 1
    If x = 18 Then y = y + 1
    If x = 19 Then y = y + 1
    If x = 20 Then y = y + 1
    If x = 21 Then y = y + 1
    If x = 22 Then y = y + 1
    If x = 23 Then y = y + 1
    If x = 24 Then y = y + 1
    If x = 25 Then y = y + 1
    If x = 26 Then y = y + 1
    If x = 27 Then y = y + 1
    If x = 28 Then y = y + 1
    If x = 29 Then y = y + 1
    If x = 30 Then y = y + 1
    If x = 31 Then y = y + 1
    If x = 32 Then y = y + 1
    If x = 33 Then y = y + 1
    If x = 34 Then y = y + 1
    If x = 35 Then y = y + 1
    If x = 36 Then y = y + 1
    If x = 37 Then y = y + 1
    If x = 38 Then y = y + 1
    If x = 39 Then y = y + 1
    If x = 40 Then y = y + 1
    If x = 41 Then y = y + 1
    If x = 42 Then y = y + 1
    If x = 43 Then y = y + 1
    If x = 44 Then y = y + 1
    If x = 45 Then y = y + 1
    If x = 46 Then y = y + 1
    If x = 47 Then y = y + 1
    If x = 48 Then y = y + 1
    If x = 49 Then y = y + 1
    If x = 50 Then y = y + 1
    If x = 51 Then y = y + 1
    If x = 52 Then y = y + 1
    If x = 53 Then y = y + 1
    If x = 54 Then y = y + 1
    If x = 55 Then y = y + 1
    If x = 56 Then y = y + 1
    If x = 57 Then y = y + 1
    If x = 58 Then y = y + 1
    If x = 59 Then y = y + 1
    If x = 60 Then y = y + 1
    If x = 61 Then y = y + 1
    If x = 62 Then y = y + 1
    If x = 63 Then y = y + 1
    If x = 64 Then y = y + 1
    If x = 65 Then y = y + 1
    If x = 66 Then y = y + 1
    If x = 67 Then y = y + 1
    If x = 68 Then y = y + 1
    If x = 69 Then y = y + 1
    If x = 70 Then y = y + 1
    If x = 71 Then y = y + 1
    Cx73 = y
End Function
