// The progress of an archive on the main window: under "Archivage", with its figure, and nothing
// beside it moves while it shows.
#include "tests/ledger/ledger_fixture.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The language is the parameter, so the same geometry is checked in a left-to-right window and in
// a mirrored one.
class ArchiveProgress : public LedgerFixture, public ::testing::WithParamInterface<Language> {};

TEST_P(ArchiveProgress, ShowsItsFigureUnderArchivageAndMovesNothing) {
    openWindow(GetParam());
    auto* bar = child<QProgressBar>("archiveProgress");
    ASSERT_FALSE(bar->isVisible());
    // The button must stay first: its rectangle is read again below as before[0].
    const QList<QWidget*> beside{child<QPushButton>("Archivage"), child<QPushButton>("cxButton9"),
                                 child<QLineEdit>("soldeFournisseurs"), child<QLineEdit>("soldeClients"),
                                 child<QLineEdit>("difference")};
    QList<QRect> before;
    for (QWidget* w : beside)
        before << QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());

    // The bar is set and shown directly, without an archive, so the figure is known and the
    // measures do not depend on a run's timing.
    bar->setValue(40);
    bar->show();
    // Showing a widget posts layout requests; a few turns of the event loop let them take effect
    // before positions are compared.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    for (int i = 0; i < beside.size(); ++i)
        EXPECT_EQ(QRect(beside[i]->mapTo(window.get(), QPoint(0, 0)), beside[i]->size()), before[i])
            << beside[i]->objectName().toStdString();
    const QRect archive = before[0];
    const QRect shown(bar->mapTo(window.get(), QPoint(0, 0)), bar->size());
    // QRect::bottom() is top + height - 1: a button at top 100 with height 30 ends at 129, so the
    // bar must start at 130 or lower.
    EXPECT_GT(shown.top(), archive.bottom()) << "under the button";
    EXPECT_EQ(shown.left(), archive.left());
    EXPECT_EQ(shown.width(), archive.width());
    EXPECT_TRUE(bar->isTextVisible());
    EXPECT_EQ(bar->text().toStdString(), "\u2066"
                                         "40 %"
                                         "\u2069");     // isolated: it reads "40 %"
    EXPECT_EQ(bar->layoutDirection(), Qt::LeftToRight); // a mirrored bar would draw its figure back to front
    // Leaves at least 8 pixels beyond the text, so the figure is not cut.
    EXPECT_GE(bar->width(), bar->fontMetrics().horizontalAdvance(bar->text()) + 8);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ArchiveProgress,
                         ::testing::Values(Language::French, Language::Arabic), [](const auto& info) {
                             return info.param == Language::Arabic ? "Arabic" : "French";
                         });

} // namespace
