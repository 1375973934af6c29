// Every window, in French and in Arabic, at the size it opens with on the screen the test runs on
// (1024 by 768 and 1280 by 900: tests/CMakeLists.txt): it lies within the screen, its lists show their
// columns within their width, numbers, amounts and dates whole, their counts and sums on their column's side,
// its date boxes wide enough for a date, its buttons leaving their text a margin.
#include "data/action_log.h"
#include "data/report_templates.h"
#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "platform/amount_box.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/date_box.h"
#include "platform/report/report_preview.h"
#include "reports/TFentete.h"
#include "reports/Tform_solde.h"
#include "reports/reminders_view.h"
#include "reports/statistics_tabs.h"
#include "reports/template_editor.h"
#include "tests/support/dialog_answerer.h"
#include "tests/support/layout_checks.h"
#include "tests/support/lists_arrival.h"
#include "tests/support/test_database.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/TFtier_globale.h"
#include "users/TChanger_mot_de_passe.h"
#include "users/TF_sasis_utilisateur.h"
#include "users/TGUtils.h"
#include "users/THisto.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// SetUp writes this into REMARQUE of each CREDIT row, so the remark column holds a text much
// longer than its neighbours and puts pressure on the widths of the others.
const QString kLongRemark =
    QStringLiteral("Livraison ciment et fer, sable et gravier pour le chantier de la rue des Oliviers");

// A shop's book with what makes columns wide: a long name and remark, amounts in millions, a due date.
class WindowLayout : public ::testing::TestWithParam<Language> {
protected:
    // The rows go in before the main window is built, so that its first read already finds them.
    // The log row comes last and serves the history window, which reads it when its filter is run.
    void SetUp() override {
        const int tiers = db.addTiers(QStringLiteral("SARL EL BARAKA DISTRIBUTION ET IMPORT-EXPORT"));
        // The limit of 50000000 lies above the balance the entries below build up: six credits of
        // 9876543.20 and six of 5.00 make 59259289.20, less the payment of 12345678.90 leaves
        // 46913610.30.
        db.connection().execute(QStringLiteral("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = '2027-12-28', "
                                               "CHOIX_DATE_LIMITE = '1', SOLDE_MAX = 50000000, "
                                               "TELEPHONE = '0550 12 34 56' WHERE NUM_CLIENT_AUTO = ?"),
                                {tiers});
        // Wide and narrow amounts alternate from 10 to 21 December, so two neighbouring rows
        // always hold one of each, whether the list runs up or down by date. The test of the
        // amounts' right edge compares rows 0 and 1 and relies on this.
        for (int i = 0; i < 12; ++i)
            db.addEntry(tiers, QStringLiteral("CREDIT"), i % 2 ? 5.0 : 9876543.20, QDate(2026, 12, 10 + i));
        db.addEntry(tiers, QStringLiteral("VERSEMENT"), 12345678.9, QDate(2026, 12, 28));
        // There is no WHERE, so the payment gets these texts as well as the credits. It has to run
        // after the entries are added, or it would find no row to change.
        db.connection().execute(
            QStringLiteral("UPDATE CREDIT SET REMARQUE = ?, OBSERVATION_CREDIT = 'Marchandise diverse', "
                           "TYPE_PIECE = 'VIREMENT', NUM_PIECE = 'BL-2026-000123'"),
            {kLongRemark});
        main = std::make_unique<TMenu_principale>(db.dm());
        main->setInterfaceLanguage(GetParam());
        main->setCurrentUser(QStringLiteral("ADMIN"));
        main->show();
        // The first tiers's lists come from their reading thread.
        waitForPosted([this] { return !main->awaitsSelectedLists(); });
        // The arrival of the lists can leave layout and paint events queued. Geometry read before
        // they are handled could still be that of the empty lists.
        settle();
        // Today's history: the user, the tiers and the action as the history lists them.
        writeLogRow(db.dm(), QStringLiteral("ADMIN"),
                    {QStringLiteral("Ajouter Nouveau Client"),
                     QStringLiteral("SARL EL BARAKA DISTRIBUTION ET IMPORT-EXPORT"), QString()});
    }

