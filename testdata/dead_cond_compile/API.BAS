Attribute VB_Name = "Api"
Option Explicit
#If Win32 Then
Public Const MAX_LEN = 260
#ElseIf Win16 Then
Public Const MAX_LEN = 128
#Else
Public Const MAX_LEN = 64
#End If

' Only the header differs; the body is shared.
#If Win32 Then
Public Function W(ByVal h As Long) As Long
#Else
Public Function W(ByVal h As Integer) As Integer
#End If
    Trace "W"
    W = Helper(h) + MAX_LEN
End Function

' Each branch holds the whole procedure, with a callee of its own.
#If Win32 Then
Public Function Twice(ByVal x As Long) As Long
    Twice = Wide(x)
End Function
#Else
Public Function Twice(ByVal x As Integer) As Integer
    Twice = Narrow(x)
End Function
#End If

#If Win32 Then
  #If DebugBuild Then
Private Sub Trace(ByVal s As String)
    Debug.Print s
End Sub
  #Else
Private Sub Trace(ByVal s As String)
End Sub
  #End If
#Else
Private Sub Trace(ByVal s As String)
End Sub
#End If

' Two procedures of their own names, one per branch.
#If Win16 Then
Private Function Only16() As Integer
End Function
#Else
Private Function Only32() As Integer
End Function
#End If

Private Function Helper(ByVal v As Long) As Long
    Helper = v + Only32()
End Function

Private Function Wide(ByVal v As Long) As Long
    Wide = v
End Function

Private Function Narrow(ByVal v As Integer) As Integer
    Narrow = v
End Function

Public Sub Unused()
End Sub
