// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A real full disk: a small RAM file system (tmpfs) mounted over an existing folder, which Fill()
// fills to its last byte and Free() empties again. Mounting needs root; where it cannot be done,
// Mounted() is false and Why() says why, for the test to skip. Unmounted when it goes, so that
// what the folder held before shows again.
class SmallDisk {
public:
    explicit SmallDisk(const QString& folder, int kibibytes = 64);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Why() const { return m_why; }
    // Takes every free byte with a filler file; then no file there can grow.
    void Fill();
    void Free();

private:
    QString FillerPath() const;

    QString m_folder;
    bool m_mounted = false;
    QString m_why;
};
