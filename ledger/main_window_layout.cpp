// How the main window is laid out: its bars, its three lists and the captions the translator sets.
#include "ledger/TMenu_principale.h"

#include "data/data_module.h"
#include "ledger/main_window_ui.h"
#include "platform/character_limit.h"
#include "platform/data_grid.h"
#include "platform/dataset_model.h"
#include "platform/grid_cell_delegate.h"
#include "platform/upper_case_validator.h"
#include "platform/window_placement.h"
#include "platform/window_translator.h"
#include "reports/balance_alert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Doubles as the key that buildTranslator registers. The translation goes to the tiers, credit and
// payment grids in one callback, so the three show the same words when they have no rows.
const QString kEmptyListText = QStringLiteral("Aucune donnée à afficher");

// The tiers names: bold dark red.
class TiersNameDelegate : public GridCellDelegate {
public:
    using GridCellDelegate::GridCellDelegate;
    // The base class fills the option first, then the font and colours are set over its result; in
    // the reverse order the base could overwrite them. HighlightedText is set as well because a
    // selected row is drawn with that role instead of Text: the name turns white there, still
    // bold.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        GridCellDelegate::initStyleOption(option, index);
        option->font.setBold(true);
        option->palette.setColor(QPalette::Text, QColor(0x8B, 0, 0));
        option->palette.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xFF));
    }
};

// Without a focus policy the button takes the focus neither by click nor by Tab, so the keyboard
// stays where it was, in the search box for instance. The parent owns the button. Its caption is
// left empty here and comes from buildTranslator when one is registered.
QPushButton* makeButton(QWidget* parent, const QString& objectName) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Shows a value the user cannot edit, and stays out of the Tab order. A width of 0 or less leaves
// the size to the layout; above 0 the box is fixed, so a longer or shorter value moves nothing
// beside it.
QLineEdit* makeReadOnlyBox(QWidget* parent, const QString& objectName, int width) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (width > 0)
        box->setFixedWidth(width);
    return box;
}

// The label starts empty: captions get their text through buildTranslator, the others when there
// is something to show. The object name lets style sheets and lookups find it.
QLabel* makeLabel(QWidget* parent, const QString& objectName) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

