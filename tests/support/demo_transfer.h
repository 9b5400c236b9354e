#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <functional>

class FakeBackOffice;

// The demo back office's answers for moving order lines to another table:
// the table areas and tables of each restaurant (a table shows the sample
// order seated there while that order is open), the transfer reasons, and
// the transfer itself, checked against the sample orders. A request id
// already answered gets the same answer again. Moved lines leave one order
// for the other in later reads, while the server that moved them runs.
namespace DemoTransfer {
// The reasons offered to the station.
QJsonArray reasons();

// Applies the moves made so far to a sample order: lines and totals, and
// the transfers in and out.
void dressOrder(QJsonObject& order);
// Forgets every move.
void reset();

// Starts with nothing remembered.
void serve(FakeBackOffice& server);

// Told of every transfer made, with the restaurant of its orders and the
// payload of the "orderDetailTransfer" event that the back office sends then
// (its "kitchen_ticket" says whether the kitchen prints a ticket).
using TransferListener = std::function<void(qint64 restaurantId, const QJsonObject& payload)>;
void setTransferListener(TransferListener listener);
}  // namespace DemoTransfer
