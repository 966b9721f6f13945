#pragma once

#include <QString>

// A duration as "hh:nn:ss": hours, minutes and seconds of the time of day it stands for, seconds
// truncated. A duration of 24 hours or more shows only what exceeds its whole days; a negative
// one (the clock was set back) shows as zero.
QString DurationText(qint64 milliseconds);

// A bar's value: value / maximum * 100 rounded to the nearest whole number, halves to the even
// neighbour; 0 when the maximum is 0.
int BarPercent(qint64 value, qint64 maximum);
