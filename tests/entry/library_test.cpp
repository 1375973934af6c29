// The observation libraries: their three states, the checks of "Valider", deleting, and the key that
// a new entry records.
#include "data/action_log.h"
#include "entry/entry_windows.h"
#include "tests/entry/entry_test_hub.h"
#include "tests/entry/entry_test_support.h"
#include "tests/support/dialog_answerer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using State = ObservationLibraryWindow::State;

// Drives the observation library windows for credits and payments through browsing, adding,
// modifying and deleting, then checks how a label reaches a ledger entry. A fixture fills one
// library with three labels and keeps their keys in row order, so row numbers, keys and labels can
// be compared directly. Tests act through buttons and boxes, then look at the window's state, its
// current row and the table itself. The last group opens a library beside an entry window, and
// checks that an entry records a library key when a label was chosen and not merely because a row
// was current.
struct Buttons {
    bool nouveau, modifier, valider, annuler, quitter;
    bool operator==(const Buttons&) const = default;
};
// Names each button in a failure message, so that the one wrongly shown or hidden stands out.
void PrintTo(const Buttons& b, std::ostream* os) {
    *os << "Nouveau " << b.nouveau << " Modifier " << b.modifier << " Valider " << b.valider << " Annuler "
        << b.annuler << " Quitter " << b.quitter;
}
// isVisible is true only once the window itself is on screen, so the window must be shown before
// this is called.
Buttons shown(const ObservationLibraryWindow& w) {
    return {w.newButton()->isVisible(), w.modifyButton()->isVisible(), w.validateButton()->isVisible(),
            w.cancelButton()->isVisible(), w.quitButton()->isVisible()};
}
// Browsing and editing show opposite sets of buttons: the pair that ends an edit appears exactly
// when the other three are hidden.
const Buttons kBrowsing{true, true, false, false, true};
const Buttons kEditing{false, false, true, true, false};

struct LibraryFixture {
    TestDatabase db;
    DialogAnswerer answers;
    std::unique_ptr<EntryTestHub> hub;
    // Filled in insertion order, so keys[0] belongs to LIVRAISON in row 0 and keys[2] to RETOUR in
    // row 2.
    std::vector<int> keys;
    explicit LibraryFixture(const LibraryKind& kind) {
        const bool credit = kind.kind == entry_kind::kCredit;
        // The kind decides which library table is filled; the other stays empty. Each text is the
        // label in lower case plus " du jour", so RETOUR gets "retour du jour".
        for (const char* label : {"LIVRAISON", "MARCHANDISE", "RETOUR"})
            keys.push_back(credit ? addCreditLabel(db, label, QString(label).toLower() + " du jour")
                                  : addPaymentLabel(db, label, QString(label).toLower() + " du jour"));
        // Built after the labels are inserted, because its constructor opens the main datasets.
        hub = std::make_unique<EntryTestHub>(db);
    }
    int count(const LibraryKind& kind) { return db.count(kind.table); }
};

class Library : public ::testing::TestWithParam<QString> {
protected:
    // Looks the library up by the test's parameter, so every test of this class runs once for
    // credits and once for payments.
    const LibraryKind& kind() const { return LibraryKind::of(GetParam()); }
};

TEST_P(Library, StartsBrowsingTheWholeLibraryWithTheBoxesLocked) {
    LibraryFixture f(kind());
    auto w = ObservationLibraryWindow::create(*f.hub, kind());
    showActive(*w);
    EXPECT_EQ(w->state(), State::Browsing);
    EXPECT_EQ(shown(*w), kBrowsing);
    EXPECT_FALSE(w->detailPanel()->isEnabled());
    EXPECT_TRUE(w->view()->isEnabled());
    EXPECT_EQ(w->view()->model()->rowCount(), 3);
    EXPECT_EQ(w->keyBox()->text(), QString::number(f.keys[0]));
    EXPECT_EQ(w->labelBox()->text(), "LIVRAISON");
    // Moving in the list moves the library's current row and refills the boxes.
    w->view()->setFocus();
    // One step down from row 0, where the window starts, to MARCHANDISE in row 1.
    QTest::keyClick(w->view(), Qt::Key_Down);
    EXPECT_EQ(w->list().currentRow(), 1);
    EXPECT_EQ(w->labelBox()->text(), "MARCHANDISE");
    EXPECT_EQ(w->textBox()->text(), "marchandise du jour");
    // The search box exists in the credit library only; for payments the pointer is null and must
    // not be used.
    EXPECT_EQ(w->searchBox() != nullptr, kind().kind == entry_kind::kCredit);
}

