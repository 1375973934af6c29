#pragma once

class QLineEdit;

// Letters typed into the box come out in upper case, the cursor staying where it was
// (Arabic letters have no case and are kept as typed).
void forceUpperCase(QLineEdit* box);