// Creates the controls from the top of the window to the bottom and stores their pointers in Ui,
// then fills the grids, the menus and the connections. ui_ must exist before the call, with its
// credits and payments datasets, since buildGrids dereferences both. The widgets belong to their
// Qt parents; the raw pointers in Ui own nothing, so nobody deletes through them.
void TMenu_principale::buildUi() {
    // The designed client area, larger on a larger screen so that the lists show more of their columns.
    resize(window_placement::grownToScreen(QSize(1003, 722), screen()));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("client"));
    setCentralWidget(central);
    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(0, 0, 0, 0);
    // No margin and no spacing: the coloured bars touch one another and the window's edges. Each
    // bar sets its own inner margins instead.
    page->setSpacing(0);
    Ui& u = *ui_;

    // Top bar: quit, the current user, the template button.
    auto* top = new QWidget(central);
    top->setObjectName(QStringLiteral("topBar"));
    // The #topBar selector keeps the background to the bar itself. A rule without a selector would
    // also reach its buttons and labels.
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
    // The stretch takes all the spare width, which keeps the quit button at one end and the user
    // and template button at the other.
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
    // setMenu makes a press open the menu but does not take ownership of it; the menu is freed
    // because the button is its parent. It is still empty at this point.
    u.operations->setMenu(u.operationsMenu);
    u.balanceCaption = makeLabel(balanceBar, QStringLiteral("balanceCaption"));
    u.balanceCaption->setStyleSheet(QStringLiteral("font-size: 18pt; font-weight: bold;"));
    u.balance = makeLabel(balanceBar, QStringLiteral("soldeActuel"));
    // A widget's own style sheet wins over the one inherited from its parent, so this yellow
    // replaces the white that balanceBar gives to its labels. The alert and reminder labels below
    // rely on the same rule.
    u.balance->setStyleSheet(QStringLiteral("color: yellow; font-size: 30pt; font-weight: bold;"));
    // Keeps the room of the figure when the label is cleared, as showNothingForTheSelection does,
    // so the caption beside it does not jump at each selection. It is a minimum only: a longer
    // amount still widens the label.
    u.balance->setMinimumWidth(260);
    u.balance->setAlignment(Qt::AlignCenter);
    balanceLayout->addWidget(u.statement);
    balanceLayout->addWidget(u.operations);
    balanceLayout->addStretch(1);
    u.balanceAlert = makeLabel(balanceBar, QStringLiteral("balanceAlert"));
    u.balanceAlert->setStyleSheet(QStringLiteral("color: #FF5050; font-size: 12pt; font-weight: bold;"));
    balanceLayout->addWidget(u.balanceAlert);
    u.reminded = makeLabel(balanceBar, QStringLiteral("relanceLe"));
    u.reminded->setStyleSheet(QStringLiteral("color: #FFB040; font-size: 12pt; font-weight: bold;"));
    balanceLayout->addWidget(u.reminded);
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
    // Where the tiers's particulars stand: why none is selected when another workstation deleted it.
    // A line of the window, not a message box: the user may be typing in the search box or in a window
    // over this one, and a box would take the keys typed meanwhile.
    u.selectionNotice = makeLabel(particulars, QStringLiteral("selectionNotice"));
    u.selectionNotice->setStyleSheet(QStringLiteral("color: #B00000; font-weight: bold;"));
    // With Ignored the layout disregards the width of the text, so a long name in the notice
    // cannot force the window wider. The text may then be cut, which is why showSelectionNotice
    // repeats it in the tooltip.
    u.selectionNotice->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    particularsLayout->addWidget(u.newTiers);
    particularsLayout->addSpacing(12);
    // The only item of the row with a stretch: it takes the spare width even when it has no text,
    // so the captions and boxes after it keep their place whether a notice is shown or not.
    particularsLayout->addWidget(u.selectionNotice, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{u.dueDateCaption, u.dueDate, u.phoneCaption, u.phone,
                                                      u.typeCaption, u.type})
        particularsLayout->addWidget(w);
    page->addWidget(particulars);

    // Main area: tiers, credits, payments.
    auto* area = new QHBoxLayout;
    // The three columns share the width by stretch factors 24, 38 and 38, which add up to 100 and
    // so read as percentages. In a window 1003 wide, 8 of margins and 12 of spacing leave 983:
    // about 236 for the tiers and 373 for each entry list, unless a column's minimum width asks
    // for more.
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
    limitCharacters(u.search, 60);
    // The colour applies only while the box has the focus, which tells the user where typed keys
    // will go. followTiersChangedElsewhere reads this same text again to rebuild the list under
    // the filter in force.
    u.search->setStyleSheet(QStringLiteral("QLineEdit:focus { background: yellow; }"));
    searchRow->addWidget(u.searchCaption);
    searchRow->addWidget(u.search, 1);
    u.tiersGrid = new DataGrid(central);
    u.tiersGrid->setObjectName(QStringLiteral("tiersGrid"));
    u.tiersGrid->view()->setObjectName(QStringLiteral("cxGridDBTableView2"));
    u.familyLine = makeLabel(central, QStringLiteral("familyLine"));
    u.familyLine->setStyleSheet(QStringLiteral("color: #8B0000; font-size: 16pt; font-weight: bold;"));
    u.familyLine->setAlignment(Qt::AlignCenter);
    // Keeps a line's height while there is no family to show, so that the grid above does not
    // change height with the selection.
    u.familyLine->setMinimumHeight(34);
    tiersColumn->addLayout(familyRow);
    tiersColumn->addLayout(searchRow);
    tiersColumn->addWidget(u.tiersGrid, 1);
    tiersColumn->addWidget(u.familyLine);
    area->addLayout(tiersColumn, 24);

    // Builds one entry column, for the credits or for the payments. The pointers are taken by
    // reference because the lambda assigns the Ui fields themselves; passed by value, they would
    // stay null. The prefix makes the object names: "credit" gives creditNewButton,
    // creditPrintButton and creditGrid. The check box does not follow that pattern, hence its
    // separate name.
    auto entryColumn = [&](const QString& prefix, QPushButton*& add, QPushButton*& print, QMenu*& printMenu,
                           QCheckBox*& detail, const QString& detailName, DataGrid*& grid) {
        auto* column = new QVBoxLayout;
        auto* header = new QHBoxLayout;
        add = makeButton(central, prefix + QStringLiteral("NewButton"));
        print = makeButton(central, prefix + QStringLiteral("PrintButton"));
        printMenu = new QMenu(print);
        print->setMenu(printMenu);
        // A right click opens the same menu as a left click. Qt emits customContextMenuRequested
        // only under this policy, so the connection below depends on it; the position it carries
        // is dropped, as showMenu places the menu by the button.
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
        area->addLayout(column, 38);
    };
    // Each call appends its column to the area, so the order of the two calls is the order on
    // screen: credits, then payments.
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
    // An archive's progress under "Archivage", as wide as the button, its room kept while it is
    // hidden: nothing beside it moves when it shows.
    u.archiveProgress = new QProgressBar(totals);
    u.archiveProgress->setObjectName(QStringLiteral("archiveProgress"));
    // Isolated, the figure reads "40 %" whatever the direction of the text around it.
    u.archiveProgress->setFormat(QStringLiteral("\u2066%p %\u2069"));
    u.archiveProgress->setLocale(QLocale::c()); // Latin digits, as every figure of the ledger
    // The style mirrors a right-to-left bar with its text ("40 %" drawn back to front): the bar fills
    // from the left in both languages.
    u.archiveProgress->setLayoutDirection(Qt::LeftToRight);
    u.archiveProgress->setTextVisible(true);
    u.archiveProgress->setAlignment(Qt::AlignCenter);
    // Limits the bar to one line of its own font plus 4 pixels, so the figure fits while the room
    // kept under the button stays small.
    u.archiveProgress->setMaximumHeight(u.archiveProgress->fontMetrics().height() + 4);
    // sizePolicy() returns a copy: the changes count only once setSizePolicy gives it back.
    // Ignored horizontally, the bar asks for no width, so the button alone decides how wide the
    // cell is.
    QSizePolicy keptRoom = u.archiveProgress->sizePolicy();
    keptRoom.setHorizontalPolicy(QSizePolicy::Ignored);
    keptRoom.setRetainSizeWhenHidden(true);
    u.archiveProgress->setSizePolicy(keptRoom);
    auto* archiveCell = new QVBoxLayout;
    archiveCell->setSpacing(2);
    archiveCell->addWidget(u.archive);
    archiveCell->addWidget(u.archiveProgress);
    totalsLayout->addLayout(archiveCell);
    totalsLayout->addSpacing(20);
    totalsLayout->addWidget(u.cash);
    // Adds a caption over a read-only box to the totals bar, writing both pointers back into Ui
    // through the references. The colour fills %1 of the style: "green" gives "color: green;
    // font-size: 13pt; font-weight: bold;". The order of the three calls below is the order on
    // screen.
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

    // These come last because they use the pointers stored above: buildGrids run any earlier would
    // dereference a null u.tiersGrid. The connections are made once the grids have their models.
    buildGrids();
    buildMenus();
    connectControls();
}