TEST_P(Library, AddingIgnoresATypedNumberAndEndsOnTheNewLastRow) {
    LibraryFixture f(kind());
    auto w = ObservationLibraryWindow::create(*f.hub, kind());
    showActive(*w);
    QTest::mouseClick(w->newButton(), Qt::LeftButton);
    EXPECT_EQ(w->state(), State::Adding);
    EXPECT_EQ(shown(*w), kEditing);
    EXPECT_TRUE(w->detailPanel()->isEnabled());
    EXPECT_FALSE(w->view()->isEnabled());
    EXPECT_FALSE(w->deleteButton()->isEnabled());
    // Starting to add moves the current row to the last one, which is why the text kept in the box
    // is that of RETOUR.
    EXPECT_EQ(w->list().currentRow(), 2);
    EXPECT_TRUE(w->keyBox()->text().isEmpty());
    EXPECT_TRUE(w->labelBox()->text().isEmpty());
    EXPECT_EQ(w->textBox()->text(), "retour du jour"); // kept from the last row
    // Whether the label box takes the focus at once depends on the kind, so the test sets the
    // focus itself before typing.
    EXPECT_EQ(QApplication::focusWidget() == w->labelBox(), kind().newFocusesLabel);

    // A number typed while adding must not become the key; the row is looked up by its label later
    // and its key compared with 999.
    w->keyBox()->setText("999");
    w->labelBox()->setFocus();
    typeText(w->labelBox(), "AVANCE");
    QTest::keyClick(w->labelBox(), Qt::Key_Return); // Enter moves on to "Observation"
    EXPECT_EQ(QApplication::focusWidget(), w->textBox());
    // Removes the text kept from RETOUR, so that the new row is saved with an empty observation.
    w->textBox()->clear();
    QTest::mouseClick(w->validateButton(), Qt::LeftButton);
    EXPECT_TRUE(f.answers.shown.empty()) << f.answers.texts().join('|').toStdString();
    EXPECT_EQ(w->state(), State::Browsing);
    EXPECT_EQ(shown(*w), kBrowsing);
    EXPECT_FALSE(w->detailPanel()->isEnabled());
    EXPECT_EQ(f.count(kind()), 4);
    const QVariantMap added =
        rowOf(f.db, QString("SELECT * FROM %1 WHERE %2 = 'AVANCE'").arg(kind().table, kind().labelField));
    EXPECT_NE(added[kind().keyField].toInt(), 999);
    EXPECT_FALSE(added[kind().textField].isNull()); // an empty observation is an empty text, not null
    EXPECT_EQ(added[kind().textField].toString(), "");
    // The library held rows 0 to 2, so the new one is row 3, and the key check below confirms that
    // it is really the added row.
    EXPECT_EQ(w->list().currentRow(), 3);
    EXPECT_EQ(w->list().field(kind().keyField), added[kind().keyField]);
    EXPECT_EQ(w->labelBox()->text(), "AVANCE");
    EXPECT_EQ(f.db.count("ACTION_UTILISATEUR"), 0); // library changes are not logged
}

