#include "platform/dialogs.h"
#include "platform/report/report.h"
#include "tests/support/dialog_answerer.h"

#include <gtest/gtest.h>

namespace {

// A failure of the program's own, with accents and an Arabic folder name, reaches the error box as it
// was written, whatever the system's code page (Windows' is not UTF-8).
TEST(FailureText, ReachesTheErrorBoxAsWritten) {
    DialogAnswerer answers;
    const QString text =
        QStringLiteral("Le modèle d'impression est introuvable : C:\\دفتر\\etat\\bon_credit_A5.html");
    EXPECT_FALSE(guarded(nullptr, [&] { throw report::ReportError(text); }));
    ASSERT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.shown.front().text, text);
}

} // namespace
