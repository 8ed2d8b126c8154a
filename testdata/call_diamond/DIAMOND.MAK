MAIN.FRM
TREE.BAS
Title="Diamond"
