// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/Startup.h"

int main(int argc, char** argv)
{
    return RunVelorin(argc, argv);
}
