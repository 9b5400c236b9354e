#pragma once

#include <QString>

// Registers every service, repository, data source and state holder of the
// station in `sl`. Builds nothing.
void init();

// The one printer service and the print queue on it. A stand-in printer's
// name (a demo build) puts the stand-in spooler under that service, so the
// queue, the dialogs and the settings page print alike.
void registerPrinting(const QString& standInPrinter);
