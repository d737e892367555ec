planet 1 1 0 3 3
planet 2 1 0 7 8
planet 3 2 10 2 5
planet 4 0 0 0 -1
planet 5 1 0 8 1
planet 6 1 0 2 7
planet 7 1 0 4 5
planet 8 1 0 3 1
planet 10 0 0 0 -1
planet 11 1 0 2 8
planet 12 0 0 0 -1
planet 13 0 0 0 -1
planet 15 1 0 2 1
planet 19 0 0 0 -1
planet 24 0 0 0 -1
planet 25 1 0 6 6
planet 29 0 0 0 -1
planet 30 1 0 4 6
planet 31 0 0 0 -1
planet 32 1 0 6 3
planet 33 0 0 0 -1
planet 35 1 0 9 1
planet 38 1 0 8 6
planet 40 0 0 0 -1
planet 41 1 0 8 5
planet 45 0 0 0 -1
planet 46 0 0 0 -1
planet 49 1 0 8 3
planet 50 0 0 0 -1
planet 51 4 0 4 7
planet 52 1 0 8 0
planet 53 2 10 9 0
planet 54 1 0 7 6
planet 55 1 0 6 3
planet 56 1 0 4 0
planet 60 0 0 0 -1
planet 61 0 0 0 -1
planet 64 1 0 1 3
planet 68 0 0 0 -1
planet 69 1 0 3 2
planet 70 0 0 0 -1
planet 72 1 0 6 2
planet 73 2 10 3 6
planet 77 1 0 5 8
planet 79 2 10 9 3
planet 80 0 0 0 -1
planet 82 1 0 7 8
planet 83 0 0 0 -1
planet 84 0 0 0 -1
planet 85 1 0 1 3
planet 86 4 0 7 7
planet 88 0 0 0 -1
planet 89 2 10 7 0
boader 15 15 0
boader 25 15 0
boader 25 25 0
boader 15 25 0
boader 15 15 0
