planet 1 2 7 0 5
planet 4 2 7 0 2
planet 8 1 0 0 -1
planet 12 0 0 0 -1
planet 5 4 0 0 -1
planet 6 1 0 0 -1
