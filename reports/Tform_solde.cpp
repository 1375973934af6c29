/*
 * Shows the statistics of a period in tabs, each with its lists, and prints them. FiltrageClick
 * checks the two dates, has `lists_` filter on them, marks the debt ages and reminders as stale,
 * then calls showTab for the tab in view; the other costly tabs are read when they are opened.
 * buildUi creates the pages from the statistics_tabs description and records each list's grid in
 * `shown_`, which the later updates of language, empty texts and footers walk through. Printing
 * goes from ImprimerClick to makeReport by tab index, except for the reminders, whose view prints
 * its own letters.
 */
#include "reports/Tform_solde.h"

#include "data/data_module.h"
#include "data/ledger_hub.h"
#include "data/report_templates.h"
#include "data/working_folder.h"
#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/date_box.h"
#include "platform/dialogs.h"
#include "platform/key_moves.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "platform/text_isolation.h"
#include "platform/window_placement.h"
#include "reports/debt_aging_view.h"
#include "reports/print_language.h"
#include "reports/reminders_view.h"
#include "reports/statistics_print.h"

#include "reports/statistics_tabs.h"
#include <QFileInfo>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char* const kContext = "Tform_solde";
const QString kEmptyText = QStringLiteral("Aucune donnée à afficher");
// Until the first "Filtrage" the lists hold nothing: they say how to fill them.
const QString kChoosePeriod = QStringLiteral("Choisissez la période (Du, Au) puis « Filtrage ».");
const QString kSearchPrompt = QStringLiteral("Recherche");
const QString kAgingCaption = QStringLiteral("Ancienneté des créances");
const QString kRemindersCaption = QStringLiteral("Relances");
// Copies kAgingCaption, so it must stay below it: constants of one source file are initialised in
// the order they are written.
const statistics_tabs::Print kAgingPrint{QStringLiteral("anciennete_clients.html"),
                                         QStringLiteral("anciennete_clients"), kAgingCaption};

// Gives the function that turns a column's value into text, or an empty one for Number. Amounts
// and dates ask the hub for its current localizer at each call, so a change of language needs no
// new model, but the hub must outlive the functions.
std::function<QString(const QVariant&)> formatter(statistics_tabs::Format format, const LedgerHub& hub) {
    using statistics_tabs::Format;
    const LedgerHub* h = &hub;
    switch (format) {
    case Format::Amount:
        return [h](const QVariant& v) {
            return v.isNull() ? QString() : h->currentLocalizer().amount(v.toDouble());
        };
    case Format::Date:
        return [h](const QVariant& v) { return h->currentLocalizer().date(v.toDate()); };
    case Format::Time:
        return [](const QVariant& v) {
            return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm:ss"));
        };
    case Format::Text:
        // Isolated, a phone number or a Latin name keeps its order in an Arabic window.
        return [](const QVariant& v) { return text_isolation::ownDirection(v.toString()); };
    case Format::Number:
        break;
    }
    return {};
}

// `centred` wins over the format: a centred amount is centred, an amount without it goes to the
// right, and the rest to the left.
Qt::Alignment alignmentOf(const statistics_tabs::Column& column) {
    if (column.centred)
        return Qt::AlignCenter;
    if (column.format == statistics_tabs::Format::Amount)
        return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

} // namespace

Tform_solde::Tform_solde(LedgerHub& hub, QWidget* parent)
    : QDialog(parent), hub_(hub), translator_(this, kContext), lists_(hub.dataModule().connection()),
      templateFolder_(currentWorkingFolder() + QStringLiteral("etat")) {
    setObjectName(QString::fromLatin1(kContext));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setModal(true);
    // Comes before the translator is applied, because the registered setters reach the tabs, the
    // grids and the two views made here. It also uses templateFolder_, already set in the
    // initialiser list.
    buildUi();
    translator_.apply(hub_.currentLocalizer());
    const QDate today = QDate::currentDate();
    // The third date box stays hidden but is given today's date like the others.
    for (DateBox* box : {start_, end_, hidden_})
        box->setDate(today);
    guarded(this, [this] { lists_.showNoPeriod(); });
}

Tform_solde::~Tform_solde() = default;

