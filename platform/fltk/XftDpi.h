// The desktop's density on X11: the value of the X resource Xft.dpi.
#pragma once

// The number of pixels per inch that the resource's value (null when the
// desktop sets none) spells, read as Xft reads it: the number its start
// spells to strtod in the C locale. NaN when there is none.
double XftDpi(const char* value);