TEST_P(Library, AnEmptyLabelIsRefusedInBothEditingStates) {
    // Each round has its own database, so a write made in one state cannot hide in the other.
    for (const bool adding : {true, false}) {
        LibraryFixture f(kind());
        auto w = ObservationLibraryWindow::create(*f.hub, kind());
        showActive(*w);
        QTest::mouseClick(adding ? w->newButton() : w->modifyButton(), Qt::LeftButton);
        w->labelBox()->clear();
        // Puts the focus elsewhere first; otherwise finding it on the label box afterwards would
        // not prove that the refusal moved it there.
        w->validateButton()->setFocus();
        QTest::mouseClick(w->validateButton(), Qt::LeftButton);
        // The hub is in French here, yet this message is expected in Arabic.
        EXPECT_EQ(f.answers.texts("information"), QStringList{"أدخل الملاحظة"});
        EXPECT_EQ(w->state(), adding ? State::Adding : State::Modifying);
        EXPECT_EQ(QApplication::focusWidget(), w->labelBox());
        EXPECT_EQ(f.count(kind()), 3);
        // While modifying, row 0 was being edited with an emptied label, so its stored label must
        // still be there.
        EXPECT_EQ(f.db.count(kind().table, kind().labelField + " = 'LIVRAISON'"), 1);
    }
}

TEST_P(Library, ModifyingChangesTheEntryNamedByTheNumberBox) {
    LibraryFixture f(kind());
    auto w = ObservationLibraryWindow::create(*f.hub, kind());
    showActive(*w);
    QTest::mouseClick(w->modifyButton(), Qt::LeftButton);
    EXPECT_EQ(w->state(), State::Modifying);
    EXPECT_EQ(shown(*w), kEditing);
    EXPECT_TRUE(w->view()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->labelBox());
    // Moving to another row while modifying refills the boxes from it.
    w->list().setCurrentRow(1);
    EXPECT_EQ(w->keyBox()->text(), QString::number(f.keys[1]));
    w->labelBox()->setText("MARCHANDISE DIVERSE");
    w->textBox()->setText("tout article");
    QTest::mouseClick(w->validateButton(), Qt::LeftButton);
    EXPECT_EQ(w->state(), State::Browsing);
    const QVariantMap row =
        rowOf(f.db, QString("SELECT * FROM %1 WHERE %2 = ?").arg(kind().table, kind().keyField), {f.keys[1]});
    EXPECT_EQ(row[kind().labelField].toString(), "MARCHANDISE DIVERSE");
    EXPECT_EQ(row[kind().textField].toString(), "tout article");
    EXPECT_EQ(f.count(kind()), 3);
    // The edited row was 1, so the save itself moves the current row to the last.
    EXPECT_EQ(w->list().currentRow(), 2); // the last row after a save
}

TEST_P(Library, ModifyingWithANumberThatIsNoWholeNumberIsRefused) {
    // No number at all, a number with a letter, and a decimal number: none can name a row.
    for (const QString& typed : {QString(), QStringLiteral("12a"), QStringLiteral("1.5")}) {
        LibraryFixture f(kind());
        auto w = ObservationLibraryWindow::create(*f.hub, kind());
        showActive(*w);
        QTest::mouseClick(w->modifyButton(), Qt::LeftButton);
        w->keyBox()->setText(typed);
        // A label found nowhere else in the library, so that counting it shows whether anything
        // was written.
        w->labelBox()->setText("CHANGE");
        QTest::mouseClick(w->validateButton(), Qt::LeftButton);
        EXPECT_EQ(f.answers.texts("information"), QStringList{"Le N° doit être un nombre entier."});
        EXPECT_EQ(w->state(), State::Modifying);
        EXPECT_EQ(f.db.count(kind().table, kind().labelField + " = 'CHANGE'"), 0);
    }
}

