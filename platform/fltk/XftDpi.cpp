#include "platform/fltk/XftDpi.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>

// strtod, always in the C locale: in one that writes 1,5 it would stop at
// the point of 1.5e2.
double XftDpi(const char* value)
{
    if (value == nullptr)
        return NAN;
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    if (c == locale_t(0))
        return NAN;
    char* end = nullptr;
    double dpi = strtod_l(value, &end, c);
    freelocale(c);
    return end == value ? NAN : dpi;
}
