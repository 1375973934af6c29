#include "ledger/window_openers.h"

#include "ledger/TMenu_principale.h"

void installWindowOpeners(TMenu_principale&) {}
