#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

class FakeBackOffice;
class FakePusherServer;

// Real-time events of the demo back office, published on the restaurant
// channels of its FakePusherServer. Events about new orders add them to the
// demo orders, and status and payment events move their order, so the
// station's lists agree with what it is told.
namespace DemoEvents {
// The event names the station binds, in order.
QStringList names();

// The payload of an event on the restaurant's channel, about `orderId` when
// given (otherwise a fitting sample order); none for a name it does not know.
// Makes the change the event announces to the demo orders.
std::optional<QJsonObject> payload(const QString& name, qint64 restaurantId,
                                   std::optional<qint64> orderId = std::nullopt);

// POST /demo/events/<name>?restaurant=<id>[&order=<id>] publishes the event (a
// JSON object body is sent instead of the sample payload);
// POST /demo/events/script[?restaurant=<id>&interval=<seconds>] sends a new
// on-site order, its billing request and its payment, `interval` seconds apart
// (60 by default); GET /demo/events lists what can be sent, one name a line.
void serve(FakeBackOffice& server, FakePusherServer& pusher);
}  // namespace DemoEvents
