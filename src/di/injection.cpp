#include "di/injection.h"

#include "di/service_locator.h"

void init() {
  // Each feature adds its registrations here.
}
