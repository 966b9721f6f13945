// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Without TZ the C library reads the zone file again for every local time it converts, which
// makes lists of thousands of entries several times slower. Naming the machine's zone file keeps
// daylight saving right; a change of the machine's zone is then seen at the next start.
// Call once, before any local time is converted.
void PinLocalTimeZone();
