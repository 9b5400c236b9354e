#pragma once

#include <QJsonArray>
#include <QJsonObject>

class FakeBackOffice;

// The demo back office's customers: the search, creating a customer and
// setting the customer of an order. Customers created and set are kept while
// the server that serves them runs, and later reads of the order show them.
namespace DemoCustomers {
// The sample customers.
QJsonArray samples();

// Gives a sample order the customer set on it.
void dressOrder(QJsonObject& order);
// Forgets the customers created and set.
void reset();

// GET and POST /fnb/v1/admin/customer, POST /fnb/v1/admin/order/updateCustomerInfo.
// Starts with nothing remembered.
void serve(FakeBackOffice& server);
}  // namespace DemoCustomers