TEST_P(Library, CancelWritesNothingAndKeepsTheLastRowCurrent) {
    LibraryFixture f(kind());
    auto w = ObservationLibraryWindow::create(*f.hub, kind());
    showActive(*w);
    QTest::mouseClick(w->newButton(), Qt::LeftButton);
    w->labelBox()->setText("JAMAIS");
    QTest::mouseClick(w->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(w->state(), State::Browsing);
    EXPECT_EQ(shown(*w), kBrowsing);
    EXPECT_FALSE(w->detailPanel()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->view());
    // The boxes are not refilled on cancelling: number and label stay empty although the last row
    // is current, and the text is still the one kept when adding began.
    EXPECT_TRUE(w->keyBox()->text().isEmpty());
    EXPECT_TRUE(w->labelBox()->text().isEmpty());
    EXPECT_EQ(w->textBox()->text(), "retour du jour");
    EXPECT_EQ(f.count(kind()), 3);
    EXPECT_EQ(w->list().currentRow(), 2);
    // "Quitter" closes from browsing.
    QTest::mouseClick(w->quitButton(), Qt::LeftButton);
    EXPECT_FALSE(w->isVisible());
}

TEST_P(Library, DeleteAsksAndLeavesTheLedgerEntriesAsRecorded) {
    LibraryFixture f(kind());
    const int tiers = f.db.addTiers("KARIM");
    const int number = f.db.addEntry(tiers, kind().kind, 10.0, QDate(2026, 1, 1));
    // There is no WHERE because the entry just added is the table's only row. It now refers to the
    // second label by key and also carries its own copy of the text.
    f.db.connection().execute(
        QString("UPDATE CREDIT SET %1 = ?, OBSERVATION_CREDIT = 'MARCHANDISE'").arg(kind().keyField),
        {f.keys[1]});
    auto w = ObservationLibraryWindow::create(*f.hub, kind());
    showActive(*w);
    // Row 1 is the label the entry refers to, so the deletion is tried on one that is in use.
    w->list().setCurrentRow(1);
    // The first click on delete is answered No, the second Yes; the count must stay at three after
    // the first and drop to two after the second.
    f.answers.answers = {false, true};
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.count(kind()), 3); // answered No
    QTest::mouseClick(w->deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.answers.texts("question").size(), 2);
    EXPECT_EQ(f.answers.texts("question")[0], "Voulez-vous supprimer cette observation ?");
    EXPECT_EQ(f.count(kind()), 2);
    EXPECT_EQ(f.db.count(kind().table, QString("%1 = %2").arg(kind().keyField).arg(f.keys[1])), 0);
    EXPECT_EQ(w->view()->model()->rowCount(), 2);
    // The entry keeps both the key, which now names no library row, and the label text as it was
    // recorded.
    const QVariantMap row = rowOf(f.db, "SELECT * FROM CREDIT WHERE NUM_CREDIT_AUTO = ?", {number});
    EXPECT_EQ(row[kind().keyField].toInt(), f.keys[1]);
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), "MARCHANDISE");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Library, ::testing::Values(QString("CREDIT"), QString("VERSEMENT")),
                         [](const auto& info) { return info.param.toStdString(); });

TEST(CreditLibrary, TheSearchRowFiltersTheListAsTyped) {
    LibraryFixture f(LibraryKind::credit());
    TFObservation_credit w(*f.hub);
    showActive(w);
    // Lower case and from the middle of the word: the search must find "chand" inside MARCHANDISE
    // whatever the case and position.
    typeText(w.searchBox(), "chand");
    ASSERT_EQ(w.view()->model()->rowCount(), 1);
    EXPECT_EQ(w.view()->model()->index(0, 1).data().toString(), "MARCHANDISE");
    // Focusing the one row left makes it the library's current row.
    w.view()->setFocus();
    // Row 0 of the filtered view is row 1 of the library, so the view's row number has to be
    // translated before it is used on the list.
    w.view()->setCurrentIndex(w.view()->model()->index(0, 1));
    EXPECT_EQ(w.list().currentRow(), 1);
    EXPECT_EQ(w.labelBox()->text(), "MARCHANDISE");
    // The search hiding every row, the delete button deletes nothing unseen.
    typeText(w.searchBox(), "zzz");
    ASSERT_EQ(w.view()->model()->rowCount(), 0);
    // A Yes is waiting, so if the question were asked the deletion would go ahead and the count
    // would show it.
    f.answers.answers = {true};
    QTest::mouseClick(w.deleteButton(), Qt::LeftButton);
    EXPECT_EQ(f.count(LibraryKind::credit()), 3);
    EXPECT_TRUE(f.answers.texts("question").isEmpty());
}

