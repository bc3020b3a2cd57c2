// The system clock's local time, for the machine's time of day at power-on.
#pragma once

#include "machine/machine.h"

namespace host {

machine::TimeOfDay localTimeOfDay();

}  // namespace host
