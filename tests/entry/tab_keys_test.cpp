// Tab driven by real keys, as the window system delivers them (shortcut override first, then the
// key to the window): each entry window walks its controls in the shop's order, in both languages.
#include "data/action_log.h"
#include "entry/entry_windows.h"
#include "platform/amount_box.h"
#include "platform/date_box.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Kind and mode choose the window that opens, and kind alone chooses the expected order; className
// only labels the case in test names and failure output.
struct TabCase {
    const char* className;
    QString kind;
    EntryWindow::Mode mode;
    Language language;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of TabCase.
void PrintTo(const TabCase& c, std::ostream* os) {
    *os << c.className << (c.language == Language::Arabic ? " Arabic" : " French");
}

// What the focused control is, as the shop names it: "Valider", the amount box, and so on.
QString focusedName(EntryWindow& w) {
    const QWidget* f = QApplication::focusWidget();
    // The date, observation and mode boxes appear twice because the focus can rest on the box or
    // on its inner line edit; both give the same name.
    const std::pair<const QWidget*, const char*> names[] = {
        {w.saveButton(), "save"},
        {w.cancelButton(), "cancel"},
        {w.amountBox(), "amount"},
        {w.dateBox()->lineEdit(), "date"},
        {w.dateBox(), "date"},
        {w.observationBox(), "observation"},
        {w.observationBox()->lineEdit(), "observation"},
        {w.pieceNumberBox(), "piece"},
        {w.paymentModeBox(), "mode"},
        {w.paymentModeBox()->lineEdit(), "mode"},
        {w.remarkBox(), "remark"},
    };
    for (const auto& [widget, name] : names)
        if (f == widget)
            return QString::fromLatin1(name);
    // A control outside the table comes back as its object name and class, so a failed walk still
    // shows where the focus went.
    return f ? QStringLiteral("%1 (%2)").arg(f->objectName(), f->metaObject()->className())
             : QStringLiteral("none");
}

class TabKeys : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabKeys, TabAndShiftTabWalkTheShopsOrderFromTheAmount) {
    const TabCase& c = GetParam();
    TestDatabase db;
    DialogAnswerer answers;
    addCreditLabel(db, "MARCHANDISE");
    addPaymentLabel(db, "ESPECES");
    const int tiers = db.addTiers("KARIM");
    // Both entries land in the CREDIT table, the payment too, which is why the closing count is 2
    // for either kind.
    db.addEntry(tiers, "CREDIT", 100.0, QDate(2026, 1, 1));
    db.addEntry(tiers, "VERSEMENT", 40.0, QDate(2026, 1, 2));
    EntryTestHub hub(db, c.language);
    hub.select(tiers, "KARIM");
    const std::unique_ptr<EntryWindow> w = createEntryWindow(hub, EntryKind::of(c.kind), c.mode);
    showActive(*w);
    ASSERT_EQ(focusedName(*w), "amount"); // where the window opens

    const bool credit = c.kind == entry_kind::kCredit;
    // The amount stands second in the credit order and first in the payment order, so start is 1
    // or 0. Each list is a ring: Tab on its last control leads to its first.
    const QStringList order =
        credit ? QStringList{"save", "amount", "date", "cancel", "observation", "piece", "mode", "remark"}
               : QStringList{"amount", "save", "date", "cancel", "observation", "remark", "piece", "mode"};
    // From the amount, once round the whole order and back to the amount.
    const int start = int(order.indexOf("amount"));
    QStringList expected;
    // For a credit, i = 1 gives order[2], "date", and i = 8 gives order[9 % 8], "amount", so the
    // walk ends where it began.
    for (int i = 1; i <= order.size(); ++i)
        expected << order[(start + i) % order.size()];
    QStringList walked;
    for (int i = 0; i < order.size(); ++i) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Tab);
        walked << focusedName(*w);
    }
    EXPECT_EQ(walked.join(" > ").toStdString(), expected.join(" > ").toStdString());

    QStringList back;
    QStringList expectedBack;
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(w->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
        back << focusedName(*w);
        // Adding twice the size keeps the left side of % from going negative: for a payment, start
        // 0 and i = 1 give 15 % 8 = 7, "mode".
        expectedBack << order[(start - i + 2 * order.size()) % order.size()];
    }
    EXPECT_EQ(back.join(" < ").toStdString(), expectedBack.join(" < ").toStdString());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(db.count("CREDIT"), 2); // Tab pressed no button
}

std::vector<TabCase> cases() {
    std::vector<TabCase> all;
    for (Language language : {Language::French, Language::Arabic}) {
        all.push_back({"TNouveau_credit", "CREDIT", EntryWindow::Mode::New, language});
        all.push_back({"TNouveau_versemment", "VERSEMENT", EntryWindow::Mode::New, language});
        all.push_back({"TNouveau_credit_modifier", "CREDIT", EntryWindow::Mode::Modify, language});
        all.push_back({"TNouveau_versemment_modifier", "VERSEMENT", EntryWindow::Mode::Modify, language});
    }
    return all;
}

// Test names must be unique and free of spaces; className alone would occur twice, once per
// language.
INSTANTIATE_TEST_SUITE_P(Windows, TabKeys, ::testing::ValuesIn(cases()), [](const auto& info) {
    return std::string(info.param.className) +
           (info.param.language == Language::Arabic ? "_Arabic" : "_French");
});

} // namespace
