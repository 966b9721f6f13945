// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Under X11 each second repaints a few small rectangles of the main window (the running time, the
// running row's bar and its history row). Through the X server's shared memory, Qt must wait for a
// round trip to the server before it paints over a rectangle it handed over a second before: a
// sleep and two thread wake-ups, every second. Sent inside the request, the same few hundred bytes
// cost none. So images go inside the requests unless QT_XCB_NO_MITSHM says otherwise: any value
// but 0 is Qt's own (no shared memory); 0 keeps the shared memory. Call before the application
// object exists.
void PreferImagesInRequests();
