#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Query parameters of an export, in the order they are sent (the REST client's
// query form).
using ReportQuery = QList<QPair<QString, QString>>;