    // Handling one event can post another, as when a new text makes a label ask for a new layout.
    // Several passes let such chains run out, and the fixed number keeps a window that goes on
    // posting events from holding the test.
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // A widget gets its final geometry only once it is shown and its layout has run, so both come
    // before the measuring. Calling it on a window already on screen just measures it again, as
    // the loop over the statistics tabs does.
    QStringList faultsOf(QWidget& window) {
        window.show();
        settle();
        return layout_checks::faults(window);
    }

    // The name is the widget's object name. findChild gives null for an unknown one and the
    // callers dereference the result at once, so a grid that is renamed must be renamed in these
    // tests too.
    DataGrid* grid(const char* name) { return main->findChild<DataGrid*>(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the main window goes first, then the dialog
    // answerer, and the database last. Keep this order, since the window is built on the data
    // module that the database holds.
    TestDatabase db;
    DialogAnswerer dialogs;
    std::unique_ptr<TMenu_principale> main;
};

TEST_P(WindowLayout, MainWindowShowsItsColumnsWithAndWithoutDetail) {
    const QStringList closed = layout_checks::faults(*main);
    EXPECT_TRUE(closed.isEmpty()) << closed.join('\n').toStdString();
    // click() takes the path of a user's click and emits clicked, which setChecked() would not do.
    for (const char* name : {"cxCheckBox1", "cxCheckBox2"})
        main->findChild<QCheckBox*>(QString::fromLatin1(name))->click();
    settle();
    // Proves that the boxes took effect. Without it the second measuring could pass on the same
    // closed layout as the first.
    EXPECT_FALSE(grid("creditGrid")->view()->isColumnHidden(6));
    const QStringList detailed = layout_checks::faults(*main);
    EXPECT_TRUE(detailed.isEmpty()) << detailed.join('\n').toStdString();
}

TEST_P(WindowLayout, EveryWindowFitsItsListsAndDates) {
    // The table holds factories, not windows: each window is built on its turn and destroyed at
    // the end of its pass, so an earlier one cannot influence the next. The name is there only for
    // the failure message.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"TFclient", [&] { return std::make_unique<TFclient>(*main); }},
        {"TFclient_modifier", [&] { return std::make_unique<TFclient_modifier>(*main); }},
        {"TFtier_globale",
         [&] { return std::make_unique<TFtier_globale>(db.dm(), main->frenchLocalizer()); }},
        {"TNouveau_credit", [&] { return std::make_unique<TNouveau_credit>(*main); }},
        {"TNouveau_versemment", [&] { return std::make_unique<TNouveau_versemment>(*main); }},
        {"TNouveau_credit_modifier", [&] { return std::make_unique<TNouveau_credit_modifier>(*main); }},
        {"TFObservation_credit", [&] { return std::make_unique<TFObservation_credit>(*main); }},
        {"TFObservation_versement", [&] { return std::make_unique<TFObservation_versement>(*main); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        const QStringList found = faultsOf(*window);
        EXPECT_TRUE(found.isEmpty()) << name << ":\n" << found.join('\n').toStdString();
        window->hide();
    }
}

TEST_P(WindowLayout, UserStatisticsAndPrintWindowsFitTheirListsDatesAndButtons) {
    // The list is filled by running the filter, so this factory shows the window and filters
    // before handing it over. The log row from SetUp, dated today and with a long client name, is
    // there for it to list.
    const auto history = [&] {
        auto window = std::make_unique<THisto>(*main);
        window->show();
        window->FiltrageClick();
        return std::unique_ptr<QWidget>(std::move(window));
    };
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> windows = {
        {"TGUtils", [&] { return std::make_unique<TGUtils>(*main); }},
        {"TF_sasis_utilisateur", [&] { return std::make_unique<TF_sasis_utilisateur>(*main); }},
        {"TChanger_mot_de_passe",
         [&] { return std::make_unique<TChanger_mot_de_passe>(*main, 1, QStringLiteral("ADMIN")); }},
        {"THisto", history},
        {"TFentete", [&] { return std::make_unique<TFentete>(*main); }},
        {"TemplateEditor",
         [&] {
             // The templates are put in the working folder before the editor is built on that same
             // folder.
             report_templates::install(db.workingFolder());
             return std::make_unique<TemplateEditor>(*main, db.workingFolder());
         }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<QWidget> window = make();
        const QStringList found = faultsOf(*window);
        EXPECT_TRUE(found.isEmpty()) << name << ":\n" << found.join('\n').toStdString();
        window->hide();
    }

    // Every tab of the statistics window over the month of the entries, and each print's preview.
    Tform_solde statistics(*main);
    report_templates::install(db.workingFolder()); // the templates the application ships
    // The folder name is appended as it is, so the path is right only if workingFolder() ends with
    // a separator.
    statistics.setTemplateFolder(db.workingFolder() + QStringLiteral("etat"));
    statistics.show();
    // The period holds all the entries, dated from 10 to 28 December 2026. Both dates are set
    // before FiltrageClick, which reads the lists for them.
    statistics.startBox()->setDate(QDate(2026, 12, 1));
    statistics.endBox()->setDate(QDate(2026, 12, 31));
    statistics.FiltrageClick();
    for (int tab = 0; tab < statistics.tabs()->count(); ++tab) {
        // Pages of a tab widget that are not current are hidden, so each tab is brought to the
        // front before it is measured.
        statistics.tabs()->setCurrentIndex(tab);
        const QStringList found = faultsOf(statistics);
        EXPECT_TRUE(found.isEmpty()) << "Tform_solde, tab " << tab << ":\n" << found.join('\n').toStdString();
        // Three cases lead to a preview: the reminders tab with a client selected, the aging tab,
        // and a tab whose entry names a template file. The order of the conditions matters: tabs()
        // is never indexed with the reminders or the aging tab.
        if (tab == statistics.remindersTab()) {
            // The letters of the first late client, when there is one.
            if (statistics.remindersView()->list().rowCount() == 0)
                continue;
            statistics.remindersView()->grid()->view()->selectRow(0);
        } else if (tab != statistics.agingTab() &&
                   statistics_tabs::tabs()[size_t(tab)].print.templateFile.isEmpty()) {
            continue; // a tab that prints nothing
        }
        report::ReportPreview preview(statistics.makeReport(tab), main->currentLocalizer());
        const QStringList inPreview = faultsOf(preview);
        EXPECT_TRUE(inPreview.isEmpty()) << "preview of tab " << tab << ":\n"
                                         << inPreview.join('\n').toStdString();
    }
}

TEST_P(WindowLayout, ACreditPastTheLimitSaysSoOnLinesShownWhole) {
    TNouveau_credit credit(*main);
    credit.show();
    settle();
    // 99999999 is above the limit of 50000000 by itself, so the warning does not depend on the
    // balance already reached.
    credit.amountBox()->setText(QStringLiteral("99999999"));
    settle();
    QLabel* line = credit.limitLine();
    ASSERT_FALSE(line->text().isEmpty());
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would cut off its last line. The text is checked first because an empty label
    // would fit at any height.
    EXPECT_GE(line->height(), line->heightForWidth(line->width())) << line->text().toStdString();
    const QStringList found = layout_checks::faults(credit);
    EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
}

// The rightmost drawn pixel of a row of `image` between two x, -1 when the row is blank.
int inkEnd(const QImage& image, int y, int from, int to) {
    // The last pixel before `to` is taken as the background, so the caller's range must end on a
    // blank one. Lightness runs from 0 to 255 and must differ by more than 80: on white, only
    // pixels darker than 175 count, which leaves out pale lines and the faint edges of letters.
    const QColor background = image.pixelColor(to - 1, y);
    for (int x = to - 1; x >= from; --x)
        if (std::abs(image.pixelColor(x, y).lightness() - background.lightness()) > 80)
            return x;
    return -1;
}

// Where a cell's text ends on screen, in the grid's coordinates.
int cellInkEnd(DataGrid& grid, int row, int column) {
    QTableView* view = grid.view();
    const QRect cell = view->visualRect(view->model()->index(row, column));
    const QImage image = view->viewport()->grab().toImage();
    int end = -1;
    // The scan leaves out the rows of pixels at the cell's top and bottom, where grid lines could
    // pass for ink, and keeps the furthest end found over the height of the text.
    for (int y = cell.top() + 2; y < cell.bottom() - 2; ++y)
        end = std::max(end, inkEnd(image, y, cell.left(), cell.right()));
    // A blank cell stays at -1 and is not mapped, since the viewport's offset could turn it into a
    // plausible position. The mapping to the grid lets a cell be compared with the footer, which
    // lies outside the viewport.
    return end < 0 ? -1 : view->viewport()->mapTo(&grid, QPoint(end, 0)).x();
}

// Under the amount, every refusal is shown whole in every entry window.
TEST_P(WindowLayout, ARefusedAmountSaysWhyOnLinesShownWhole) {
    // The factories return EntryWindow here, not QWidget, because the test needs the amount box
    // and the line under it.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<EntryWindow>()>>> windows = {
        {"TNouveau_credit", [&] { return std::make_unique<TNouveau_credit>(*main); }},
        {"TNouveau_versemment", [&] { return std::make_unique<TNouveau_versemment>(*main); }},
        {"TNouveau_credit_modifier", [&] { return std::make_unique<TNouveau_credit_modifier>(*main); }},
        {"TNouveau_versemment_modifier",
         [&] { return std::make_unique<TNouveau_versemment_modifier>(*main); }},
    };
    for (const auto& [name, make] : windows) {
        const std::unique_ptr<EntryWindow> window = make();
        window->show();
        settle();
        // Two different separators, fourteen digits, three decimals, and a number typed with
        // capital letters O in place of zeros.
        for (const char* typed : {"1.234,56", "99999999999999", "12,345", "1OO"}) {
            window->amountBox()->setText(QString::fromLatin1(typed));
            settle();
            QLabel* line = window->limitLine();
            EXPECT_EQ(line->text(), window->amountBox()->refusal()) << name << " " << typed;
            // Needed beside the comparison above, which would also hold if the box accepted the
            // text and both strings were empty.
            EXPECT_FALSE(line->text().isEmpty()) << name << " " << typed;
            EXPECT_GE(line->height(), line->heightForWidth(line->width()))
                << name << " " << typed << ": " << line->text().toStdString();
        }
        // An accepted amount must clear the line left by the last refusal. 12,50 also keeps a
        // balance of 46913610.30 below the limit, so there is no warning to take its place.
        window->amountBox()->setText(QStringLiteral("12,50"));
        EXPECT_TRUE(window->limitLine()->text().isEmpty()) << name;
        window->hide();
    }
}

TEST_P(WindowLayout, AmountsEndAtTheRightOfTheirColumnAndTheSumUnderThem) {
    DataGrid& credits = *grid("creditGrid");
    constexpr int kAmount = 2;
    ASSERT_GE(credits.view()->model()->rowCount(), 2);
    // Rows of 9876543.20 and of 5,00: their decimal signs line up, so their last digits do too.
    const int wide = cellInkEnd(credits, 0, kAmount);
    const int narrow = cellInkEnd(credits, 1, kAmount);
    ASSERT_GT(wide, 0);
    // Both amounts end in the same digit, 0, so their ink should stop at the same place; one pixel
    // is left for rounding.
    EXPECT_NEAR(wide, narrow, 1);
    // Only the horizontal extent counts, so the rectangle is one pixel high. The header gives the
    // section's position in viewport coordinates, which are mapped to the grid's like those of the
    // ink.
    const QRect column(
        credits.view()->viewport()->mapTo(
            &credits, QPoint(credits.view()->horizontalHeader()->sectionViewportPosition(kAmount), 0)),
        QSize(credits.view()->horizontalHeader()->sectionSize(kAmount), 1));
    EXPECT_GT(wide, column.center().x()) << "amounts at the right of their column";
    auto* footer = credits.findChild<QLabel*>(QStringLiteral("footer_SOMME_CREDIT"));
    ASSERT_NE(footer, nullptr);
    const QImage image = footer->grab().toImage();
    int footerEnd = -1;
    for (int y = 2; y < image.height() - 2; ++y)
        footerEnd = std::max(footerEnd, inkEnd(image, y, 0, image.width()));
    ASSERT_GT(footerEnd, 0);
    // The label's ink is mapped to the grid's coordinates before it is compared with the cell's.
    EXPECT_NEAR(footer->mapTo(&credits, QPoint(footerEnd, 0)).x(), wide, 2);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, WindowLayout, ::testing::Values(Language::French, Language::Arabic),
                         [](const auto& info) {
                             // These become the suffixes of the test names, which must be unique
                             // and free of spaces; a further language needs a name of its own
                             // here.
                             return info.param == Language::Arabic ? "Arabic" : "French";
                         });

} // namespace
