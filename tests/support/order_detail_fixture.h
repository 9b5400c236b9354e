#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

// A realistic order detail as the back office sends it under "data": an
// on-site order at two tables with plain lines, a combo with its children, a
// flash-sale line that splits in two, a cancelled line with extras, deposits and
// payments, customer with membership, a restaurant carrying its configuration,
// order payment settings, a receipt, a voucher with its campaign, applied
// promotions, a shipment and one transfer out.
QByteArray orderDetailFixtureJson();
QJsonObject orderDetailFixture();

// The fixture's shape with `lines` plain lines (ids from 1), for volume tests.
QJsonObject orderDetailWithLines(int lines);
// `count` order list entries, amounts partly written as texts.
QJsonArray orderListEntries(int count);
