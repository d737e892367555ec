planet 4 0 0 0 -1
planet 5 0 0 0 -1
planet 9 0 0 0 -1
planet 10 0 0 0 -1