// Puts a DatasetModel between each dataset and its grid, then sets footers, sorting and column
// widths. These settings name columns by position, so adding or moving a column in a model means
// checking the indexes used here.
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
    // Column 1 is NOM_PRENOM in the model above. A view does not own its delegate, so the delegate
    // is given the view as parent to be freed with it.
    tiersView->setItemDelegateForColumn(1, new TiersNameDelegate(tiersView));
    tiersView->verticalHeader()->setDefaultSectionSize(28);
    tiersView->horizontalHeader()->setFixedHeight(30);
    // The headings of this list take no clicks, so a click on one cannot ask for another order of
    // the tiers.
    tiersView->horizontalHeader()->setSectionsClickable(false);
    tiers->setStretchColumn(1);
    // Right clicks arrive as the customContextMenuRequested signal instead of Qt's default
    // handling; without this policy a handler connected to that signal would never run.
    tiersView->setContextMenuPolicy(Qt::CustomContextMenu);

    auto amount = [this](const QVariant& v) {
        return v.isNull() ? QString() : currentLocalizer().amount(v.toDouble());
    };
    auto date = [this](const QVariant& v) { return currentLocalizer().date(v.toDate()); };
    // Both lists share this one set of columns, which must stay in the order of EntryColumn
    // (kNumber is 0, kPiece is 6): the loop below uses those values as column indexes. Only the
    // field of the amount differs, SOMME_CREDIT for the credits and SOMME_VSERMENT for the
    // payments; both appear under the heading "Montant".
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
        // The latest date comes first, and within one date the highest number: of entries 12 and
        // 15 on the same day, 15 stands above 12. The second key gives entries of equal date a
        // settled order.
        grid->sortBy({{kDate, Qt::DescendingOrder}, {kNumber, Qt::DescendingOrder}});
        QTableView* view = grid->view();
        view->verticalHeader()->setDefaultSectionSize(28);
        view->horizontalHeader()->setFixedHeight(28);
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        // The number, the date and the amount as wide as their values; the remark takes the rest.
        grid->setStretchColumn(kRemark);
        // These three columns stay in the model and are only hidden in the grid, so the indexes of
        // the others do not shift and buildTranslator still registers their headings.
        for (int c : {kObservation, kMode, kPiece})
            grid->setColumnShown(c, false);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
    }
}

