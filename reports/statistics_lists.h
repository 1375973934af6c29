#pragma once

#include "platform/dataset.h"
#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// The six lists of the balances and statistics window, under their names, and the "Filtrage" that
// reads them for a period. The window shows them; nothing here writes to the database but the
// folding of the kept sums.
namespace statistics_lists {

inline const QString kTousClient = QStringLiteral("tous_client");
inline const QString kClientCredit = QStringLiteral("client_credit");
inline const QString kClientDelai = QStringLiteral("client_delai");
inline const QString kFournisseurCredit = QStringLiteral("fournisseur_credit");
inline const QString kListeCredit = QStringLiteral("liste_credit");
inline const QString kListeVersement = QStringLiteral("liste_versement");

// The rows of the credit and payment lists read at once; the rest is read while the window is idle.
inline constexpr int kFirstRows = 100;

// What is wrong with a period before filtering, and the message the window shows for it (in Arabic
// whatever the interface language).
enum class PeriodFault { None, NoStart, NoEnd, Reversed };
PeriodFault checkPeriod(const std::optional<QDate>& start, const std::optional<QDate>& end);
QString message(PeriodFault fault);

class Lists {
public:
    explicit Lists(fb::Connection& connection);
    ~Lists();

    Dataset& list(const QString& name) const;
    const std::vector<Dataset*>& all() const { return order_; } // in the order they are read

    // As at the window's opening: the first three lists open without a period (no rows), the others
    // closed.
    void showNoPeriod();
    // Reads the first four lists for [d1, d2] in their order; client_delai takes the tiers due before
    // `today`. `everyTiers` (the main window's tiers in memory) spares reading the tiers again; null:
    // they are read from the database. A failing read throws fb::Error, the lists after it unread.
    // The credit and payment lists are left closed until readEntryLists.
    void filter(const QDate& d1, const QDate& d2, const QDate& today, const fb::Rows* everyTiers);
    // Begins reading liste_credit and liste_versement for the period of the last filtering, once per
    // filtering: their first rows at once, the rest while idle. A year's are some 400,000 rows, so
    // they are read only when their tab is shown. Throws fb::Error.
    void readEntryLists();

    // The period of the last filtering (null dates before the first).
    QDate start() const { return d1_; }
    QDate end() const { return d2_; }
    // The sum of a list's amount column, known before the list is read (from the kept sums): for the
    // footers of liste_credit and liste_versement while they are being read.
    std::optional<double> keptSum(const QString& name) const;

private:
    fb::Connection& connection_;
    std::vector<std::unique_ptr<Dataset>> lists_;
    std::vector<Dataset*> order_;
    QDate d1_, d2_;
    std::optional<double> creditSum_, paymentSum_;
    bool entriesPending_ = false;
};

} // namespace statistics_lists
