planet 7 2 6 3 4
i 9 2 0 -1
r 11 5
boader 3.5 4 0
