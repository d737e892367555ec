planet 1 2 7 7 5
planet 4 2 7 3 2
planet 8 1 0 2 0
planet 12 0 0 0 -1
planet 5 4 0 9 4
planet 6 1 0 0 -1
boader 10 10 0
boader 13 12 0
boader 17 14 0
boader 3 3 1
boader 8 3 1
boader 8.5 7.5 1
