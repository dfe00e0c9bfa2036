// The test harness for windows: message-box script, modal script, process-end trap, input helpers.
#pragma once

#include "ui/endtrap.h"
#include "ui/input.h"
#include "ui/messagescript.h"
#include "ui/modalscript.h"
#include "ui/printers.h"
