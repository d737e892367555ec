planet 7 2 6 3 4
planet 9 -1 2 0 -1
planet 11 -1 5 0 -1
boader 3.5 4 0