void Tform_solde::buildUi() {
    setWindowTitle(QStringLiteral("Statistiques"));
    translator_.add(this, "windowTitle", QStringLiteral("Statistiques"));
    // Wide enough for every column of the lists; within a smaller screen, the lists share its width.
    window_placement::fitToScreen(*this, QSize(1300, 660));

    auto label = [this](const QString& french) {
        auto* l = new QLabel(french, this);
        translator_.add(l, "text", french);
        return l;
    };
    auto button = [this](const QString& french, const QString& name, QWidget* owner) {
        auto* b = new QPushButton(french, owner);
        b->setObjectName(name);
        b->setAutoDefault(false);
        translator_.add(b, "text", french);
        return b;
    };
    start_ = new DateBox(this);
    start_->setObjectName(QStringLiteral("cxDateEdit1"));
    end_ = new DateBox(this);
    end_->setObjectName(QStringLiteral("cxDateEdit2"));
    hidden_ = new DateBox(this);
    hidden_->setObjectName(QStringLiteral("cxDateEdit3"));
    hidden_->hide();
    for (DateBox* box : {start_, end_}) {
        box->lineEdit()->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(130);
        box->addChoiceTexts(translator_);
    }
    filter_ = button(QStringLiteral("Filtrage"), QStringLiteral("Filtrage"), this);
    back_ = button(QStringLiteral("Retour"), QStringLiteral("Retour"), this);
    connect(filter_, &QPushButton::clicked, this, &Tform_solde::FiltrageClick);
    connect(back_, &QPushButton::clicked, this, &QDialog::close);

    // Enter in either date goes to "Au".
    auto* keys = new KeyMoves(this);
    keys->focus(start_->lineEdit(), end_);
    keys->focus(end_->lineEdit(), end_);
    keys->press(filter_);
    keys->press(back_);

    auto* top = new QHBoxLayout;
    top->addWidget(label(QStringLiteral("Du")));
    top->addWidget(start_);
    top->addSpacing(12);
    top->addWidget(label(QStringLiteral("Au")));
    top->addWidget(end_);
    top->addSpacing(12);
    top->addWidget(filter_);
    top->addStretch(1);
    top->addWidget(back_);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("cxPageControl1"));
    const auto& all = statistics_tabs::tabs();
    // These tabs are added first, so a tab's index is also its place in statistics_tabs::tabs().
    // The two tabs added afterwards have no entry there: with 5 described tabs, the debts would be
    // tab 5 and the reminders tab 6.
    for (int i = 0; i < int(all.size()); ++i) {
        tabs_->addTab(buildTab(i), all[size_t(i)].caption);
        for (const statistics_tabs::List& list : all[size_t(i)].lists)
            if (list.dataset == statistics_lists::kListeCredit)
                entriesTab_ = i;
        translator_.add(all[size_t(i)].caption,
                        [this, i](const QString& text) { tabs_->setTabText(i, text); });
    }
    agingTab_ = tabs_->addTab(buildAgingTab(), kAgingCaption);
    translator_.add(kAgingCaption, [this](const QString& text) { tabs_->setTabText(agingTab_, text); });
    remindersTab_ = tabs_->addTab(buildRemindersTab(), kRemindersCaption);
    translator_.add(kRemindersCaption,
                    [this](const QString& text) { tabs_->setTabText(remindersTab_, text); });
    // Connected once the tabs exist: adding the first tab to an empty QTabWidget already changes
    // its current index, and showTab would then run on a window half built.
    connect(tabs_, &QTabWidget::currentChanged, this, &Tform_solde::showTab);
    // Both texts are registered so that they count among the window's translations, but the
    // setters ignore what they receive: showEmptyTexts picks the one that fits the present state.
    translator_.add(kEmptyText, [this](const QString&) { showEmptyTexts(); });
    translator_.add(kChoosePeriod, [this](const QString&) { showEmptyTexts(); });
    // The grids are gathered when the setter runs, not when it is registered, so those in `shown_`
    // at that moment get the prompt in each column's filter box.
    translator_.add(kSearchPrompt, [this](const QString& text) {
        QList<DataGrid*> grids{aging_->grid(), reminders_->grid()};
        for (const Shown& s : shown_)
            grids << s.grid;
        for (DataGrid* grid : grids)
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                grid->filterBox(c)->setPlaceholderText(text);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
    KeyMoves::tabOrder({start_, end_, filter_, back_, tabs_});
}

// Builds one page, its lists side by side, each with an optional heading, its grid and a print
// button. Each list also adds an entry to `shown_`, through which the rest of the window finds its
// grid.
QWidget* Tform_solde::buildTab(int index) {
    const statistics_tabs::Tab& tab = statistics_tabs::tabs()[size_t(index)];
    auto* page = new QWidget(tabs_);
    auto* row = new QHBoxLayout(page);
    for (const statistics_tabs::List& list : tab.lists) {
        auto* column = new QVBoxLayout;
        if (!list.heading.isEmpty()) {
            auto* heading = new QLabel(list.heading, page);
            heading->setAlignment(Qt::AlignCenter);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            translator_.add(heading, "text", list.heading);
            column->addWidget(heading);
        }
        QList<DatasetModel::Column> columns;
        for (const statistics_tabs::Column& c : list.columns)
            columns.append({c.field, c.caption, formatter(c.format, hub_), alignmentOf(c)});
        auto* model = new DatasetModel(lists_.list(list.dataset), columns, this);
        // The model's columns were appended in the order of list.columns, so one index serves for
        // the model, the captions and, below, the footers.
        for (int c = 0; c < model->columnCount(); ++c)
            translator_.add(columns[c].caption,
                            [model, c](const QString& text) { model->setCaption(c, text); });
        auto* grid = new DataGrid(page);
        grid->setObjectName(QStringLiteral("grid_") + list.dataset);
        grid->setModel(model);
        grid->setFilterRowVisible(true);
        grid->setExportName(list.dataset);
        grid->setEmptyText(kChoosePeriod);
        grid->setLocalizer(&hub_.currentLocalizer());
        for (int c = 0; c < int(list.columns.size()); ++c) {
            grid->setFooter(c, list.columns[size_t(c)].footer);
            // The name takes what the codes, figures and dates leave.
            if (list.columns[size_t(c)].field == QLatin1String("NOM_PRENOM"))
                grid->setStretchColumn(c);
        }
        grid->view()->verticalHeader()->setDefaultSectionSize(24);
        column->addWidget(grid, 1);

        auto* print = new QPushButton(QStringLiteral("Imprimer"), page);
        print->setObjectName(QStringLiteral("Imprimer_") + list.dataset);
        print->setAutoDefault(false);
        translator_.add(print, "text", QStringLiteral("Imprimer"));
        // A tab with no template has nothing to print; ImprimerClick tests the same condition
        // again.
        print->setEnabled(!tab.print.templateFile.isEmpty());
        // The button passes its tab, not its list: the lists of one tab share one report.
        connect(print, &QPushButton::clicked, this, [this, index] { ImprimerClick(index); });
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(print);
        buttons->addStretch(1);
        column->addLayout(buttons);
        row->addLayout(column, 1);

        Dataset& dataset = lists_.list(list.dataset);
        // The column whose total is known before the rows are read, or -1 when the list names no
        // amount field. For an amount in the third column it is 2.
        int keptColumn = -1;
        for (int c = 0; c < int(list.columns.size()); ++c)
            if (!list.amount.isEmpty() && list.columns[size_t(c)].field == list.amount)
                keptColumn = c;
        if (keptColumn >= 0) {
            // The footer depends on whether the list is still being read, so it is set again when
            // the rows are reset, when the reading ends and when it fails.
            connect(&dataset, &Dataset::rowsReset, this, [this] { showKeptFooters(); });
            connect(&dataset, &Dataset::loaded, this, [this] { showKeptFooters(); });
            connect(&dataset, &Dataset::loadFailed, this, [this](const QString& message) {
                showKeptFooters();
                Dialogs::current().error(this, message);
            });
        }
        shown_.push_back({grid, model, list.dataset, keptColumn, print});
    }
    return page;
}

QWidget* Tform_solde::buildAgingTab() {
    auto* page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(page);
    aging_ = new DebtAgingView(hub_.dataModule(), page);
    aging_->addTexts(translator_);
    aging_->grid()->setExportName(kAgingPrint.reportDataset);
    aging_->grid()->setEmptyText(kChoosePeriod);
    column->addWidget(aging_, 1);
    auto* print = new QPushButton(QStringLiteral("Imprimer"), page);
    print->setObjectName(QStringLiteral("Imprimer_") + kAgingPrint.reportDataset);
    print->setAutoDefault(false);
    translator_.add(print, "text", QStringLiteral("Imprimer"));
    // The index is read at the click, not captured here: agingTab_ gets its value only when addTab
    // returns, after this page is built.
    connect(print, &QPushButton::clicked, this, [this] { ImprimerClick(agingTab_); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return page;
}

QWidget* Tform_solde::buildRemindersTab() {
    reminders_ = new RemindersView(hub_.dataModule(), tabs_);
    reminders_->addTexts(translator_);
    reminders_->grid()->setEmptyText(kChoosePeriod);
    // The language is passed as a function, so it can be asked for when a letter is made instead
    // of being fixed when the window is built.
    reminders_->setTemplates(templateFolder_, [this] { return printLanguage(); });
    reminders_->setOnReminded([this](int tiers, const QDate& date) { hub_.clientReminded(tiers, date); });
    return reminders_;
}

void Tform_solde::setTemplateFolder(const QString& folder) {
    templateFolder_ = folder;
    // The reminders view received the earlier folder when it was built and must be given the new
    // one; the other reports read templateFolder_ when they are made.
    reminders_->setTemplates(templateFolder_, [this] { return printLanguage(); });
}

void Tform_solde::showReminders() {
    // Nothing is read while the last reading still holds or while "Au" is empty. The flag is
    // cleared only after a success, so a failed reading is tried again the next time the tab is
    // shown.
    if (!remindersStale_ || !end_->date())
        return;
    const QDate asOf = *end_->date();
    if (guarded(this, [&] { reminders_->showAt(asOf); }))
        remindersStale_ = false;
}

// Runs when the user changes tab and at the end of FiltrageClick, where the tab stays the same and
// currentChanged would not be emitted.
void Tform_solde::showTab(int index) {
    // The age of the debts and a period's entries are read when their tab is shown, so that the other
    // tabs neither wait for them nor hold them.
    if (index == agingTab_)
        showAging();
    else if (index == remindersTab_)
        showReminders();
    else if (index == entriesTab_)
        guarded(this, [this] { lists_.readEntryLists(); });
}

void Tform_solde::showAging() {
    if (!agingStale_ || !end_->date())
        return;
    const QDate asOf = *end_->date();
    if (guarded(this, [&] { aging_->showAt(asOf, hub_.everyTiers()); })) {
        // Kept with the rows it belongs to: the printed report takes this date, even if "Au" has
        // been changed since without a new "Filtrage".
        agingDate_ = asOf;
        agingStale_ = false;
    }
}

// Looks among the described lists, not the debts or the reminders; an unknown name gives nullptr,
// which the caller must test.
DataGrid* Tform_solde::grid(const QString& list) const {
    for (const Shown& s : shown_)
        if (s.list == list)
            return s.grid;
    return nullptr;
}

QPushButton* Tform_solde::printButton(const QString& list) const {
    for (const Shown& s : shown_)
        if (s.list == list)
            return s.print;
    return nullptr;
}

void Tform_solde::showEmptyTexts() {
    // translator_.text gives the French text until a localizer has been applied.
    const QString text = translator_.text(filtered_ ? kEmptyText : kChoosePeriod);
    for (const Shown& s : shown_)
        s.grid->setEmptyText(text);
    aging_->grid()->setEmptyText(text);
    reminders_->grid()->setEmptyText(text);
}

void Tform_solde::showKeptFooters() {
    // A list still being read shows the total of the whole list, known from the kept sums.
    for (const Shown& s : shown_) {
        if (s.keptColumn < 0)
            continue;
        const Dataset& list = lists_.list(s.list);
        // During the reading the column receives the kept sum; afterwards nullopt withdraws it, so
        // that it does not outlast the reading.
        s.grid->setFooterValue(s.keptColumn, list.isLoading() ? lists_.keptSum(s.list) : std::nullopt);
    }
}

void Tform_solde::showEvent(QShowEvent* event) {
    // The language may have changed since the window was built or last shown, so the texts, both
    // views and the grids take the current localizer again. The viewports are repainted because
    // amounts and dates are formatted through it.
    translator_.apply(hub_.currentLocalizer());
    aging_->setLocalizer(hub_.currentLocalizer());
    reminders_->setLocalizer(hub_.currentLocalizer());
    for (const Shown& s : shown_) {
        s.grid->setLocalizer(&hub_.currentLocalizer());
        s.grid->view()->viewport()->update();
    }
    QDialog::showEvent(event);
    start_->setFocus(Qt::OtherFocusReason);
}

void Tform_solde::FiltrageClick() {
    using statistics_lists::PeriodFault;
    // Past the switch both dates are dereferenced without a test: PeriodFault::None must mean that
    // each of them is present.
    const PeriodFault fault = statistics_lists::checkPeriod(start_->date(), end_->date());
    switch (fault) {
    case PeriodFault::NoStart:
        start_->setFocus(Qt::OtherFocusReason);
        Dialogs::current().information(this, statistics_lists::message(fault));
        return;
    case PeriodFault::NoEnd:
        end_->setFocus(Qt::OtherFocusReason);
        Dialogs::current().information(this, statistics_lists::message(fault));
        return;
    case PeriodFault::Reversed:
        Dialogs::current().information(this, statistics_lists::message(fault));
        start_->setFocus(Qt::OtherFocusReason);
        return;
    case PeriodFault::None:
        break;
    }
    guarded(this, [this] {
        lists_.filter(*start_->date(), *end_->date(), QDate::currentDate(), hub_.everyTiers());
    });
    showKeptFooters();
    // The first "Filtrage" changes what an empty list means: from then on it has no data for the
    // period, and no longer waits for one. Later filters need no new text.
    if (!filtered_) {
        filtered_ = true;
        showEmptyTexts();
    }
    // Both flags must be set before showTab, which skips a view that is not stale. With the debts
    // in view, they are read at once, while the reminders wait until their tab is opened.
    agingStale_ = true;
    remindersStale_ = true;
    showTab(tabs_->currentIndex());
}

// The two special tabs are tested first because their indices lie past the end of
// statistics_tabs::tabs(), which the rest of the method indexes with `tab`.
std::shared_ptr<report::Report> Tform_solde::makeReport(int tab) const {
    if (tab == remindersTab_)
        return reminders_->makeLetters();
    if (tab == agingTab_) {
        Dataset& header = hub_.dataModule().ENTETE_ENTREPRISE_SEL();
        header.open();
        // The debts are a state at one date, so it serves as both start and end of the period. It
        // is a null date if no reading has succeeded yet.
        const QDate asOf = agingDate_.value_or(QDate());
        return statistics_print::make(
            templateFolder_, kAgingPrint,
            statistics_print::values(kAgingPrint, aging_->list(), header, asOf, asOf, printLanguage()));
    }
    const statistics_tabs::Print& print = statistics_tabs::tabs()[size_t(tab)].print;
    // The report is made from the first list of the tab, so the order of the lists in the
    // description matters.
    const Dataset& list = lists_.list(statistics_tabs::tabs()[size_t(tab)].lists.front().dataset);
    Dataset& header = hub_.dataModule().ENTETE_ENTREPRISE_SEL();
    header.open();
    return statistics_print::make(
        templateFolder_, print,
        statistics_print::values(print, list, header, lists_.start(), lists_.end(), printLanguage()));
}

// The shop's setting is read at each call and combined with the interface's language, so a choice
// made in the meantime can count for the next print.
Language Tform_solde::printLanguage() const {
    return print_language::ofLists(print_language::read(hub_.dataModule()),
                                   hub_.currentLocalizer().language());
}

void Tform_solde::ImprimerClick(int tab) {
    if (tab == remindersTab_) {
        reminders_->LettreClick();
        return;
    }
    const statistics_tabs::Print& print =
        tab == agingTab_ ? kAgingPrint : statistics_tabs::tabs()[size_t(tab)].print;
    if (print.templateFile.isEmpty())
        return;
    // The report is made inside guarded too, so an error while reading the header or the template
    // is handled like one of the preview. QFileInfo::path gives the folder that holds the
    // templates' folder: "/srv/app/etat" gives "/srv/app". With a slash at its end,
    // templateFolder_ would give itself instead.
    guarded(this, [&] {
        report::ReportPreview::showModal(
            makeReport(tab), this, hub_.currentLocalizer(), print.title,
            report_templates::olderCopyNotice(QFileInfo(templateFolder_).path(), print.templateFile));
    });
}
