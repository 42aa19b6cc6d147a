# Deterministic lines of arithmetic for the command-line benchmark: 5 to 30
# tokens of numbers (whole and decimal), + - * / ^ and brackets. Divisors are
# non-zero literals and exponents are whole numbers 0 to 3, never chained,
# so that bc and tabulon both compute every line.
# Usage: awk -v lines=100000 [-v seed=1] -f gen_arith.awk
function rnd(n) {
    # Park-Miller: every product stays below 2^53, exact in any awk
    seed = (seed * 16807) % 2147483647
    return seed % n
}

function number(   s) {
    if (rnd(8) == 0) {
        return "." (1 + rnd(99))
    }
    s = 1 + rnd(rnd(2) ? 9 : 999)
    if (rnd(3) == 0) {
        s = s "." rnd(1000)
    }
    return s
}

# An operand: a number or, while tokens are left, a bracketed expression.
function operand(   s) {
    if (used + 5 <= budget && depth < 3 && rnd(4) == 0) {
        depth++
        used++
        s = "(" expression(used + 3 + rnd(budget - used - 3))
        used++
        depth--
        return s ")"
    }
    used++
    return number()
}

# Operand (op operand)... until the token count reaches the limit.
function expression(limit,   s, op, powered) {
    s = operand()
    powered = 0
    while (used + 2 <= limit) {
        # no power of a power: bc groups a^b^c from the right
        op = rnd(powered ? 8 : 9)
        powered = op == 8
        if (op < 2) {
            s = s "+" operand()
        } else if (op < 4) {
            s = s "-" operand()
        } else if (op < 6) {
            s = s "*" operand()
        } else if (op < 8) {
            s = s "/" number()
            used++
        } else {
            s = s "^" rnd(4)
            used++
        }
        used++
    }
    return s
}

BEGIN {
    if (seed == "") seed = 1
    for (i = 0; i < lines; i++) {
        budget = 5 + rnd(26)
        used = 0
        depth = 0
        print expression(budget)
    }
}
