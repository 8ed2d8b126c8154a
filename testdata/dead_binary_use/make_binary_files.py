#!/usr/bin/env python3
# Writes the two files of this project that are saved in binary format. Their
# bytes are made up, not an editor's: what matters is which names stand in
# them and how (a whole word, after a length byte or a 16-bit length, inside
# a longer word). Run it from anywhere; it rewrites the files beside it.
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def put(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# A 2.00 form saved in binary: 255, 204, then from byte 16 (counting from 1)
# the form's name.
put("BINFORM.FRM",
    b"\xff\xcc" + b"\x00" * 13 + b"frmBin\r\n"
    b"\x01\x00Begin CommandButton cmdGo\x00"
    b"\x00\x06Helper\x00"              # after its length byte
    b"\x07\x00counter\x41\x13"         # after a 16-bit length, any case, a letter next
    b"\x0cGetTickCount\x02"
    b"\x10 MAX_ITEMS,\x00"             # a plain whole word
    b"\x09ShadowBox\x00"               # Shadow only inside a longer word
    b"\x00\x00xUnused\x00\xc9")

# A module saved in binary names Counter twice: one use from the file.
put("BINMOD.BAS",
    b"\xfc\x05\x02" + b"\x00" * 5 +
    b"\x00\x07Counter\x00\x07Counter\x00")
