planet 2 0 0 0 -1
planet 3 0 0 0 -1
planet 5 0 0 0 -1
planet 10 0 0 0 -1
planet 11 1 0 2 8
planet 13 0 0 0 -1
planet 15 1 0 2 1
planet 16 0 0 0 -1
planet 17 1 0 3 6
planet 19 1 0 4 5
planet 25 1 0 6 6
planet 26 1 0 9 1
planet 27 0 0 0 -1
planet 29 0 0 0 -1
planet 30 1 0 4 6
planet 31 1 0 3 4
planet 32 1 0 6 3
planet 33 1 0 2 4
planet 35 1 0 9 1
planet 37 0 0 0 -1
planet 38 0 0 0 -1
planet 40 0 0 0 -1
planet 41 0 0 0 -1
planet 44 2 8 2 4
planet 45 1 0 8 8
planet 46 2 8 5 0
planet 49 0 0 0 -1
planet 50 0 0 0 -1
planet 51 2 8 4 7
planet 52 0 0 0 -1
planet 54 1 0 7 6
planet 55 0 0 0 -1
planet 60 1 0 7 2
planet 61 0 0 0 -1
planet 62 0 0 0 -1
planet 64 0 0 0 -1
planet 66 0 0 0 -1
planet 68 1 0 9 0
planet 69 0 0 0 -1
planet 70 0 0 0 -1
planet 72 0 0 0 -1
planet 76 1 0 3 4
planet 77 0 0 0 -1
planet 79 4 0 9 3
planet 80 2 8 5 8
planet 82 1 0 7 8
planet 83 0 0 0 -1
planet 85 1 0 1 3
planet 86 2 8 7 7
planet 88 0 0 0 -1
planet 89 4 0 7 0
planet 90 1 0 6 1
boader 15 15 0
boader 25 15 0
boader 25 25 0
boader 15 25 0
boader 15 15 0
