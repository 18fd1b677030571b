#!/bin/sh
# Rewrites the input scripts of levels 11-30 (or of the levels named) from plans_11_30.txt.
cd "$(dirname "$0")"
for n in ${*:-$(seq 11 30)}; do
  moves=$(sed -n "s/^$n: //p" plans_11_30.txt)
  echo "Level $n"
  python3 plan.py "$n" "$moves" | grep -v '^   \[warning\]'
done
