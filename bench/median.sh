# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the benchmark scripts (sourced): the median of a measure.

# The median of the values of FIELD=<number> in the lines of FILE.
median() { # FIELD FILE
    sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" "$2" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
