planet 12 2 7 3 -1
planet 14 4 0 9 6
r 15 9
i 16 4 2 8
boader 1.5 2.5 0
boader 3 4 0
l 5 6 1
