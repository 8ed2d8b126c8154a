COUNTER.BAS
PANEL.BAS
Title="Counter"
