// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCalendarWidget;
class QDateEdit;

// Opens a shown date field's pop-up with a click on its arrow, as a user does, and returns its
// calendar once it shows.
QCalendarWidget* OpenDatePopup(QDateEdit* field);
