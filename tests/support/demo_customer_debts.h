#pragma once

class FakeBackOffice;

// What the demo back office adds for the customer-debt screens: the demo staff
// member may also collect debts, so the "Thu" buttons can be tried. The debts
// themselves are DemoReports' (a collected receipt stays paid while it runs).
namespace DemoCustomerDebts {
// Serves the staff profile again, with the collection permission. Call after DemoData::serveAuth.
void serve(FakeBackOffice& server);
}  // namespace DemoCustomerDebts