// Ties each French text to what receives its translation: a Qt property of a control, or a
// callback where one text serves several places or has to be kept. The controls and models must
// already be built, as their pointers are used directly.
void TMenu_principale::buildTranslator() {
    Ui& u = *ui_;
    translator_ = std::make_unique<WindowTranslator>(this, "TMenu_principale");
    WindowTranslator& t = *translator_;
    t.add(this, "windowTitle", QStringLiteral("Orlantis Crédit - Versement"));
    // The property is named by a string, which the compiler cannot check: it must match a Qt
    // property of the control exactly, such as "text", "toolTip" or "placeholderText".
    t.add(u.quit, "text", QStringLiteral("Quitter"));
    t.add(u.userCaption, "text", QStringLiteral("User : "));
    t.add(u.statement, "text", QStringLiteral("Mouvement Client"));
    t.add(u.operations, "text", QStringLiteral("Operations"));
    t.add(u.balanceCaption, "text", QStringLiteral("Solde Actuel :"));
    // Shown by showBalanceAlert at each selection, in the language of the moment.
    t.add(balance_alert_text::kReminded, [](const QString&) {});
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
    // The sentence is kept, not set directly, because showSelectionNotice must put the deleted
    // tiers's name in it. Calling that at once lets a notice already on screen change language;
    // with no deleted name the line stays empty.
    t.add(main_window_text::kTiersDeletedElsewhere, [this](const QString& text) {
        selectionNoticeText_ = text;
        showSelectionNotice();
    });
    t.add(kEmptyListText, [this](const QString& text) {
        ui_->tiersGrid->setEmptyText(text);
        ui_->creditGrid->setEmptyText(text);
        ui_->paymentGrid->setEmptyText(text);
    });
    // Registers the caption of every column, hidden ones included. The caption read here serves as
    // the French key, so this must run while the models still hold the captions buildGrids gave
    // them. The inner callback captures the model and the index by value because it outlives the
    // loop; a reference to c would dangle.
    auto headings = [&](DatasetModel* model) {
        for (int c = 0; c < model->columnCount(); ++c) {
            const QString french = model->modelColumns()[c].caption;
            t.add(french, [model, c](const QString& text) { model->setCaption(c, text); });
        }
    };
    headings(u.tiersModel);
    headings(u.creditModel);
    headings(u.paymentModel);
    // Takes the actions listed in Ui at this moment: the menus that fill the list must be built
    // before, and an action added to it afterwards is not registered by this loop.
    for (const auto& [action, french] : u.actions)
        t.add(action, "text", french);
}
