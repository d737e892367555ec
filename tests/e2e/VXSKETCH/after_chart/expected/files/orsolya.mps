planet 1 0 0 0 -1
planet 2 0 0 0 -1
planet 7 0 0 0 -1
planet 9 2 6 1 8
planet 10 0 0 0 -1
planet 12 1 0 7 0
planet 14 2 6 3 0
planet 16 0 0 0 -1
planet 18 2 6 4 3
planet 20 2 6 8 4
planet 22 0 0 0 -1
planet 23 1 0 8 1
planet 24 0 0 0 -1
planet 27 0 0 0 -1
planet 28 1 0 8 0
planet 29 0 0 0 -1
planet 34 0 0 0 -1
planet 36 0 0 0 -1
planet 37 0 0 0 -1
planet 38 0 0 0 -1
planet 39 0 0 0 -1
planet 42 0 0 0 -1
planet 47 0 0 0 -1
planet 48 0 0 0 -1
planet 49 0 0 0 -1
planet 50 0 0 0 -1
planet 56 0 0 0 -1
planet 57 0 0 0 -1
planet 58 1 0 2 0
planet 59 1 0 4 2
planet 62 0 0 0 -1
planet 65 1 0 2 3
planet 66 0 0 0 -1
planet 67 1 0 3 8
planet 71 0 0 0 -1
planet 72 0 0 0 -1
planet 74 0 0 0 -1
planet 75 2 6 4 0
planet 78 0 0 0 -1
planet 81 0 0 0 -1
planet 83 0 0 0 -1
planet 84 0 0 0 -1
planet 88 0 0 0 -1
boader 15 15 0
boader 25 15 0
boader 25 25 0
boader 15 25 0
boader 15 15 0
