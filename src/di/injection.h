#pragma once

// Registers every service, repository, data source and state holder of the
// station in `sl`. Builds nothing.
void init();