TEST(LibraryAndEntry, ALabelAddedFromTheEntryWindowIsOfferedAndItsKeyRecorded) {
    LibraryFixture f(LibraryKind::payment());
    const int tiers = f.db.addTiers("KARIM");
    f.hub->select(tiers, "KARIM");
    TNouveau_versemment entry(*f.hub);
    showActive(entry);
    // The three labels of the fixture, as offered before the library is opened.
    ASSERT_EQ(entry.observationBox()->count(), 3);
    {
        // The inner block destroys the library window before the entry window that was passed to
        // it is used again.
        TFObservation_versement library(*f.hub, &entry);
        showActive(library);
        QTest::mouseClick(library.newButton(), Qt::LeftButton);
        library.labelBox()->setText("ACOMPTE");
        QTest::mouseClick(library.validateButton(), Qt::LeftButton);
        // Leaves the library on row 0, so the new label cannot be recorded just because it was the
        // current row.
        library.view()->setCurrentIndex(library.view()->model()->index(0, 0)); // focus moved away again
        QTest::mouseClick(library.quitButton(), Qt::LeftButton);
    }
    // Shown again after the library closed; from here on the drop-down list must offer the fourth
    // label.
    showActive(entry);
    ASSERT_EQ(entry.observationBox()->count(), 4);
    EXPECT_EQ(entry.observationBox()->itemText(3), "ACOMPTE");
    chooseLabel(entry.observationBox(), 3);
    QTest::mouseClick(entry.saveButton(), Qt::LeftButton);
    // The fixture adds no ledger entries, so the row just saved is the only one in CREDIT.
    const QVariantMap row = rowOf(f.db, "SELECT * FROM CREDIT");
    // The key is read from the library table by its label, independently of what the windows hold.
    const int newKey = f.db.connection()
                           .query("SELECT CLE_OBSERVATION_VERSEMENT FROM BIB_OBSERVATION_VERSEMENT WHERE "
                                  "OBSERVATION1_VERSEMENT = 'ACOMPTE'")
                           .values.front()[0]
                           .toInt();
    EXPECT_EQ(row["CLE_OBSERVATION_VERSEMENT"].toInt(), newKey);
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), "ACOMPTE");
}

TEST(LibraryAndEntry, TheRowFocusedInTheLibraryIsNotRecordedWithTypedText) {
    LibraryFixture f(LibraryKind::credit());
    const int tiers = f.db.addTiers("KARIM");
    f.hub->select(tiers, "KARIM");
    TNouveau_credit entry(*f.hub);
    showActive(entry);
    {
        TFObservation_credit library(*f.hub, &entry);
        showActive(library);
        // Makes RETOUR current and then quits without choosing a label for the entry.
        library.list().setCurrentRow(2);
        QTest::mouseClick(library.quitButton(), Qt::LeftButton);
    }
    showActive(entry);
    // Typed into the line edit of the combo box, so no item of the list is chosen.
    typeText(entry.observationBox()->lineEdit(), "texte libre");
    QTest::mouseClick(entry.saveButton(), Qt::LeftButton);
    const QVariantMap row = rowOf(f.db, "SELECT * FROM CREDIT");
    // toInt gives 0 for a null as well, so the check holds whether the column was left null or set
    // to 0; what matters is that it isn't RETOUR's key.
    EXPECT_EQ(row["CLE_OBSERVATION_CREDIT"].toInt(), 0);
    EXPECT_EQ(row["OBSERVATION_CREDIT"].toString(), "texte libre");
}

TEST(LibraryAndEntry, ChoosingALabelMakesItTheLibrarysCurrentRow) {
    LibraryFixture f(LibraryKind::credit());
    const int tiers = f.db.addTiers("KARIM");
    f.hub->select(tiers, "KARIM");
    TNouveau_credit entry(*f.hub);
    showActive(entry);
    // Index 2 in the drop-down list is RETOUR, the same position as in the library's dataset, so
    // the row can be checked by the same number.
    chooseLabel(entry.observationBox(), 2);
    EXPECT_EQ(f.db.dm().BIB_OBSERVATION_CREDIT().currentRow(), 2);
    // Created after the choice and never shown, so its boxes must already be filled from the
    // current row at construction.
    TFObservation_credit library(*f.hub, &entry);
    EXPECT_EQ(library.labelBox()->text(), "RETOUR");
}

} // namespace
