#pragma once

// The application's look: the platform's own style, with push buttons that leave their text a margin
// of the style's button margin on each side of it, in every window and message box. Call once, after
// the QApplication is made.
void useLedgerStyle();
