#!/usr/bin/env python3
"""The peer of the back-test bench: the bench's moving-average crossover
vectorised in numpy, as a Python user would write it.

    numpy_peer.py CLOSES_FILE COUNT [SHORT LONG]

CLOSES_FILE holds one close in cents a line; the trades happen over the last
COUNT closes. Prints the microseconds of one run and the final cash (to check
that it matches the bench's plain loop). Exits with 2 when numpy is missing.
"""
import sys
import time

try:
    import numpy as np
except ImportError:
    sys.exit(2)


def backtest(closes, count, short, long):
    sums = np.concatenate(([0], np.cumsum(closes)))
    short_sums = sums[short:] - sums[:-short]      # ends at index short-1 ..
    long_sums = sums[long:] - sums[:-long]         # ends at index long-1 ..
    short_sums = short_sums[long - short:]         # both end at long-1 ..
    side = np.sign(short_sums * long - long_sums * short)
    # index i of side is close index long-1+i; trading starts at index long
    side = side[1:]
    previous = np.concatenate(([0], side[:-1]))
    first = len(closes) - count
    index = np.arange(long, len(closes))
    turns = (side != previous) & (side != 0) & (index >= first)
    cash, shares = 250000, 0
    for i, s in zip(index[turns], side[turns]):
        close = int(closes[i])
        if s > 0 and shares == 0:
            shares = 50000 // close
            cash -= shares * close
        elif s < 0:
            cash += shares * close
            shares = 0
    return cash


def main():
    closes = np.loadtxt(sys.argv[1], dtype=np.int64, ndmin=1)
    count = int(sys.argv[2])
    short = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    long = int(sys.argv[4]) if len(sys.argv) > 4 else 40
    cash = backtest(closes, count, short, long)
    runs = 0
    start = time.perf_counter()
    while time.perf_counter() - start < 0.5:
        backtest(closes, count, short, long)
        runs += 1
    seconds = (time.perf_counter() - start) / runs
    print(f"{seconds * 1e6:.1f} {cash}")


if __name__ == "__main__":
    main()
