#pragma once

#include "data/report_templates.h"
#include "ledger_fixture.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/printing.h"
#include "tests/support/pdf_reading.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

inline const QString kShop = QStringLiteral("Alimentation El Baraka");

// The main window over a shop with its header, a tiers with credits and payments, the templates of
// the installation in its working folder.
class Printing : public LedgerFixture {
protected:
    QTemporaryDir out;
    int tiers = 0;

    void SetUp() override {
        report_templates::install(db.workingFolder());
        db.dm().callProcedure(QStringLiteral("ENTETE_ENTREPRISE_INS"),
                              {QVariant(), kShop, QStringLiteral("مواد غذائية عامة"),
                               QStringLiteral("حي النصر"), QStringLiteral("021 45 67 89"),
                               QStringLiteral("0550 12 34 56"), "", "الجزائر", "16/00-1234567B20",
                               "001216098765432", "1234567", "16012", "", "الإمضاء", "شكرا"});
        tiers = db.addTiers(QStringLiteral("بن علي محمد"));
    }
    // An entry of the tiers at that day and time, with its piece and remark; returns its key.
    int entry(const QString& kind, double amount, const QDate& date, const QTime& time,
              const QString& remark = {}, const QString& observation = {}) {
        const bool credit = kind == QLatin1String("CREDIT");
        return db.connection()
            .execute(
                QStringLiteral(
                    "INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, SOMME_VSERMENT, DATE_CREDIT, "
                    "TIME_CREDIT, TYPE_VERSEMENT, TYPE_TIERS, NOM_USER, TYPE_PIECE, NUM_PIECE, REMARQUE, "
                    "OBSERVATION_CREDIT) VALUES (?, ?, ?, ?, ?, ?, 'CLIENT', 'ADMIN', 'ESPECE', 'P-7', ?, ?) "
                    "RETURNING NUM_CREDIT_AUTO"),
                {tiers, credit ? amount : 0.0, credit ? 0.0 : amount, date, time, kind, remark, observation})
            .value(0)
            .toInt();
    }
    void showWindow(Language language = Language::Arabic) {
        openWindow(language);
        window->setWorkingFolder(db.workingFolder());
        ASSERT_TRUE(window->makeTiersCurrent(tiers));
        window->creditList().rowCount(); // every row read
        window->paymentList().rowCount();
    }
    // The menu's entries in order: ticket 6 cm, ticket 8 cm, A6, A5 (their captions follow the language).
    QAction* entryOf(const char* button, int index) {
        const QList<QAction*> actions = child<QPushButton>(button)->menu()->actions();
        return index < actions.size() ? actions[index] : nullptr;
    }
    // Runs `start` and, when a preview comes, writes its report to a PDF and closes it. Returns the
    // PDF's path, empty when no preview came.
    QString printed(const std::function<void()>& start, const QString& name,
                    const std::function<void(report::ReportPreview&)>& look = {}) {
        const QString path = out.filePath(name + QStringLiteral(".pdf"));
        bool came = false;
        // The timer ends with this call: when no preview comes it must not fire in a later test.
        QObject scope;
        QTimer::singleShot(0, &scope, [&] {
            auto* preview = qobject_cast<report::ReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            came = true;
            if (look)
                look(*preview);
            preview->exportPdfTo(path);
            preview->reject();
        });
        start();
        return came ? path : QString();
    }
    QString printedFromMenu(const char* button, int index, const QString& name) {
        QAction* action = entryOf(button, index);
        return action ? printed([action] { action->trigger(); }, name) : QString();
    }
    // Lines joined: a name may wrap on a narrow ticket.
    static QString allText(const QString& pdf) {
        return pdf_reading::pageTexts(pdf).join(u'\n').simplified();
    }
};
