#include "ledger/TMenu_principale.h"

#include "app/action_log.h"
#include "app/data_module.h"
#include "app/dataset.h"
#include "app/dataset_model.h"
#include "app/tiers_cache.h"
#include "app/window_translator.h"
#include "ledger/account_view.h"
#include "ledger/deletions.h"
#include "ledger/tiers_search.h"
#include "ledger/totals.h"
#include "ledger/window_openers.h"
#include "platform/data_grid.h"
#include "platform/dialogs.h"
#include "platform/keyboard_layout.h"
#include "platform/upper_case_validator.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

namespace {

const QString kEmptyListText = QStringLiteral("Aucune donnée à afficher");
const QDate kZeroDate(1899, 12, 30);

// The tiers names: bold dark red.
class TiersNameDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, QColor(0x8B, 0, 0));
        option->palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    }
};

// Columns of the credit and payment lists.
enum EntryColumn { kNumber, kDate, kAmount, kRemark, kObservation, kMode, kPiece };

QPushButton* makeButton(QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& objectName, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

QLabel* makeLabel(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

struct TMenu_principale::Ui {
    std::unique_ptr<Dataset> credits;
    std::unique_ptr<Dataset> payments;
    DatasetModel* tiersModel = nullptr;
    DatasetModel* creditModel = nullptr;
    DatasetModel* paymentModel = nullptr;

    QPushButton* quit = nullptr;
    QLabel* userCaption = nullptr;
    QLabel* user = nullptr; // Label6
    QPushButton* designer = nullptr;

    QPushButton* statement = nullptr;
    QPushButton* operations = nullptr;
    QMenu* operationsMenu = nullptr;
    QMenu* libraryMenu = nullptr;
    QLabel* balanceCaption = nullptr;
    QLabel* balance = nullptr;

    QPushButton* newTiers = nullptr;
    QLabel* dueDateCaption = nullptr;
    QLineEdit* dueDate = nullptr;
    QLabel* phoneCaption = nullptr;
    QLineEdit* phone = nullptr;
    QLabel* typeCaption = nullptr;
    QLineEdit* type = nullptr;

    QLabel* familyCaption = nullptr;
    QComboBox* family = nullptr; // cxLookupComboBox5
    QLabel* searchCaption = nullptr;
    QLineEdit* search = nullptr; // cxTextEdit1
    DataGrid* tiersGrid = nullptr;
    QLabel* familyLine = nullptr;
    QMenu* tiersMenu = nullptr;

    QPushButton* newCredit = nullptr;
    QPushButton* printCredit = nullptr;
    QMenu* printCreditMenu = nullptr;
    QCheckBox* creditDetail = nullptr; // cxCheckBox1
    DataGrid* creditGrid = nullptr;
    QMenu* creditMenu = nullptr;

    QPushButton* newPayment = nullptr;
    QPushButton* printPayment = nullptr;
    QMenu* printPaymentMenu = nullptr;
    QCheckBox* paymentDetail = nullptr; // cxCheckBox2
    DataGrid* paymentGrid = nullptr;
    QMenu* paymentMenu = nullptr;

    QPushButton* archive = nullptr;
    QPushButton* cash = nullptr; // cxButton9
    QLabel* suppliersCaption = nullptr;
    QLineEdit* suppliersTotal = nullptr;
    QLabel* clientsCaption = nullptr;
    QLineEdit* clientsTotal = nullptr;
    QLabel* differenceCaption = nullptr;
    QLineEdit* differenceTotal = nullptr;

    // Texts built at run time from a French caption (menus, headings), re-set by the translator.
    std::vector<std::pair<QAction*, QString>> actions;
};

TMenu_principale::TMenu_principale(DataModule1& dm, QWidget* parent)
    : QMainWindow(parent), dm_(dm), ui_(std::make_unique<Ui>()) {
    setObjectName(QStringLiteral("TMenu_principale"));
    ui_->credits = account_view::makeEntryList(dm, entry_kind::kCredit);
    ui_->payments = account_view::makeEntryList(dm, entry_kind::kPayment);
    buildUi();
    buildTranslator();
    translator_->apply(localizers_.AR);
    ui_->tiersGrid->setLocalizer(&localizers_.AR);
    ui_->creditGrid->setLocalizer(&localizers_.AR);
    ui_->paymentGrid->setLocalizer(&localizers_.AR);
    installWindowOpeners(*this);
    qApp->installEventFilter(this);

    Dataset& tiers = dm_.TIERS_SEL();
    // Every re-read of the list ends with this signal, an emptied list included.
    connect(&tiers, &Dataset::currentRowChanged, this, [this] {
        if (!holdSelection_)
            cxGridDBTableView2FocusedRecordChanged();
    });
    connect(&dm_.FAMILLE_TIERS(), &Dataset::rowsReset, this, [this] { fillFamilyBox(); });
    for (Dataset* list : {ui_->credits.get(), ui_->payments.get()}) {
        connect(list, &Dataset::loaded, this, [this] { onEntriesLoaded(); });
        connect(list, &Dataset::loadFailed, this,
                [this](const QString& message) { Dialogs::current().error(this, message); });
    }
}

TMenu_principale::~TMenu_principale() {
    qApp->removeEventFilter(this);
}

void TMenu_principale::buildUi() {
    resize(1003, 722);
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    Ui& u = *ui_;

    // Top bar: quit, the current user, the template button.
    auto* top = new QWidget(central);
    top->setObjectName(QStringLiteral("topBar"));
    top->setStyleSheet(QStringLiteral(
        "#topBar { background: #2F4F6F; } #topBar QLabel { color: white; font-weight: bold; }"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(6, 4, 6, 4);
    u.quit = makeButton(top, QStringLiteral("Quitter"));
    u.userCaption = makeLabel(top, QStringLiteral("userCaption"));
    u.user = makeLabel(top, QStringLiteral("Label6"));
    u.designer = makeButton(top, QStringLiteral("templateButton"));
    u.designer->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    topLayout->addWidget(u.quit);
    topLayout->addStretch(1);
    topLayout->addWidget(u.userCaption);
    topLayout->addWidget(u.user);
    topLayout->addSpacing(40);
    topLayout->addWidget(u.designer);
    page->addWidget(top);

    // Balance bar, black, with the current balance in large yellow digits.
    auto* balanceBar = new QWidget(central);
    balanceBar->setObjectName(QStringLiteral("balanceBar"));
    balanceBar->setAutoFillBackground(true);
    balanceBar->setStyleSheet(
        QStringLiteral("#balanceBar { background: black; } #balanceBar QLabel { color: white; }"));
    auto* balanceLayout = new QHBoxLayout(balanceBar);
    balanceLayout->setContentsMargins(6, 4, 10, 4);
    u.statement = makeButton(balanceBar, QStringLiteral("cxButton6"));
    u.operations = makeButton(balanceBar, QStringLiteral("Operations"));
    u.operationsMenu = new QMenu(u.operations);
    u.operations->setMenu(u.operationsMenu);
    u.balanceCaption = makeLabel(balanceBar, QStringLiteral("balanceCaption"));
    u.balanceCaption->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    u.balance = makeLabel(balanceBar, QStringLiteral("soldeActuel"));
    u.balance->setStyleSheet(QStringLiteral("color: yellow; font-size: 30pt; font-weight: bold;"));
    u.balance->setMinimumWidth(260);
    u.balance->setAlignment(Qt::AlignCenter);
    balanceLayout->addWidget(u.statement);
    balanceLayout->addWidget(u.operations);
    balanceLayout->addStretch(1);
    balanceLayout->addWidget(u.balanceCaption);
    balanceLayout->addWidget(u.balance);
    page->addWidget(balanceBar);

    // Particulars of the selected tiers.
    auto* particulars = new QWidget(central);
    particulars->setObjectName(QStringLiteral("particularsBar"));
    particulars->setStyleSheet(QStringLiteral("#particularsBar { background: #DCE6F0; }"));
    auto* particularsLayout = new QHBoxLayout(particulars);
    particularsLayout->setContentsMargins(6, 4, 6, 4);
    u.newTiers = makeButton(particulars, QStringLiteral("newTiersButton"));
    u.dueDateCaption = makeLabel(particulars, QStringLiteral("dueDateCaption"));
    u.dueDate = makeReadOnlyBox(particulars, QStringLiteral("dateLimite"), 100);
    u.phoneCaption = makeLabel(particulars, QStringLiteral("phoneCaption"));
    u.phone = makeReadOnlyBox(particulars, QStringLiteral("telephone"), 140);
    u.typeCaption = makeLabel(particulars, QStringLiteral("typeCaption"));
    u.type = makeReadOnlyBox(particulars, QStringLiteral("typeTiers"), 130);
    particularsLayout->addWidget(u.newTiers);
    particularsLayout->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{u.dueDateCaption, u.dueDate, u.phoneCaption, u.phone,
                                                      u.typeCaption, u.type})
        particularsLayout->addWidget(w);
    page->addWidget(particulars);

    // Main area: tiers, credits, payments.
    auto* area = new QHBoxLayout;
    area->setContentsMargins(4, 4, 4, 4);
    area->setSpacing(6);
    page->addLayout(area, 1);

    auto* tiersColumn = new QVBoxLayout;
    auto* familyRow = new QHBoxLayout;
    u.familyCaption = makeLabel(central, QStringLiteral("familyCaption"));
    u.family = new QComboBox(central);
    u.family->setObjectName(QStringLiteral("cxLookupComboBox5"));
    u.family->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    familyRow->addWidget(u.familyCaption);
    familyRow->addWidget(u.family, 1);
    auto* searchRow = new QHBoxLayout;
    u.searchCaption = makeLabel(central, QStringLiteral("searchCaption"));
    u.search = new QLineEdit(central);
    u.search->setObjectName(QStringLiteral("cxTextEdit1"));
    u.search->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    forceUpperCase(u.search);
    u.search->setMaxLength(60);
    u.search->setStyleSheet(QStringLiteral("QLineEdit:focus { background: yellow; }"));
    searchRow->addWidget(u.searchCaption);
    searchRow->addWidget(u.search, 1);
    u.tiersGrid = new DataGrid(central);
    u.tiersGrid->setObjectName(QStringLiteral("tiersGrid"));
    u.tiersGrid->view()->setObjectName(QStringLiteral("cxGridDBTableView2"));
    u.familyLine = makeLabel(central, QStringLiteral("familyLine"));
    u.familyLine->setStyleSheet(QStringLiteral("color: #8B0000; font-size: 16pt; font-weight: bold;"));
    u.familyLine->setAlignment(Qt::AlignCenter);
    u.familyLine->setMinimumHeight(34);
    tiersColumn->addLayout(familyRow);
    tiersColumn->addLayout(searchRow);
    tiersColumn->addWidget(u.tiersGrid, 1);
    tiersColumn->addWidget(u.familyLine);
    area->addLayout(tiersColumn, 30);

    auto entryColumn = [&](const QString& prefix, QPushButton*& add, QPushButton*& print, QMenu*& printMenu,
                           QCheckBox*& detail, const QString& detailName, DataGrid*& grid) {
        auto* column = new QVBoxLayout;
        auto* header = new QHBoxLayout;
        add = makeButton(central, prefix + QStringLiteral("NewButton"));
        print = makeButton(central, prefix + QStringLiteral("PrintButton"));
        printMenu = new QMenu(print);
        print->setMenu(printMenu);
        print->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(print, &QWidget::customContextMenuRequested, print, &QPushButton::showMenu);
        detail = new QCheckBox(central);
        detail->setObjectName(detailName);
        header->addWidget(add);
        header->addWidget(print);
        header->addStretch(1);
        header->addWidget(detail);
        grid = new DataGrid(central);
        grid->setObjectName(prefix + QStringLiteral("Grid"));
        column->addLayout(header);
        column->addWidget(grid, 1);
        area->addLayout(column, 35);
    };
    entryColumn(QStringLiteral("credit"), u.newCredit, u.printCredit, u.printCreditMenu, u.creditDetail,
                QStringLiteral("cxCheckBox1"), u.creditGrid);
    entryColumn(QStringLiteral("payment"), u.newPayment, u.printPayment, u.printPaymentMenu, u.paymentDetail,
                QStringLiteral("cxCheckBox2"), u.paymentGrid);

    // Totals bar.
    auto* totals = new QWidget(central);
    totals->setObjectName(QStringLiteral("totalsBar"));
    totals->setStyleSheet(QStringLiteral("#totalsBar { background: #DCE6F0; }"));
    auto* totalsLayout = new QHBoxLayout(totals);
    totalsLayout->setContentsMargins(6, 4, 6, 4);
    u.archive = makeButton(totals, QStringLiteral("Archivage"));
    u.cash = makeButton(totals, QStringLiteral("cxButton9"));
    u.cash->setMinimumHeight(40);
    totalsLayout->addWidget(u.archive);
    totalsLayout->addSpacing(20);
    totalsLayout->addWidget(u.cash);
    auto totalBox = [&](QLabel*& caption, const QString& captionName, QLineEdit*& box, const QString& boxName,
                        const QString& colour) {
        auto* cell = new QVBoxLayout;
        caption = makeLabel(totals, captionName);
        caption->setAlignment(Qt::AlignCenter);
        box = makeReadOnlyBox(totals, boxName, 160);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("color: %1; font-size: 13pt; font-weight: bold;").arg(colour));
        cell->addWidget(caption);
        cell->addWidget(box);
        totalsLayout->addLayout(cell);
    };
    totalBox(u.suppliersCaption, QStringLiteral("suppliersCaption"), u.suppliersTotal,
             QStringLiteral("soldeFournisseurs"), QStringLiteral("green"));
    totalBox(u.clientsCaption, QStringLiteral("clientsCaption"), u.clientsTotal,
             QStringLiteral("soldeClients"), QStringLiteral("red"));
    totalBox(u.differenceCaption, QStringLiteral("differenceCaption"), u.differenceTotal,
             QStringLiteral("difference"), QStringLiteral("blue"));
    totalsLayout->addStretch(1);
    page->addWidget(totals);

    buildGrids();
    buildMenus();
    connectControls();
}

void TMenu_principale::buildGrids() {
    Ui& u = *ui_;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;

    u.tiersModel = new DatasetModel(dm_.TIERS_SEL(),
                                    {{QStringLiteral("NUM_CLIENT_AUTO"), QStringLiteral("N°"), {}, centre},
                                     {QStringLiteral("NOM_PRENOM"), QStringLiteral("Client"), {}}},
                                    this);
    DataGrid* tiers = u.tiersGrid;
    tiers->setModel(u.tiersModel);
    tiers->setFooter(0, DataGrid::Summary::Count);
    QTableView* tiersView = tiers->view();
    tiersView->setItemDelegateForColumn(1, new TiersNameDelegate(tiersView));
    tiersView->verticalHeader()->setDefaultSectionSize(28);
    tiersView->horizontalHeader()->setFixedHeight(30);
    tiersView->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    tiersView->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tiersView->horizontalHeader()->setSectionsClickable(false);
    tiersView->setColumnWidth(0, 40);
    tiersView->setContextMenuPolicy(Qt::CustomContextMenu);

    auto amount = [this](const QVariant& v) {
        return v.isNull() ? QString() : currentLocalizer().amount(v.toDouble());
    };
    auto date = [this](const QVariant& v) { return currentLocalizer().date(v.toDate()); };
    auto entryModel = [&](Dataset& list, const QString& amountField) {
        return new DatasetModel(list,
                                {{QStringLiteral("NUM_CREDIT_AUTO"), QStringLiteral("N°"), {}, centre},
                                 {QStringLiteral("DATE_CREDIT"), QStringLiteral("Date"), date, centre},
                                 {amountField, QStringLiteral("Montant"), amount, right},
                                 {QStringLiteral("REMARQUE"), QStringLiteral("Remarque"), {}},
                                 {QStringLiteral("OBSERVATION_CREDIT"), QStringLiteral("Observation"), {}},
                                 {QStringLiteral("TYPE_PIECE"), QStringLiteral("Mode. Paiement"), {}},
                                 {QStringLiteral("NUM_PIECE"), QStringLiteral("Num Piece"), {}}},
                                this);
    };
    u.creditModel = entryModel(*u.credits, QStringLiteral("SOMME_CREDIT"));
    u.paymentModel = entryModel(*u.payments, QStringLiteral("SOMME_VSERMENT"));
    for (auto [grid, model] :
         {std::pair{u.creditGrid, u.creditModel}, std::pair{u.paymentGrid, u.paymentModel}}) {
        grid->setModel(model);
        grid->setFooter(kDate, DataGrid::Summary::Count);
        grid->setFooter(kAmount, DataGrid::Summary::Sum);
        grid->sortBy({{kDate, Qt::DescendingOrder}, {kNumber, Qt::DescendingOrder}});
        QTableView* view = grid->view();
        view->verticalHeader()->setDefaultSectionSize(28);
        view->horizontalHeader()->setFixedHeight(28);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        for (int c : {kNumber, kDate, kAmount})
            view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
        const int widths[] = {40, 80, 90, 150, 200, 110, 100};
        for (int c = kNumber; c <= kPiece; ++c)
            view->setColumnWidth(c, widths[c]);
        for (int c : {kObservation, kMode, kPiece})
            view->setColumnHidden(c, true);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
}

void TMenu_principale::buildMenus() {
    Ui& u = *ui_;
    auto item = [&](QMenu* menu, const QString& french, std::function<void()> run) {
        QAction* action = menu->addAction(french);
        u.actions.emplace_back(action, french);
        connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return action;
    };

    u.tiersMenu = new QMenu(this);
    u.tiersMenu->setObjectName(QStringLiteral("tiersMenu"));
    item(u.tiersMenu, QStringLiteral("Nouveau Client"), [this] { open(window_name::kNewTiers, false); });
    u.tiersMenu->addSeparator();
    item(u.tiersMenu, QStringLiteral("Modifer un Client"),
         [this] { open(window_name::kModifyTiers, false); });
    u.tiersMenu->addSeparator();
    item(u.tiersMenu, QStringLiteral("Supprimer Un Client"), [this] { SupprimerUnClient1Click(); });

    u.creditMenu = new QMenu(this);
    u.creditMenu->setObjectName(QStringLiteral("creditMenu"));
    item(u.creditMenu, QStringLiteral("Supprimer un Crédit"), [this] { NUClick(); });
    u.paymentMenu = new QMenu(this);
    u.paymentMenu->setObjectName(QStringLiteral("paymentMenu"));
    item(u.paymentMenu, QStringLiteral("Supprimer un Versement"), [this] { MenuItem3Click(); });

    QMenu* ops = u.operationsMenu;
    ops->setObjectName(QStringLiteral("operationsMenu"));
    item(ops, QStringLiteral("Gestion des Utilisateurs"), [this] { open(window_name::kUsers, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Actions"), [this] { open(window_name::kHistory, false); });
    ops->addSeparator();
    u.libraryMenu = ops->addMenu(QStringLiteral("Bibliothèque"));
    u.libraryMenu->setObjectName(QStringLiteral("libraryMenu"));
    u.actions.emplace_back(u.libraryMenu->menuAction(), QStringLiteral("Bibliothèque"));
    item(u.libraryMenu, QStringLiteral("Observations de Versement"),
         [this] { open(window_name::kPaymentLibrary, false); });
    u.libraryMenu->addSeparator();
    item(u.libraryMenu, QStringLiteral("Observations de Crédit"),
         [this] { open(window_name::kCreditLibrary, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Statistiques"), [this] { open(window_name::kStatistics, false); });
    ops->addSeparator();
    item(ops, QStringLiteral("Entreprise"), [this] { open(window_name::kCompanyHeader, false); });

    const QString printing = QStringLiteral("L'impression");
    for (const char* caption :
         {"Ticket de Caisse ( 6 cm )", "Ticket de Caisse ( 8 cm )", "Bon de Crédit A6", "Bon de Crédit A5"})
        item(u.printCreditMenu, QString::fromUtf8(caption), [this, printing] { notAvailableYet(printing); });
    for (const char* caption : {"Ticket de Caisse ( 6 cm )", "Ticket de Caisse ( 8 cm )",
                                "Bon de Versement A6", "Bon de Versement A5"})
        item(u.printPaymentMenu, QString::fromUtf8(caption), [this, printing] { notAvailableYet(printing); });
}

void TMenu_principale::connectControls() {
    Ui& u = *ui_;
    connect(u.quit, &QPushButton::clicked, this, &QWidget::close);
    connect(u.newTiers, &QPushButton::clicked, this, [this] { open(window_name::kNewTiers, false); });
    connect(u.newCredit, &QPushButton::clicked, this, [this] { open(window_name::kNewCredit, true); });
    connect(u.newPayment, &QPushButton::clicked, this, [this] { open(window_name::kNewPayment, true); });
    connect(u.statement, &QPushButton::clicked, this,
            [this] { notAvailableYet(QStringLiteral("L'impression")); });
    connect(u.archive, &QPushButton::clicked, this,
            [this] { notAvailableYet(QStringLiteral("L'archivage")); });
    connect(u.creditDetail, &QCheckBox::clicked, this, &TMenu_principale::cxCheckBox1Click);
    connect(u.paymentDetail, &QCheckBox::clicked, this, &TMenu_principale::cxCheckBox2Click);
    connect(u.search, &QLineEdit::textChanged, this, &TMenu_principale::cxTextEdit1PropertiesChange);
    connect(u.search, &QLineEdit::returnPressed, this, [this] { focusTiersList(); });
    connect(u.family, &QComboBox::currentIndexChanged, this,
            &TMenu_principale::cxLookupComboBox5PropertiesChange);
    connect(u.tiersGrid, &DataGrid::rowActivated, this, &TMenu_principale::cxGridDBTableView2CellClick);
    connect(u.creditGrid, &DataGrid::rowDoubleClicked, this,
            [this] { open(window_name::kModifyCredit, true); });
    connect(u.paymentGrid, &DataGrid::rowDoubleClicked, this,
            [this] { open(window_name::kModifyPayment, true); });
    auto popup = [](DataGrid* grid, QMenu* menu) {
        connect(grid->view(), &QWidget::customContextMenuRequested, menu,
                [grid, menu](const QPoint& at) { menu->popup(grid->view()->viewport()->mapToGlobal(at)); });
    };
    popup(u.tiersGrid, u.tiersMenu);
    popup(u.creditGrid, u.creditMenu);
    popup(u.paymentGrid, u.paymentMenu);
}

void TMenu_principale::buildTranslator() {
    Ui& u = *ui_;
    translator_ = std::make_unique<WindowTranslator>(this, "TMenu_principale");
    WindowTranslator& t = *translator_;
    t.add(this, "windowTitle", QStringLiteral("Orlantis Crédit - Versement"));
    t.add(u.quit, "text", QStringLiteral("Quitter"));
    t.add(u.userCaption, "text", QStringLiteral("User : "));
    t.add(u.statement, "text", QStringLiteral("Mouvement Client"));
    t.add(u.operations, "text", QStringLiteral("Operations"));
    t.add(u.balanceCaption, "text", QStringLiteral("Solde Actuel :"));
    t.add(u.newTiers, "text", QStringLiteral("Ajouter Nouveau Client F1"));
    t.add(u.newTiers, "toolTip", QStringLiteral("Ajouter un Client"));
    t.add(u.dueDateCaption, "text", QStringLiteral("Date limite :"));
    t.add(u.phoneCaption, "text", QStringLiteral("Tél Tiers :"));
    t.add(u.typeCaption, "text", QStringLiteral("Type Tiers :"));
    t.add(u.familyCaption, "text", QStringLiteral("Groupe :"));
    t.add(u.searchCaption, "text", QStringLiteral("Client :"));
    t.add(u.search, "placeholderText", QStringLiteral("(  Client/ Fournisseur  )"));
    t.add(u.newCredit, "text", QStringLiteral("Crédits F4"));
    t.add(u.newCredit, "toolTip", QStringLiteral("Nouveau Crédit"));
    t.add(u.newPayment, "text", QStringLiteral("Versements F5"));
    t.add(u.newPayment, "toolTip", QStringLiteral("Nouveau versement"));
    t.add(u.printCredit, "text", QStringLiteral("Imprimer"));
    t.add(u.printPayment, "text", QStringLiteral("Imprimer"));
    t.add(u.creditDetail, "text", QStringLiteral("Détail +"));
    t.add(u.paymentDetail, "text", QStringLiteral("Détail +"));
    t.add(u.archive, "text", QStringLiteral("Archivage"));
    t.add(u.cash, "text", QStringLiteral("Caisse"));
    t.add(u.suppliersCaption, "text", QStringLiteral("Solde Fournisseurs : \n"));
    t.add(u.clientsCaption, "text", QStringLiteral("Solde Clients : \n"));
    t.add(u.differenceCaption, "text", QStringLiteral("La différence"));
    t.add(kEmptyListText, [this](const QString& text) {
        ui_->tiersGrid->setEmptyText(text);
        ui_->creditGrid->setEmptyText(text);
        ui_->paymentGrid->setEmptyText(text);
    });
    auto headings = [&](DatasetModel* model) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString french = model->modelColumns()[c].caption;
            t.add(french, [model, c](const QString& text) { model->setCaption(c, text); });
        }
    };
    headings(u.tiersModel);
    headings(u.creditModel);
    headings(u.paymentModel);
    for (const auto& [action, french] : u.actions)
        t.add(action, "text", french);
}

void TMenu_principale::setCurrentUser(const QString& user) {
    currentUser_ = user;
    ui_->user->setText(user);
}

void TMenu_principale::setInterfaceLanguage(Language language) {
    language_ = language;
    const Localizer& localizer = localizers_.of(language);
    translator_->apply(localizer);
    for (DataGrid* grid : {ui_->tiersGrid, ui_->creditGrid, ui_->paymentGrid}) {
        grid->setLocalizer(&localizer);
        grid->view()->viewport()->update();
    }
    showParticulars();
    recomputeBalance();
}

void TMenu_principale::setWritingMarker(const QString& marker) {
    writingMarker_ = marker;
}
QString TMenu_principale::writingMarker() const {
    return writingMarker_;
}
LocalizerPair& TMenu_principale::localizers() {
    return localizers_;
}

void TMenu_principale::openDatasets() {
    holdSelection_ = true;
    const bool done = guarded(this, [this] { dm_.openMainDatasets(); });
    holdSelection_ = false;
    if (done && !tiersCache_) {
        // The search runs at every keystroke: the names are held in memory and read again whenever
        // a tiers or a family changes, here or on another workstation.
        // The list was just read without condition: the cache starts from its rows.
        auto cache = std::make_unique<TiersCache>(dm_.connection());
        const Dataset& tiers = dm_.TIERS_SEL();
        const bool wholeList = tiers.sql() == DataModule1::tiersSelectSql() && tiers.params().isEmpty();
        if (guarded(this, [&] { wholeList ? cache->start(tiers.rows()) : cache->start(); }))
            tiersCache_ = std::move(cache);
    }
    fillFamilyBox();
    if (done)
        cxGridDBTableView2FocusedRecordChanged();
}

void TMenu_principale::setOpener(const QString& windowName, WindowOpener opener) {
    if (opener)
        openers_[windowName] = std::move(opener);
    else
        openers_.remove(windowName);
}

bool TMenu_principale::hasOpener(const QString& windowName) const {
    return openers_.contains(windowName);
}

const Localizer& TMenu_principale::currentLocalizer() const {
    return localizers_.of(language_);
}

std::optional<SelectedTiers> TMenu_principale::selectedTiers() const {
    if (selected_.number == 0)
        return std::nullopt;
    return selected_;
}

Dataset& TMenu_principale::creditList() {
    return *ui_->credits;
}
Dataset& TMenu_principale::paymentList() {
    return *ui_->payments;
}

void TMenu_principale::focusTiersList() {
    ui_->tiersGrid->view()->setFocus(Qt::OtherFocusReason);
}
void TMenu_principale::focusSearchBox() {
    ui_->search->setFocus(Qt::OtherFocusReason);
}

bool TMenu_principale::makeTiersCurrent(int numClientAuto) {
    return dm_.TIERS_SEL().locate(QStringLiteral("NUM_CLIENT_AUTO"), numClientAuto);
}

void TMenu_principale::rereadEntries(const QString& kind, std::optional<int> currentKey) {
    Dataset& list = kind == entry_kind::kCredit ? *ui_->credits : *ui_->payments;
    account_view::readEntries(list, selected_.number, account_view::Current::Last, currentKey);
    recomputeBalance();
    // Each change of an entry adds kept rows for its tiers; folded here, they stay few.
    account_view::foldKeptTotalsIfMany(dm_.connection(), selected_.number);
}

void TMenu_principale::rereadTiers(std::optional<int> currentNumber) {
    Dataset& tiers = dm_.TIERS_SEL();
    holdSelection_ = true;
    try {
        tiers.refresh();
        if (!currentNumber || !tiers.locate(QStringLiteral("NUM_CLIENT_AUTO"), *currentNumber))
            tiers.last();
    } catch (...) {
        holdSelection_ = false;
        throw;
    }
    holdSelection_ = false;
    cxGridDBTableView2FocusedRecordChanged();
}

QStringList TMenu_principale::untranslatedTexts() const {
    return translator_->untranslated(localizers_.AR);
}

QString TMenu_principale::balanceText() const {
    return currentLocalizer().amount(balance_);
}

void TMenu_principale::cxGridDBTableView2FocusedRecordChanged() {
    guarded(this, [this] {
        const Dataset& tiers = dm_.TIERS_SEL();
        selected_ = {};
        if (tiers.currentRow() >= 0) {
            selected_.number = tiers.field(QStringLiteral("NUM_CLIENT_AUTO")).toInt();
            selected_.name = tiers.field(QStringLiteral("NOM_PRENOM")).toString();
            selected_.type = tiers.field(QStringLiteral("TYPE_TIERS")).toString();
        }
        showParticulars();
        keptTotals_.reset();
        account_view::showEntries(*ui_->credits, selected_.number);
        account_view::showEntries(*ui_->payments, selected_.number);
        if (ui_->credits->isLoading() || ui_->payments->isLoading())
            keptTotals_ = account_view::readKeptTotals(dm_.connection(), selected_.number);
        showListTotals();
        recomputeBalance();
        ui_->familyLine->setText(tiers.field(QStringLiteral("NOM_FAMILLE_TIERS")).toString());
    });
}

void TMenu_principale::cxGridDBTableView2CellClick(int row) {
    const Dataset& tiers = dm_.TIERS_SEL();
    if (row < 0 || row >= tiers.rowCount())
        return;
    selected_.number = tiers.value(row, QStringLiteral("NUM_CLIENT_AUTO")).toInt();
    selected_.name = tiers.value(row, QStringLiteral("NOM_PRENOM")).toString();
    selected_.type = tiers.value(row, QStringLiteral("TYPE_TIERS")).toString();
    recomputeBalance();
}

void TMenu_principale::showParticulars() {
    const Dataset& tiers = dm_.TIERS_SEL();
    const QDate due = tiers.field(QStringLiteral("DATE_LIMITE_REGLEMENT")).toDate();
    ui_->dueDate->setText(due.isValid() && due != kZeroDate ? currentLocalizer().date(due) : QString());
    ui_->phone->setText(tiers.field(QStringLiteral("TELEPHONE")).toString());
    ui_->type->setText(tiers.field(QStringLiteral("TYPE_TIERS")).toString());
}

void TMenu_principale::recomputeBalance() {
    balance_ = account_view::balance(*ui_->credits, *ui_->payments, keptTotals_);
    ui_->balance->setText(currentLocalizer().amount(balance_));
}

void TMenu_principale::showListTotals() {
    // A list still being read shows the kept count and sum; a wholly read one, its rows' own.
    const auto show = [this](DataGrid* grid, const Dataset& list, double count, double sum) {
        const bool kept = list.isLoading() && keptTotals_;
        grid->setFooterValue(kDate, kept ? std::optional(count) : std::nullopt);
        grid->setFooterValue(kAmount, kept ? std::optional(sum) : std::nullopt);
    };
    const account_view::KeptTotals totals = keptTotals_.value_or(account_view::KeptTotals{});
    show(ui_->creditGrid, *ui_->credits, double(totals.credits), totals.creditSum);
    show(ui_->paymentGrid, *ui_->payments, double(totals.payments), totals.paymentSum);
}

void TMenu_principale::onEntriesLoaded() {
    showListTotals();
    recomputeBalance();
    if (ui_->credits->isLoading() || ui_->payments->isLoading() || !keptTotals_)
        return;
    const int keptRows = keptTotals_->keptRows;
    keptTotals_.reset();
    account_view::foldKeptTotalsIfMany(dm_.connection(), selected_.number, keptRows);
}

void TMenu_principale::applyTiersFilter(const tiers_search::Statement& statement) {
    guarded(this, [&] { tiers_search::apply(dm_.TIERS_SEL(), statement, tiersCache_.get()); });
}

void TMenu_principale::cxTextEdit1PropertiesChange(const QString& text) {
    {
        const QSignalBlocker block(ui_->family);
        ui_->family->setCurrentIndex(0);
    }
    applyTiersFilter(tiers_search::byName(text));
}

void TMenu_principale::cxLookupComboBox5PropertiesChange(int index) {
    {
        const QSignalBlocker block(ui_->search);
        ui_->search->clear();
    }
    const QVariant key = ui_->family->itemData(index);
    if (key.isNull()) {
        applyTiersFilter(tiers_search::allTiers());
        return;
    }
    dm_.FAMILLE_TIERS().locate(QStringLiteral("CLE_FAMILLE_TIERS"), key);
    applyTiersFilter(tiers_search::byFamily(key.toInt()));
}

void TMenu_principale::cxLookupComboBox5KeyUp() {
    // Whatever the key, the list follows the box (read from the tiers in memory); an emptied box
    // lists all tiers.
    cxLookupComboBox5PropertiesChange(ui_->family->currentIndex());
}

void TMenu_principale::fillFamilyBox() {
    QComboBox* box = ui_->family;
    const QVariant chosen = box->currentData();
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(QString(), QVariant());
    const Dataset& families = dm_.FAMILLE_TIERS();
    for (int row = 0; row < families.rowCount(); ++row)
        box->addItem(families.value(row, QStringLiteral("NOM_FAMILLE_TIERS")).toString(),
                     families.value(row, QStringLiteral("CLE_FAMILLE_TIERS")));
    const int again = chosen.isNull() ? 0 : box->findData(chosen);
    box->setCurrentIndex(again < 0 ? 0 : again);
}

void TMenu_principale::cxButton9MouseEnter() {
    guarded(this, [this] {
        const CashTotals totals = readCashTotals(dm_);
        const Localizer& l = currentLocalizer();
        ui_->suppliersTotal->setText(l.amount(totals.suppliers));
        ui_->clientsTotal->setText(l.amount(totals.clients));
        ui_->differenceTotal->setText(l.amount(totals.difference()));
    });
}

void TMenu_principale::cxButton9MouseLeave() {
    const QString zero = currentLocalizer().amount(0.0);
    ui_->suppliersTotal->setText(zero);
    ui_->clientsTotal->setText(zero);
    ui_->differenceTotal->setText(zero);
}

void TMenu_principale::cxCheckBox1Click() {
    for (int c : {kObservation, kMode, kPiece})
        ui_->creditGrid->view()->setColumnHidden(c, !ui_->creditDetail->isChecked());
}

void TMenu_principale::cxCheckBox2Click() {
    for (int c : {kObservation, kMode, kPiece})
        ui_->paymentGrid->view()->setColumnHidden(c, !ui_->paymentDetail->isChecked());
}

void TMenu_principale::NUClick() {
    guarded(this, [this] { deletions::deleteSelectedEntry(*this, entry_kind::kCredit); });
}

void TMenu_principale::MenuItem3Click() {
    guarded(this, [this] { deletions::deleteSelectedEntry(*this, entry_kind::kPayment); });
}

void TMenu_principale::SupprimerUnClient1Click() {
    guarded(this, [this] { deletions::deleteSelectedTiers(*this); });
}

void TMenu_principale::open(const QString& windowName, bool needsTiers) {
    if (needsTiers && dm_.TIERS_SEL().isEmpty()) {
        Dialogs::current().information(this, kChooseTiers);
        return;
    }
    const auto it = openers_.constFind(windowName);
    if (it == openers_.constEnd()) {
        notAvailableYet(windowName);
        return;
    }
    guarded(this, [&] { (*it)(*this); });
}

void TMenu_principale::notAvailableYet(const QString& what) {
    Dialogs::current().information(
        this, QStringLiteral("%1 : pas encore disponible dans cette version.").arg(what));
}

bool TMenu_principale::eventFilter(QObject* watched, QEvent* event) {
    Ui& u = *ui_;
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The window sees F1, F4 and F5 before the focused control, which then receives them too.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != this)
            break;
        // The application's filter sees the press once for each widget it travels up through, and a
        // window that F1, F4 or F5 opened may move the focus before the press travels on: only its
        // first receiver counts, so one press opens one window. The press is forgotten once it has
        // been delivered, so a later press made at the same address counts again.
        QWidget* focus = QApplication::focusWidget();
        if (widget != (focus ? focus : this) || event == keySeen_)
            break;
        keySeen_ = event;
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_F1:
            open(window_name::kNewTiers, false);
            break;
        case Qt::Key_F4:
            open(window_name::kNewCredit, true);
            break;
        case Qt::Key_F5:
            open(window_name::kNewPayment, true);
            break;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            if (watched == u.family)
                u.family->setCurrentIndex(0); // the family box is emptied with the keyboard
            break;
        default:
            break;
        }
        // Scheduled once any window opened here has closed: it runs after the press has travelled on.
        QTimer::singleShot(0, this, [this, event] {
            if (keySeen_ == event)
                keySeen_ = nullptr;
        });
        break;
    }
    case QEvent::KeyRelease: {
        // A release in this window also ends the press (presses sent one after the other, with no
        // return to the event loop between them, may share one address).
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            keySeen_ = nullptr;
        if (watched == u.family && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
            cxLookupComboBox5KeyUp();
        break;
    }
    case QEvent::FocusIn:
        if (watched == u.search)
            keyboard_layout::activateForMarker(writingMarker_);
        break;
    case QEvent::Enter:
        if (watched == u.cash)
            cxButton9MouseEnter();
        break;
    case QEvent::Leave:
        if (watched == u.cash)
            cxButton9MouseLeave();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMenu_principale::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    QCoreApplication::quit();
}

void TMenu_principale::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !activatedOnce_) {
        activatedOnce_ = true;
        emit activated();
    }
}

void TMenu_principale::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    openDatasets();
    focusSearchBox();
}

void TMenu_principale::tiersChanged() {
    if (tiersCache_)
        tiersCache_->expectChange();
}

const fb::Rows* TMenu_principale::everyTiers() const {
    return tiersCache_ && tiersCache_->isLoaded() ? &tiersCache_->all() : nullptr;
}
