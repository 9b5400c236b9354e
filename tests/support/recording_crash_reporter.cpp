#include "recording_crash_reporter.h"
