boader 2 3 0
boader 5 5 0
