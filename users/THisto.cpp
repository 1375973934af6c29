/*
 * Builds the history window and drives its list, from the two dates typed to the rows shown. The
 * controls and an empty dataset are made once, in the constructor; each showing then resets the
 * period and closes the list. The filter button checks the dates and starts the reading, and the
 * rows reach the grid through the model laid over the dataset. Sorting by a click on a heading is
 * held back while a period is still being read.
 */
#include "users/THisto.h"

#include "data/ledger_hub.h"
#include "platform/data_grid.h"
#include "platform/dataset.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/localizer.h"
#include "platform/translated_controls.h"
#include "users/history.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace {
const char* const kFilterHint = "Recherche";
}

// The list is made before buildUi runs, because the model built there holds a reference to it.
THisto::THisto(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub), list_(history::makeList(hub.dataModule())), translator_(this, "THisto") {
    setObjectName(QStringLiteral("THisto"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    localizer_ = &hub_.currentLocalizer();
    buildUi();
    // Applied after buildUi, which registers the texts to translate.
    translator_.apply(hub_.currentLocalizer());
}

// Defined here, where Dataset is a complete type: the header only declares it, and the unique_ptr
// needs the full type to delete it.
THisto::~THisto() = default;

void THisto::buildUi() {
    setWindowTitle(QStringLiteral("Historique des Actions des utilisateurs"));
    translator_.add(this, "windowTitle", QStringLiteral("Historique des Actions des utilisateurs"));
    resize(900, 560);

    const auto label = [this](const QString& french) { return translated::label(this, translator_, french); };
    auto dateBox = [this](const char* name) {
        auto* box = new DateBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->lineEdit()->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(130);
        box->addChoiceTexts(translator_);
        return box;
    };
    from_ = dateBox("Du");
    to_ = dateBox("Au");

    auto* keys = new KeyMoves(this);
    QPushButton* filter =
        translated::button(this, "Filtrage", QStringLiteral("Filtrage"), translator_, *keys);
    QPushButton* quit = translated::button(this, "Quitter", QStringLiteral("Quitter"), translator_, *keys);
    connect(filter, &QPushButton::clicked, this, &THisto::FiltrageClick);
    connect(quit, &QPushButton::clicked, this, &QDialog::accept);
    // Enter in either date box goes to "Au".
    keys->move(from_->lineEdit(), to_->lineEdit());
    keys->move(to_->lineEdit(), to_->lineEdit());

    // Captures the window, not the localizer, so a cell drawn after showEvent has changed the
    // pointer follows the new language.
    const auto date = [this](const QVariant& v) { return localizer_->date(v.toDate()); };
    const auto time = [](const QVariant& v) {
        return v.isNull() ? QString() : v.toTime().toString("HH:mm:ss");
    };
    const Qt::Alignment centred = Qt::AlignCenter;
    // The order of these columns counts: the footer and the stretched column below are set by
    // position, 0 for the key and 4 for the client.
    model_ = new DatasetModel(
        *list_,
        {{QStringLiteral("CODE_ACTION_AUTO"), QStringLiteral("N°"), {}, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("NOM_PRENOM_UTILISATEUR"), QStringLiteral("Utilisateur")},
         {QStringLiteral("DATE_ACTION"), QStringLiteral("Date"), date, centred},
         {QStringLiteral("TIME_ACTION"), QStringLiteral("Temp"), time, centred},
         {QStringLiteral("NOM_CLIENT"), QStringLiteral("Client")},
         {QStringLiteral("ACTION_UTILISATEUR"), QStringLiteral("Action")}},
        this);
    grid_ = new DataGrid(this);
    grid_->setObjectName(QStringLiteral("cxGrid1"));
    grid_->setModel(model_);
    grid_->setFilterRowVisible(true);
    grid_->setFooter(0, DataGrid::Summary::Count);
    grid_->setStretchColumn(4); // the tiers's name takes what the user, the time and the action leave
    QHeaderView* header = grid_->view()->horizontalHeader();
    for (int column = 0; column < model_->columnCount(); ++column) {
        // The column number is captured by value, since the setter runs later, whenever the
        // translator is applied.
        translator_.add(model_->modelColumns()[column].caption,
                        [this, column](const QString& t) { model_->setCaption(column, t); });
        translator_.add(grid_->filterBox(column), "placeholderText", QString::fromLatin1(kFilterHint));
    }
    // Takes the failures the dataset signals; an error thrown while showPeriod is running goes
    // through guarded in FiltrageClick instead.
    connect(list_.get(), &Dataset::loadFailed, this,
            [this](const QString& message) { Dialogs::current().error(this, message); });
    // A click on a heading sorts every row read: not at each step of a period still being read.
    connect(list_.get(), &Dataset::loaded, this, [header] { header->setSectionsClickable(true); });

    auto* period = new QHBoxLayout;
    period->addWidget(label(QStringLiteral("Du")));
    period->addWidget(from_);
    period->addSpacing(12);
    period->addWidget(label(QStringLiteral("Au")));
    period->addWidget(to_);
    period->addSpacing(12);
    period->addWidget(filter);
    period->addStretch(1);
    period->addWidget(quit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addWidget(grid_, 1);
    // The tab order leaves "Quitter" for last, after the grid, although it stands in the top row
    // beside the filter button.
    KeyMoves::tabOrder({from_->lineEdit(), to_->lineEdit(), filter, grid_->view(), quit});
}

// Runs at each showing, not just the first, so the language is taken again from the hub and the
// previous period is dropped.
void THisto::showEvent(QShowEvent* event) {
    localizer_ = &hub_.currentLocalizer();
    translator_.apply(*localizer_);
    grid_->setLocalizer(localizer_);
    // Today in both boxes, and nothing listed until "Filtrage".
    const QDate today = QDate::currentDate();
    from_->setDate(today);
    to_->setDate(today);
    list_->close();
    QDialog::showEvent(event);
    from_->lineEdit()->setFocus();
}

// Reads nothing until both dates are there and in order; a refused period leaves the list as it
// was.
void THisto::FiltrageClick() {
    const std::optional<QDate> from = from_->date();
    const std::optional<QDate> to = to_->date();
    // The same day in both boxes passes and lists that day; 10 March to 5 March is Reversed.
    switch (history::checkPeriod(from, to)) {
    case history::PeriodCheck::NoStart:
        from_->lineEdit()->setFocus();
        Dialogs::current().information(this, history::kNoStartMessage);
        return;
    case history::PeriodCheck::NoEnd:
        to_->lineEdit()->setFocus();
        Dialogs::current().information(this, history::kNoEndMessage);
        return;
    case history::PeriodCheck::Reversed:
        Dialogs::current().information(this, history::kReversedMessage);
        from_->lineEdit()->setFocus();
        return;
    case history::PeriodCheck::Ok:
        break;
    }
    // The period comes latest day first, as the statement gives it, whatever order was chosen before.
    grid_->sortBy({});
    // Both dates can be dereferenced here, as checkPeriod answers Ok just when both are set.
    guarded(this, [&] { history::showPeriod(*list_, *from, *to); });
    // A period read whole at once leaves the headings clickable straight away; a longer one keeps
    // them off until the dataset signals loaded.
    grid_->view()->horizontalHeader()->setSectionsClickable(!list_->isLoading());
}
