Attribute VB_Name = "Markup"
Option Explicit
' <script>alert("comment")</script> & more
Public Const TAG = "<script>alert(1)</script> & &amp;"

Sub Main()
	Dim s As String
	s = TAG & "<b>" & Chr$(38)
	Show s
End Sub
