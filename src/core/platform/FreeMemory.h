// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Hands the memory freed inside the program's heap back to the system, after work that needed a
// lot of it once (a table read whole). Where the C library cannot, it does nothing.
void ReturnFreedMemory();
