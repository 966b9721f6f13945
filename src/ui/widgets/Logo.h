#pragma once

#include <QIcon>
#include <QPixmap>

// The program's logo, a gold stopwatch drawn in code, at any size.
QPixmap VelorinLogo(const QSize& size);
QIcon VelorinIcon();
