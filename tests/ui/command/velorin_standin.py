# SPDX-FileCopyrightText: 2026 The Velorin developers
# SPDX-License-Identifier: GPL-3.0-or-later
'''A stand-in of the running window program's bus interface, for python3-dbusmock.

Start('missing', ...) and Start('double', ...) answer as no task and several tasks matching would;
Start('fails', ...) as a store that failed. Toggle starts "Writing" (Work) unless the parameter
"last" is "" (nothing ever timed).
'''

import dbus

BUS_NAME = 'example.velorin.Velorin'
MAIN_OBJ = '/example/velorin/Velorin'
MAIN_IFACE = 'example.velorin.Velorin'
SYSTEM_BUS = False

ERROR = MAIN_IFACE + '.Error.'


def load(mock, parameters):
    mock.timing = None
    mock.last = parameters.get('last', 'Writing')

    def start(self, task, project):
        if task == 'missing':
            raise dbus.exceptions.DBusException(
                'No task is named "missing". The closest:\nWork / Writing\nHome / Garden', name=ERROR + 'NoSuchTask')
        if task == 'double':
            raise dbus.exceptions.DBusException(
                'Several tasks match "double":\nWork / Double\nHome / Double', name=ERROR + 'Ambiguous')
        if task == 'fails':
            raise dbus.exceptions.DBusException('The database is full.', name=ERROR + 'Failed')
        self.timing = (task, project or 'Work')
        return self.timing

    def stop(self):
        was = self.timing is not None
        self.timing = None
        return was

    def toggle(self):
        if self.timing is not None:
            self.timing = None
            return (False, '', '')
        if not self.last:
            raise dbus.exceptions.DBusException('Nothing has been timed yet.', name=ERROR + 'NoLastTask')
        self.timing = (self.last, 'Work')
        return (True, self.last, 'Work')

    mock.AddMethods(MAIN_IFACE, [
        ('Start', 'ss', 'ss', start),
        ('Stop', '', 'b', stop),
        ('Toggle', '', 'bss', toggle),
        ('Show', '', '', ''),
    ])
