#include "state/runstate.h"
