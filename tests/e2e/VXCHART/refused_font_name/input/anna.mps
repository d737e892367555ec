planet 1 2 7 0 5
planet 4 2 7 0 2
planet 8 1 0 0 -1
