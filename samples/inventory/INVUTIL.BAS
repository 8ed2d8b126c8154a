Attribute VB_Name = "InvUtil"
' Operations on the item table and small helpers for the forms.
Option Explicit

Public Const SORT_ASCENDING = 1

Private Const kSection = "Items"

' Adds an item at the end of the table; False when the table is full.
Public Function AppendItem(newItem As CItem) As Integer
    If gItemCount >= MAX_ITEMS Then
        AppendItem = False
        Exit Function
    End If
    gItemCount = gItemCount + 1
    Set gItems(gItemCount) = newItem
    AppendItem = True
End Function

Public Sub RemoveItem(ByVal position As Integer)
    Dim k As Integer
    For k = position To gItemCount - 1
        Set gItems(k) = gItems(k + 1)
    Next k
    Set gItems(gItemCount) = Nothing
    gItemCount = gItemCount - 1
End Sub

Public Sub CenterForm(frm As Form)
    frm.Move (Screen.Width - frm.Width) / 2, (Screen.Height - frm.Height) / 2
End Sub

Public Function FormatLine(entry As CItem) As String
    FormatLine = PadRight(entry.ItemName, 30) & StockLevelText(entry.Quantity)
End Function

Public Function PadRight(ByVal source As String, ByVal wanted As Integer) As String
    If Len(source) >= wanted Then
        PadRight = Left$(source, wanted)
    Else
        PadRight = source & Space$(wanted - Len(source))
    End If
End Function

' Reads the item names from the [Items] section of the data file.
Public Sub LoadItems(ByVal dataFile As String)
    Dim buffer As String
    Dim length As Integer
    Dim loaded As CItem
    Dim k As Integer
    For k = 1 To MAX_ITEMS
        buffer = String$(80, 0)
        length = GetPrivateProfileString(kSection, "Item" & Format$(k), "", buffer, 80, dataFile)
        If length = 0 Then Exit For
        Set loaded = New CItem
        loaded.ItemName = Left$(buffer, length)
        If AppendItem(loaded) = False Then Exit For
    Next k
End Sub

' Never called since the data file keeps no dates.
Public Function OldFormatDate(ByVal stamp As Variant) As String
    OldFormatDate = Format$(stamp, "dd.mm.yy")
End Function

Public Function ParseQuantity(ByVal inputText As String, ok As Boolean) As Integer
    Dim trimmed As String
    trimmed = Trim$(inputText)
    ok = False
    If Len(trimmed) = 0 Then Exit Function
    If Not IsNumeric(trimmed) Then Exit Function
    ParseQuantity = CInt(trimmed)
    ok = (ParseQuantity >= 0)
End Function

' Bubble sort by name.
Public Sub SortItems()
    Dim i As Integer, j As Integer
    Dim lastSwap As Integer
    Dim temp As CItem
    For i = 1 To gItemCount - 1
        For j = 1 To gItemCount - i
            If CompareNames(gItems(j).ItemName, gItems(j + 1).ItemName) = SORT_ASCENDING Then
                Set temp = gItems(j)
                Set gItems(j) = gItems(j + 1)
                Set gItems(j + 1) = temp
                lastSwap = j
            End If
        Next j
    Next i
End Sub

Private Function CompareNames(ByVal a As String, ByVal b As String) As Integer
    If UCase$(a) > UCase$(b) Then
        CompareNames = SORT_ASCENDING
    ElseIf UCase$(a) < UCase$(b) Then
        CompareNames = -SORT_ASCENDING
    Else
        CompareNames = 0
    End If
End Function

Public Function StockLevelText(ByVal pieces As Integer) As String
    Select Case pieces
        Case Is < 0
            StockLevelText = "error"
        Case 0
            StockLevelText = "none"
        Case 1
            StockLevelText = "last piece"
        Case 2 To 4
            StockLevelText = "very low"
        Case 5 To 9
            StockLevelText = "low"
        Case 10 To 49
            StockLevelText = "normal"
        Case 50 To 99
            StockLevelText = "good"
        Case 100 To 999
            StockLevelText = "high"
        Case 1000 To MAX_QUANTITY
            StockLevelText = "very high"
        Case Else
            StockLevelText = "too many"
    End Select
End Function

Public Function TotalQuantity() As Long
    Dim k As Integer
    Dim sum As Long
    Dim unusedTotal As Long
    sum = 0
    For k = 1 To gItemCount
        sum = sum + gItems(k).Quantity
    Next k
    TotalQuantity = sum
End Function

' Calls only itself, so nothing reaches it.
Public Function CountDown(ByVal steps As Integer) As Integer
    If steps <= 0 Then
        CountDown = 0
    Else
        CountDown = CountDown(steps - 1)
    End If
End Function
