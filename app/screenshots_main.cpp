// Pictures of the windows in French and in Arabic, over a small demo database.
//   ledger_screenshots OUTPUT_FOLDER [WINDOW...]   saves <Window>_fr.png and <Window>_ar.png
// Runs offscreen (QT_QPA_PLATFORM=offscreen) in a temporary working folder that is removed afterwards.
//
// To add a window: one line in screenshotList() below. Its factory builds the window, not shown and
// not executed (no exec()): the command shows it, lets it lay out and grabs it. Build it through
// ctx.make<W>(...) so it is deleted after the picture; ctx.mainWindow() gives the main window, logged
// in as ADMIN in the picture's language, with its datasets open and the first tiers selected.
// Menus and message boxes opened over the window (shown, not executed) are drawn into its picture.
#include "app/login_window.h"
#include "app/new_installation.h"
#include "app/opening_failure.h"
#include "app/splash_window.h"
#include "data/action_log.h"
#include "data/password_hash.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/options.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "db/upgrade_steps.h"
#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "ledger/deletions.h"
#include "ledger/window_openers.h"
#include "platform/amount_box.h"
#include "platform/data_grid.h"
#include "platform/date_box.h"
#include "platform/dialog_boxes.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_error.h"
#include "platform/language.h"
#include "platform/ledger_style.h"
#include "platform/localizer.h"
#include "platform/report/report.h"
#include "platform/report/report_preview.h"
#include "reports/TFentete.h"
#include "reports/Tform_solde.h"
#include "reports/print_language.h"
#include "reports/printing.h"
#include "reports/reminders.h"
#include "reports/reminders_view.h"
#include "reports/template_editor.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/TFimport_tiers.h"
#include "ledger/opening_balance.h"
#include "tiers/TFtier_globale.h"
#include "tiers/tiers_operations.h"
#include "users/TChanger_mot_de_passe.h"
#include "users/TF_sasis_utilisateur.h"
#include "users/TGUtils.h"
#include "users/THisto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A tiers of the demo database shown in a picture of its own.
const QString kSupplierWithDueDate = QStringLiteral("ETS HAMIDI MATÉRIAUX");

// What a window of a picture may need.
class ShotContext {
public:
    // The module is held by reference and must outlive the context. Inside the initialisers dm,
    // language and workingFolder are the parameters, not the members of the same names.
    ShotContext(DataModule1& dm, Language language, QString workingFolder)
        : dm(dm), language(language), workingFolder(std::move(workingFolder)) {}
    // Left to themselves the members would go in reverse order of declaration, main_ before
    // owned_, and dialogs would outlive the main window they were built on. A vector does not
    // promise an order for its elements either, hence the popping from the back: a preview goes
    // before the statistics window it was made from.
    ~ShotContext() {
        // Windows first, newest first, the main window last: dialogs may refer to it.
        while (!owned_.empty())
            owned_.pop_back();
        // The search of a picture is not left in force for the next one (the tiers list is shared).
        if (main_)
            if (auto* search = main_->findChild<QLineEdit*>(QStringLiteral("cxTextEdit1")))
                search->clear();
        // Comes after the search box is cleared, since that box is a child of this window.
        main_.reset();
    }

    // The same module serves the whole run, while the context lasts for one picture in one
    // language. What a factory writes to the database is therefore still there for the pictures
    // that follow.
    DataModule1& dm;
    const Language language;
    const QString workingFolder;

    QString languageSuffix() const { return language == Language::Arabic ? "ar" : "fr"; }
    // The interface-language option value of the picture's language.
    QString interfaceOption() const {
        return language == Language::Arabic ? language_option::kArabic : language_option::kFrench;
    }

    // A window deleted after the picture.
    template <class W, class... Args> W* make(Args&&... args) {
        // The plain pointer is taken before the move empties the unique_ptr. It stays valid until
        // the context ends, and the caller must not delete it. W has to derive from QWidget,
        // because owned_ deletes it through that type; a window that has a parent takes itself off
        // that parent when deleted, so it is not deleted twice.
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = window.get();
        owned_.push_back(std::move(window));
        return raw;
    }

    TMenu_principale& mainWindow() {
        // Built on the first request only, so a picture that does not ask for it, such as TSplash,
        // goes without a main window. Later requests in the same picture give back the same window
        // with whatever was changed in it, and pass through the wait below again.
        if (!main_) {
            main_ = std::make_unique<TMenu_principale>(dm);
            main_->setWorkingFolder(workingFolder);
            main_->setWritingMarker(language == Language::Arabic ? language_option::kArabicWriting
                                                                 : language_option::kFrenchWriting);
            main_->setInterfaceLanguage(language);
            main_->setCurrentUser(QStringLiteral("ADMIN"));
            main_->openDatasets();
            dm.TIERS_SEL().first(); // whichever tiers the picture before showed
        }
        // A window opened on the main window's entry (a correction) finds its lists there.
        waitForTheMainWindowsLists();
        return *main_;
    }

    // The main window's selected tiers's lists come from a thread of their own: the picture shows
    // them come (ten seconds at most; a loop of events alone returns at once while the thread reads).
    void waitForTheMainWindowsLists() {
        QElapsedTimer clock;
        clock.start();
        // With no main window the loop ends at once, which lets saveShot call this for every
        // picture. When the ten seconds run out it returns without a word, and the picture shows
        // the lists as far as they have come.
        while (main_ && clock.elapsed() < 10000 &&
               (main_->awaitsSelectedLists() || main_->creditList().isLoading() ||
                main_->paymentList().isLoading())) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            // processEvents comes back as soon as no event is left, so without this pause the loop
            // would keep a processor busy while the reading thread works.
            QThread::msleep(1);
        }
    }

    // A message box or prompt shown over the main window, deleted after the picture.
    QWidget* overMain(std::unique_ptr<QDialog> box) {
        // The box is shown here because saveShot shows only the window it gets back, which is the
        // main one. The box must have the main window among its parents: withOpenedOver draws
        // nothing else over the picture.
        box->show();
        owned_.push_back(std::move(box));
        return &mainWindow();
    }

    // A message box shown alone (start-up, before any window), deleted after the picture.
    QWidget* alone(std::unique_ptr<QDialog> box) {
        // The box is itself the window of the picture, so it is returned unshown and saveShot
        // shows it.
        QDialog* raw = box.get();
        owned_.push_back(std::move(box));
        return raw;
    }

    // The main window with a menu of it opened at a point of `anchor` (a child of the window).
    QWidget* menuOpen(const char* menuName, const char* anchorName, QPoint at = {30, 30}) {
        TMenu_principale& w = mainWindow();
        // The window has to be shown and laid out before mapToGlobal below, or the menu would be
        // placed from a position the anchor does not have yet.
        w.show();
        QCoreApplication::processEvents();
        auto* menu = w.findChild<QMenu*>(QString::fromLatin1(menuName));
        auto* anchor = w.findChild<QWidget*>(QString::fromLatin1(anchorName));
        // popup() returns at once, where exec() would wait for a choice that nobody makes here. If
        // either name is not found, no menu opens and the picture shows the main window alone.
        if (menu && anchor)
            menu->popup(anchor->mapToGlobal(at));
        return &w;
    }

    // The main window on the tiers of that name.
    TMenu_principale& mainWindowOn(const QString& name) {
        TMenu_principale& w = mainWindow();
        // A name that is not in the list falls back to row 0, the first tiers, rather than
        // failing. The row is then turned into the key NUM_CLIENT_AUTO, which is what the main
        // window selects by. The lists of the new selection may still be loading on return;
        // saveShot waits for them.
        const int row = dm.TIERS_SEL().find(QStringLiteral("NOM_PRENOM"), name).value_or(0);
        w.makeTiersCurrent(dm.TIERS_SEL().value(row, QStringLiteral("NUM_CLIENT_AUTO")).toInt());
        return w;
    }

private:
    // Kept in the order of creation, which the destructor follows backwards.
    std::vector<std::unique_ptr<QWidget>> owned_;
    std::unique_ptr<TMenu_principale> main_;
};

// The statistics window filtered over the last two months, on one of its tabs.
QWidget* statisticsShot(ShotContext& ctx, int tab) {
    auto* window = ctx.make<Tform_solde>(ctx.mainWindow());
    // Sixty days take in all the demo entries, the oldest of which is 39 days old. The date has to
    // be set before FiltrageClick, which does the filtering.
    window->startBox()->setDate(QDate::currentDate().addDays(-60));
    window->FiltrageClick();
    window->tabs()->setCurrentIndex(tab);
    return window;
}

// The import window over a shop's spreadsheet as read: good rows, rows in error with their reasons.
QWidget* importShot(ShotContext& ctx) {
    // The spreadsheet is written afresh for each language into the temporary working folder, and
    // then read through the window's own openFile, so the picture shows what the import really
    // makes of it.
    auto* window = ctx.make<TFimport_tiers>(ctx.mainWindow(), openingBalanceEntry);
    const QString path = ctx.workingFolder + QStringLiteral("/clients.csv");
    QFile file(path);
    // The bytes begin with the UTF-8 byte order mark; the fields are parted by semicolons because
    // the amounts have a decimal comma. The last two rows are the bad ones: the first has no name,
    // the second has "12a" for an amount and 31 February for a date. When editing, mind that a \x
    // escape swallows every hexadecimal digit that follows it, so a letter from a to f or a digit
    // must not come straight after one.
    if (file.open(QIODevice::WriteOnly))
        file.write("\xEF\xBB\xBFNom;T\xC3\xA9l\xC3\xA9phone;Type;Solde;Date Solde\r\n"
                   "Benali Karim;0551 23 45 67;C;12500,00;01/12/2026\r\n"
                   "Sarl Atlas;021 55 66 77;F;-48000,00;15/11/2026\r\n"
                   "Haddad Yacine;0661 11 22 33;CLIENT;3200,50;\r\n"
                   "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xA8\xD9\x88\xD8\xB9\xD9\x84\xD8\xA7\xD9\x85;;\xD8\xB2\xD8\xA8\xD9\x88\xD9\x86;900;\r\n"
                   ";0770 00 00 00;C;150;\r\n"
                   "Kaci Omar;;GROSSISTE;12a;31/02/2026\r\n");
    // Closing writes out what is still buffered; the window opens the file by its path and would
    // otherwise find it incomplete.
    file.close();
    window->openFile(path);
    // The file is read off the interface thread: the picture shows it read.
    while (window->busy())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return window;
}

// The preview of a printed list of the statistics window.
QWidget* statisticsPrintShot(ShotContext& ctx, int tab, const QString& title) {
    // The cast holds because statisticsShot builds a Tform_solde each time and only returns it as
    // a QWidget. The statistics window stays in the context beside the preview; made first, it is
    // deleted after it.
    auto* window = static_cast<Tform_solde*>(statisticsShot(ctx, tab));
    TMenu_principale& main = ctx.mainWindow();
    auto* preview = ctx.make<report::ReportPreview>(window->makeReport(tab), main.currentLocalizer());
    preview->setTitle(title);
    preview->resize(900, 1000);
    return preview;
}

// The name is both the first part of the picture's file name and what the command line selects by.
// It is a bare pointer, so its characters must live as long as the list: a literal, or the static
// names of screenshotList. The window that make returns belongs to the context; a null one makes
// saveShot report a failure.
struct Screenshot {
    const char* name;
    std::function<QWidget*(ShotContext&)> make;
};

// The windows, in the order they are pictured. Add yours here.
std::vector<Screenshot> screenshotList() {
    // The order counts, since all the pictures share one database. The alert picture of a client
    // comes before the one that marks the same client as reminded, so a full run takes the first
    // without a reminder. Each factory runs twice, once for each language, so whatever it writes
    // must bear being written again.
    std::vector<Screenshot> shots{
        {"TSplash", [](ShotContext& ctx) { return ctx.make<TSplash>(); }},
        {"TPassw",
         [](ShotContext& ctx) {
             // This window is given the data module and no main window to take a language from, so
             // the picture's language is written to the stored options before it is built.
             writeString(ctx.dm, language_option::kInterfaceKey, ctx.interfaceOption());
             writeString(ctx.dm, language_option::kWritingKey,
                         ctx.language == Language::Arabic ? language_option::kArabicWriting
                                                          : language_option::kFrenchWriting);
             return ctx.make<TPassw>(ctx.dm, nullptr);
         }},
        {"TMenu_principale", [](ShotContext& ctx) -> QWidget* { return &ctx.mainWindow(); }},
        {"TNouvelle_installation",
         [](ShotContext& ctx) {
             auto* window =
                 ctx.make<TNouvelle_installation>(QStringLiteral("/home/caisse/.local/share/credit-ledger"));
             // The window opens in the machine's language, which need not be the picture's.
             window->setLanguage(ctx.language);
             return window;
         }},
        {"TNouvelle_installation_refus",
         [](ShotContext& ctx) {
             // The deletion password typed with three digits: the window says what it takes.
             auto* window =
                 ctx.make<TNouvelle_installation>(QStringLiteral("/home/caisse/.local/share/credit-ledger"));
             window->setLanguage(ctx.language);
             // The first text of each pair must be the object name of a QLineEdit of the window,
             // as the box found is used at once. Both passwords are typed alike twice, so that the
             // refusal is about the three digits and not about two entries that differ.
             const std::pair<const char*, const char*> typed[] = {{"adminBox", "AB12C"},
                                                                  {"adminAgainBox", "AB12C"},
                                                                  {"deletionBox", "123"},
                                                                  {"deletionAgainBox", "123"}};
             for (const auto& [box, text] : typed)
                 window->findChild<QLineEdit*>(QString::fromLatin1(box))->setText(QString::fromLatin1(text));
             // Called directly in place of a click, after all four boxes are filled, so that the
             // fault is on the window when the picture is taken.
             window->CreerClick();
             return window;
         }},
        {"Ouverture_base",
         [](ShotContext& ctx) {
             // Start-up on a working folder whose database file is not a database.
             const LocalizerPair localizers;
             const Localizer& localizer = localizers.of(ctx.language);
             QWidget languageHolder;
             localizer.apply(&languageHolder);
             // Written by hand instead of coming from afterFailure, so no file is needed at these
             // paths. The arguments follow the places of NotADatabase: %1 is the file, %2 the
             // working folder for the restore command.
             const opening_failure::Diagnosis diagnosis{
                 opening_failure::Problem::NotADatabase,
                 {QStringLiteral("/srv/shop/data/KORVAL.ORL"), QStringLiteral("/srv/shop/")}};
             return ctx.alone(dialog_boxes::message(nullptr, dialog_boxes::Kind::Error,
                                                    opening_failure::message(diagnosis, localizer)));
         }},
        {"TMenu_principale_details",
         [](ShotContext& ctx) -> QWidget* {
             // Both "Détail +" ticked and the pointer on "Caisse": every column and the totals.
             TMenu_principale& w = ctx.mainWindow();
             // click() flips the box and sets off its signals as a user would. It ticks the boxes
             // because each picture starts from a newly built main window.
             for (const char* name : {"cxCheckBox1", "cxCheckBox2"})
                 if (auto* box = w.findChild<QCheckBox*>(QString::fromLatin1(name)))
                     box->click();
             // No pointer moves over an offscreen window, so the handler is called in its place.
             w.cxButton9MouseEnter();
             return &w;
         }},
        {"TMenu_principale_fournisseur",
         [](ShotContext& ctx) -> QWidget* {
             // A supplier with a due date, a long remark and more paid than owed.
             return &ctx.mainWindowOn(kSupplierWithDueDate);
         }},
        {"TMenu_principale_menu_client",
         [](ShotContext& ctx) {
             return ctx.menuOpen("tiersMenu", "cxGridDBTableView2", {60, 90});
         }},
        {"TMenu_principale_menu_credit",
         [](ShotContext& ctx) {
             return ctx.menuOpen("creditMenu", "creditGrid", {60, 60});
         }},
        {"TMenu_principale_menu_operations",
         [](ShotContext& ctx) {
             // The point is measured from the top left corner of the button, so 28 pixels down
             // opens the menu below its top edge, as a drop-down.
             QWidget* w = ctx.menuOpen("operationsMenu", "Operations", {0, 28});
             if (auto* library = w->findChild<QMenu*>(QStringLiteral("libraryMenu"))) {
                 auto* operations = w->findChild<QMenu*>(QStringLiteral("operationsMenu"));
                 // Nobody hovers over the entry here, so it is highlighted by hand and its submenu
                 // opened separately.
                 operations->setActiveAction(library->menuAction());
                 // actionGeometry is measured inside the operations menu. That menu is a window of
                 // its own, so adding its pos() gives the point on the screen: the submenu starts
                 // at the top right corner of its entry.
                 library->popup(operations->actionGeometry(library->menuAction()).topRight() +
                                operations->pos());
             }
             return w;
         }},
        {"TMenu_principale_menu_imprimer",
         [](ShotContext& ctx) {
             TMenu_principale& w = ctx.mainWindow();
             // The button's place on the screen is used just below, so the window must be shown
             // and laid out first. The menu then opens along the lower edge of the button that
             // owns it.
             w.show();
             QCoreApplication::processEvents();
             if (auto* print = w.findChild<QPushButton*>(QStringLiteral("creditPrintButton")))
                 print->menu()->popup(print->mapToGlobal(QPoint(0, print->height())));
             return &w;
         }},
        {"TMenu_principale_choisissez",
         [](ShotContext& ctx) {
             // A search that finds nobody, then F4: there is no tiers to write a credit for.
             if (auto* search = ctx.mainWindow().findChild<QLineEdit*>(QStringLiteral("cxTextEdit1")))
                 search->setText(QStringLiteral("ZZZ"));
             // The box is built directly with the text for this case; F4 itself is not sent. The
             // search typed above stays in the box until the context's destructor clears it.
             return ctx.overMain(
                 dialog_boxes::message(&ctx.mainWindow(), dialog_boxes::Kind::Information, kChooseTiers));
         }},
        {"TMenu_principale_supprime_ailleurs",
         [](ShotContext& ctx) {
             // The selected tiers deleted by another workstation: none selected, and the bar says why.
             TMenu_principale& w = ctx.mainWindow();
             w.show();
             fb::Connection& c = ctx.dm.connection();
             // A plain insert stands in for the other workstation. RETURNING hands back the new
             // key, which the selection and the deletion below both need.
             const int gone =
                 c.execute(
                      QStringLiteral("INSERT INTO TIERS (NOM_PRENOM, TYPE_TIERS, CLE_FAMILLE_TIERS) VALUES "
                                     "('ZAHRA BELKACEM', 'CLIENT', 0) RETURNING NUM_CLIENT_AUTO"))
                     .value(0)
                     .toInt();
             const auto waitFor = [](const std::function<bool()>& done) {
                 // done is asked before each round, so a condition that already holds costs no
                 // wait. Each of the 300 rounds sleeps 10 ms, which makes at least three seconds
                 // before giving up; after that the picture is taken as things stand.
                 for (int i = 0; i < 300 && !done(); ++i) {
                     QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                     QThread::msleep(10);
                 }
             };
             // makeTiersCurrent is tried again in each round until it answers true, because the
             // row just inserted may not have reached the window's list yet.
             waitFor([&] { return w.makeTiersCurrent(gone); });
             // Only once the row is selected, or the window would have no selection to lose. It
             // also takes the extra tiers out of the demo data before the next picture.
             c.execute(QStringLiteral("EXECUTE PROCEDURE TIERS_DEL(?)"), {gone});
             waitFor([&] { return !w.selectedTiers(); });
             return &w;
         }},
        {"TMenu_principale_mot_de_passe",
         [](ShotContext& ctx) {
             // The title and the prompt come from deletions, so the picture follows any change of
             // wording made there.
             return ctx.overMain(dialog_boxes::password(&ctx.mainWindow(), deletions::kCreditPromptTitle,
                                                        deletions::kPasswordPrompt));
         }},
        {"TMenu_principale_confirmer_credit",
         [](ShotContext& ctx) {
             return ctx.overMain(dialog_boxes::message(&ctx.mainWindow(), dialog_boxes::Kind::Question,
                                                       deletions::kConfirmCredit));
         }},
        {"TMenu_principale_confirmer_client",
         [](ShotContext& ctx) {
             return ctx.overMain(dialog_boxes::message(&ctx.mainWindow(), dialog_boxes::Kind::Question,
                                                       deletions::kConfirmTiers, false));
         }},
        {"TMenu_principale_refus_client",
         [](ShotContext& ctx) {
             return ctx.overMain(dialog_boxes::message(&ctx.mainWindow(), dialog_boxes::Kind::Information,
                                                       deletions::kTiersHasEntries));
         }},
        {"TMenu_principale_archivage",
         [](ShotContext& ctx) -> QWidget* {
             // An archive under way: its progress beside "Archivage".
             TMenu_principale& window = ctx.mainWindow();
             // The bar is set by hand and no archive is started, so the picture does not depend on
             // how fast one would run.
             auto* bar = window.findChild<QProgressBar*>(QStringLiteral("archiveProgress"));
             bar->setValue(40);
             bar->show();
             return &window;
         }},
        {"TFclient", [](ShotContext& ctx) -> QWidget* { return ctx.make<TFclient>(ctx.mainWindow()); }},
        {"TFclient_modifier",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TFclient_modifier>(ctx.mainWindow()); }},
        {"TFtier_globale",
         [](ShotContext& ctx) -> QWidget* {
             return ctx.make<TFtier_globale>(ctx.dm, ctx.mainWindow().frenchLocalizer());
         }},
        {"TNouveau_credit",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TNouveau_credit>(ctx.mainWindow()); }},
        {"TNouveau_credit_montant_refuse",
         [](ShotContext& ctx) -> QWidget* {
             auto* w = ctx.make<TNouveau_credit>(ctx.mainWindow());
             w->amountBox()->setText(QStringLiteral("1.234,56"));
             return w;
         }},
        {"TNouveau_versemment",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TNouveau_versemment>(ctx.mainWindow()); }},
        {"TNouveau_credit_modifier",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TNouveau_credit_modifier>(ctx.mainWindow()); }},
        {"TNouveau_versemment_modifier",
         [](ShotContext& ctx) -> QWidget* {
             return ctx.make<TNouveau_versemment_modifier>(ctx.mainWindow());
         }},
        {"TFObservation_credit",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TFObservation_credit>(ctx.mainWindow()); }},
        {"TFObservation_versement",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TFObservation_versement>(ctx.mainWindow()); }},
        // The clients to remind, and the letters of every one of them.
        {"Tform_solde_relances",
         [](ShotContext& ctx) {
             auto* window = static_cast<Tform_solde*>(statisticsShot(ctx, 0));
             // statisticsShot has already filtered the window on tab 0. The reminders tab is asked
             // of the window instead of being given as a number, so it is still found if tabs are
             // added or moved.
             window->tabs()->setCurrentIndex(window->remindersTab());
             return window;
         }},
        {"Tform_solde_print_relances",
         [](ShotContext& ctx) {
             auto* window = static_cast<Tform_solde*>(statisticsShot(ctx, 0));
             window->tabs()->setCurrentIndex(window->remindersTab());
             // The selection has to be made before makeReport, so that the letters cover the whole
             // list and not a single client.
             window->remindersView()->grid()->view()->selectAll();
             auto* preview = ctx.make<report::ReportPreview>(window->makeReport(window->remindersTab()),
                                                             ctx.mainWindow().currentLocalizer());
             preview->setTitle(QStringLiteral("Lettres de relance"));
             preview->resize(900, 1000);
             return preview;
         }},
        {"TFentete", [](ShotContext& ctx) -> QWidget* { return ctx.make<TFentete>(ctx.mainWindow()); }},
        {"TemplateEditor",
         [](ShotContext& ctx) -> QWidget* {
             return ctx.make<TemplateEditor>(ctx.mainWindow(), ctx.workingFolder);
         }},
        {"TGUtils", [](ShotContext& ctx) -> QWidget* { return ctx.make<TGUtils>(ctx.mainWindow()); }},
        {"TF_sasis_utilisateur",
         [](ShotContext& ctx) -> QWidget* { return ctx.make<TF_sasis_utilisateur>(ctx.mainWindow()); }},
        {"TChanger_mot_de_passe",
         [](ShotContext& ctx) -> QWidget* {
             return ctx.make<TChanger_mot_de_passe>(ctx.mainWindow(), 2, QStringLiteral("VENDEUR"));
         }},
        {"THisto",
         [](ShotContext& ctx) -> QWidget* {
             auto* history = ctx.make<THisto>(ctx.mainWindow());
             // Yesterday's and today's actions listed, as after "Filtrage".
             QTimer::singleShot(0, history, [history] {
                 // One day back is enough to reach the three actions that fillDemoDatabase gives
                 // to the other user.
                 history->fromBox()->setDate(QDate::currentDate().addDays(-1));
                 history->FiltrageClick();
             });
             return history;
         }},
        {"TFimport_tiers", [](ShotContext& ctx) { return importShot(ctx); }},
        {"Tform_solde", [](ShotContext& ctx) { return statisticsShot(ctx, 0); }},
        {"Tform_solde_clients", [](ShotContext& ctx) { return statisticsShot(ctx, 1); }},
        {"Tform_solde_hors_delai", [](ShotContext& ctx) { return statisticsShot(ctx, 2); }},
        {"Tform_solde_fournisseurs", [](ShotContext& ctx) { return statisticsShot(ctx, 3); }},
        {"Tform_solde_entries", [](ShotContext& ctx) { return statisticsShot(ctx, 4); }},
        {"Tform_solde_print_clients",
         [](ShotContext& ctx) {
             return statisticsPrintShot(ctx, 1, QStringLiteral("Les Clients Avec Crédit"));
         }},
        {"Tform_solde_print_tiers",
         [](ShotContext& ctx) { return statisticsPrintShot(ctx, 0, QStringLiteral("Tous les Tiers")); }},
        {"Tform_solde_anciennete", [](ShotContext& ctx) { return statisticsShot(ctx, 5); }},
        {"Tform_solde_print_anciennete",
         [](ShotContext& ctx) {
             return statisticsPrintShot(ctx, 5, QStringLiteral("Ancienneté des créances"));
         }},
        {"TFentete", [](ShotContext& ctx) -> QWidget* { return ctx.make<TFentete>(ctx.mainWindow()); }},
        // A client past its credit limit and its due date: the balance marked, a credit pointed out.
        {"TMenu_principale_alerte",
         [](ShotContext& ctx) -> QWidget* { return &ctx.mainWindowOn(QString::fromUtf8("عمر بوزيد")); }},
        // The same client reminded: the day of its last reminder beside the balance.
        {"TMenu_principale_relance",
         [](ShotContext& ctx) -> QWidget* {
             TMenu_principale& main = ctx.mainWindowOn(QString::fromUtf8("عمر بوزيد"));
             if (const auto selected = main.selectedTiers()) {
                 // The reminder is written to the database, then the open window is told of it by
                 // clientReminded, so the day appears without loading the client again. The record
                 // stays for later pictures of this client.
                 reminders::markReminded(main.dataModule().connection(), selected->number, 1,
                                         reminders::Way::ByHand, QStringLiteral("appelé"));
                 main.clientReminded(selected->number, QDate::currentDate());
             }
             return &main;
         }},
        {"TNouveau_credit_max_credit",
         [](ShotContext& ctx) -> QWidget* {
             auto* credit = ctx.make<TNouveau_credit>(ctx.mainWindowOn(QString::fromUtf8("عمر بوزيد")));
             // This client's limit is 15000. As fourth of the demo tiers he has credits of 50000
             // and 13003 and payments of 32000 and 1500, which leaves 29503 owed; 2500 more would
             // make 32003, so the limit is passed with or without this credit.
             credit->amountBox()->setText(QStringLiteral("2500"));
             return credit;
         }},
    };
    // The preview of every print of the main window, over the first tiers and its latest entries.
    for (const PrintEntry& print : printEntries()) {
        // Screenshot holds bare pointers, so the built names need storage that outlives this
        // function. When the vector grows, its byte arrays are moved and their characters stay
        // where they are, so pointers taken in earlier rounds remain good.
        static std::vector<QByteArray> names;
        names.push_back("Apercu_" + print.templateName.toLatin1());
        // print is captured by copy, because the factory runs long after the loop variable has
        // gone.
        shots.push_back({names.back().constData(), [print](ShotContext& ctx) -> QWidget* {
                             TMenu_principale& main = ctx.mainWindow();
                             auto* preview = ctx.make<report::ReportPreview>(
                                 printing::makeReport(main, ctx.workingFolder, print.templateName),
                                 main.currentLocalizer());
                             preview->setTitle(print.title);
                             return preview;
                         }});
    }
    return shots;
}

// ---- the demo database ----

int lastKey(DataModule1& dm, const QString& table, const QString& key) {
    // Right after an insert the highest key is the new row's, as long as keys go up and nothing
    // else writes in between, which holds while the demo is being filled. Table and column names
    // cannot be bound as parameters, so they are put into the SQL text: pass fixed names only. MAX
    // gives one row even on an empty table, with a null that toInt() turns into 0.
    return dm.connection()
        .query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table))
        .values.front()[0]
        .toInt();
}

int addFamily(DataModule1& dm, const QString& code, const QString& name) {
    // The key is passed as null and the one the database gave is read back with lastKey.
    dm.callProcedure(QStringLiteral("FAMILLE_TIERS_IU"), {QVariant(), code, name});
    return lastKey(dm, QStringLiteral("FAMILLE_TIERS"), QStringLiteral("CLE_FAMILLE_TIERS"));
}

// The due date fills two arguments that must agree: a valid date goes with the flag "1", a missing
// one is sent as null with "0". The value returned is the automatic key that entries refer to, not
// the shop's own number such as C001.
int addTiers(DataModule1& dm, const QString& number, const QString& name, const QString& type,
             const QString& phone, double maxCredit, int family, const QDate& dueDate = {}) {
    dm.callProcedure(QStringLiteral("TIERS_INS"),
                     {QVariant(), number, name, phone, maxCredit, 0.0, QVariant(),
                      dueDate.isValid() ? QVariant(dueDate) : QVariant(),
                      dueDate.isValid() ? QStringLiteral("1") : QStringLiteral("0"), type,
                      QStringLiteral("1"), QVariant(), QVariant(), family});
    return lastKey(dm, QStringLiteral("TIERS"), QStringLiteral("NUM_CLIENT_AUTO"));
}

// One amount goes into one of two arguments, the credit or the payment, and the other gets 0.
void addEntry(DataModule1& dm, int tiers, const QString& tiersType, const QString& kind, double amount,
              const QDate& date, const QString& observation, const QString& mode, const QString& remark) {
    const bool credit = kind == entry_kind::kCredit;
    // The time of day is worked out from the key and the amount, so entries are spread over the
    // day and the same input gives the same time. For key 1 and 12500, 600 plus 12500 % 3600 =
    // 1700 makes 2300 seconds after 9:30, which is 10:08:20. The arguments go by position and must
    // keep the order of the procedure's parameters.
    dm.callProcedure(QStringLiteral("CREDIT_INS"),
                     {QVariant(), tiers, credit ? amount : 0.0, date, observation, 1, QStringLiteral("ADMIN"),
                      QTime(9, 30).addSecs(tiers * 600 + int(amount) % 3600), credit ? 0.0 : amount, kind,
                      tiersType, QStringLiteral("1"), QVariant(), QVariant(), mode, QVariant(), remark});
}

void fillDemoDatabase(DataModule1& dm) {
    // Read once, so that all the dates below hang together even if midnight passes meanwhile. They
    // are relative to today, which keeps the demo entries inside the periods the pictures filter
    // on.
    const QDate today = QDate::currentDate();
    // The demo books are typed by ADMIN: the database logs each change in that name.
    dm.setLedgerUser(QStringLiteral("ADMIN"));
    const int wholesale = addFamily(dm, QStringLiteral("GROS"), QStringLiteral("Grossistes"));
    const int neighbours = addFamily(dm, QStringLiteral("HAY"), QStringLiteral("زبائن الحي"));
    addFamily(dm, QStringLiteral("DET"), QStringLiteral("Détaillants"));

    struct Demo {
        const char* number;
        const char* name;
        const char* type;
        const char* phone;
        double maxCredit;
        int family;
    };
    // The order matters as well as the content: the position, 1 to 6, scales the amounts and
    // shifts the dates in the loop below. C001 and C004 are picked out again by number further
    // down, and a picture finds C004 by its name.
    const Demo tiers[] = {
        {"C001", "Benali Karim", "CLIENT", "0550 12 34 56", 50000, neighbours},
        {"C002", "بن علي كريمة", "CLIENT", "0661 22 33 44", 30000, neighbours},
        {"C003", "Haddad Amina", "CLIENT", "0770 45 67 89", 20000, 0},
        {"C004", "عمر بوزيد", "CLIENT", "0552 98 76 54", 15000, neighbours},
        {"F001", "Sarl El Baraka Distribution", "FOURNISSEUR", "021 45 12 00", 0, wholesale},
        {"F002", "مطاحن السلام", "FOURNISSEUR", "031 66 20 10", 0, wholesale},
    };
    int n = 0;
    for (const Demo& t : tiers) {
        const QString type = QString::fromUtf8(t.type);
        const int key = addTiers(dm, QString::fromUtf8(t.number), QString::fromUtf8(t.name), type,
                                 QString::fromUtf8(t.phone), t.maxCredit, t.family);
        const bool client = type == QLatin1String("CLIENT");
        ++n;
        // The first tiers gets 12500 dated 39 days ago, the sixth 75000 dated 34 days ago, so no
        // two of these credits share an amount or a date.
        addEntry(dm, key, type, entry_kind::kCredit, 12500.0 * n, today.addDays(-40 + n),
                 client ? QStringLiteral("Marchandise") : QStringLiteral("Achat stock"),
                 QStringLiteral("Espèce"), QStringLiteral("Bon n° %1").arg(100 + n));
        addEntry(dm, key, type, entry_kind::kCredit, 3250.75 * n, today.addDays(-12 + n),
                 QStringLiteral("مواد غذائية"), QStringLiteral("Espèce"), QString());
        // n / 2 is a whole-number division: the payment falls 5 days ago for the first tiers, 4
        // for the second and third, 3 for the fourth and fifth, and 2 for the sixth. Odd positions
        // pay by cheque, even ones in cash.
        addEntry(dm, key, type, entry_kind::kPayment, 8000.0 * n, today.addDays(-5 + n / 2),
                 QStringLiteral("Versement"), n % 2 ? QStringLiteral("Chèque") : QStringLiteral("Espèce"),
                 QString());
        // The second, fourth and sixth tiers, C002, C004 and F002, also get a small payment dated
        // today.
        if (n % 2 == 0)
            addEntry(dm, key, type, entry_kind::kPayment, 1500.0, today, QStringLiteral("تسديد جزئي"),
                     QStringLiteral("Espèce"), QString());
    }
    // Uses the same constant as the picture that looks this supplier up by name. The valid date,
    // 20 days ahead, makes addTiers set the due date flag.
    const int supplier = addTiers(dm, QStringLiteral("F003"), kSupplierWithDueDate, tiers_type::kSupplier,
                                  QStringLiteral("0770 11 22 33"), 0, wholesale, today.addDays(20));
    addEntry(
        dm, supplier, tiers_type::kSupplier, entry_kind::kCredit, 20000.0, today.addDays(-9),
        QStringLiteral("Achat stock"), QStringLiteral("Chèque"),
        QStringLiteral("Livraison ciment et fer, sable et gravier pour le chantier de la rue des Oliviers"));
    // 35000 paid against 20000 of credit leaves this supplier at 15000 the other way, which gives
    // the picture its case of more paid than owed.
    addEntry(dm, supplier, tiers_type::kSupplier, entry_kind::kPayment, 35000.0, today.addDays(-2),
             QStringLiteral("Versement"), QStringLiteral("Virement"),
             QStringLiteral("Avance, commande n° 77"));

    // Two clients past their due date, for the statistics window's overdue list.
    dm.connection().execute(
        QStringLiteral("UPDATE TIERS SET DATE_LIMITE_REGLEMENT = ?, CHOIX_DATE_LIMITE = '1' "
                       "WHERE NUM_CLIENT IN ('C001', 'C004')"),
        {today.addDays(-10)});

    // The pairs hold plain char pointers, so the texts go through fromUtf8; reading them as
    // Latin-1 would garble the Arabic and the accents. All the pairs must have the same types for
    // the braced list to compile.
    for (const auto& [label, text] :
         {std::pair{"Marchandise", "Achat de marchandise à crédit"},
          std::pair{"مواد غذائية", "شراء مواد غذائية بالدين"}, std::pair{"Gaz", "Bouteilles de gaz"}})
        dm.callProcedure(QStringLiteral("BIB_OBSERVATION_CREDIT_INS"),
                         {QVariant(), QString::fromUtf8(label), QString::fromUtf8(text)});
    for (const auto& [label, text] :
         {std::pair{"Espèce", "Versement en espèces"}, std::pair{"صك", "تسديد بصك بنكي"}})
        dm.callProcedure(QStringLiteral("BIB_OBSERVATION_VERSEMENT_INS"),
                         {QVariant(), QString::fromUtf8(label), QString::fromUtf8(text)});

    // The values go by position in the order of the procedure's parameters, so a new one must be
    // put in its exact place. The name is given twice, in French and then in Arabic.
    dm.callProcedure(QStringLiteral("ENTETE_ENTREPRISE_INS"),
                     {QVariant(), QStringLiteral("Alimentation Générale Orlantis"),
                      QStringLiteral("مواد غذائية عامة أورلانتيس"), QStringLiteral("12, rue Didouche Mourad"),
                      QStringLiteral("021 63 00 00"), QStringLiteral("0550 00 11 22"),
                      QStringLiteral("021 63 00 01"), QStringLiteral("Alger"),
                      QStringLiteral("16/00-1234567B22"), QStringLiteral("000216012345678"),
                      QStringLiteral("001216012345678"), QStringLiteral("16012345678"),
                      QStringLiteral("Benmoussa Yacine"), QStringLiteral("Le gérant"), QString()});
    // Yesterday's actions of the other user, for the history.
    for (const auto& [action, tiers, kind, time] :
         {std::tuple{action_text::kNewPayment, "Benali Karim", entry_kind::kPayment, QTime(9, 12)},
          std::tuple{action_text::kModifyCredit, "عمر بوزيد", entry_kind::kCredit, QTime(11, 40)},
          std::tuple{action_text::kDeleteCredit, "Haddad Amina", QString(), QTime(16, 5)}})
        dm.callProcedure(QStringLiteral("ACTION_UTILISATEUR_INS"),
                         {QVariant(), QVariant(), action, today.addDays(-1), time, QStringLiteral("VENDEUR"),
                          QString::fromUtf8(tiers), kind.isEmpty() ? QVariant() : QVariant(kind)});
    // This account's password is hashed before it is handed over, so it does not pass through the
    // database in clear.
    dm.callProcedure(QStringLiteral("UTILISATEUR_IU"), {QVariant(), QStringLiteral("VENDEUR"), password_hash::hash(QStringLiteral("DEMO2"))});
    // Kept at the end, after the last account has been written, so that it finds all the accounts
    // of the demo database.
    hashClearPasswords(dm.connection());
}

// Errors go to the console instead of a box: nothing may wait for a click here.
class ConsoleDialogs : public Dialogs {
public:
    void information(QWidget*, const QString& text) override { say("information", text); }
    void warning(QWidget*, const QString& text) override { say("warning", text); }
    // Answers no without waiting, so code that asks before acting does not go ahead during the
    // run.
    bool question(QWidget*, const QString& text, Title) override {
        say("question", text);
        return false;
    }
    void yesOnly(QWidget*, const QString& text) override { say("message", text); }
    void error(QWidget*, const QString& text) override { say("error", text); }
    // Returns a null string, as if nothing had been typed. Only the title is printed.
    QString password(QWidget*, const QString& title, const QString&) override {
        say("password prompt", title);
        return {};
    }

private:
    static void say(const char* kind, const QString& text) {
        // Written to the error stream, which leaves the standard output to the saved and FAILED
        // lines. The stream object lasts for this one statement and writes its text out when it
        // goes.
        QTextStream(stderr) << kind << ": " << text << '\n';
    }
};

// Offscreen windows have no frame: a title bar is drawn over the picture of each titled window, as
// the desktop would draw it, so that the pictures show the windows' titles too.
constexpr int kTitleBar = 26;

// Menus are popups and fail the type test, so they are drawn without a bar; message boxes are
// dialogs and get one. A frameless window gets none, whatever its type.
bool hasTitleBar(const QWidget& window) {
    const Qt::WindowType type = window.windowType();
    return window.isWindow() && !window.windowFlags().testFlag(Qt::FramelessWindowHint) &&
           (type == Qt::Window || type == Qt::Dialog);
}

QPixmap framed(QWidget& window) {
    // grab() draws the widget and its children, but not menus or boxes that are windows of their
    // own; withOpenedOver adds those.
    const QPixmap content = window.grab();
    if (!hasTitleBar(window))
        return content;
    // The bar is added above and covers nothing of the window: a content of 900 by 1000 gives a
    // picture of 900 by 1026.
    QPixmap picture(content.width(), content.height() + kTitleBar);
    picture.fill(QColor(0x33, 0x3D, 0x4D));
    QPainter painter(&picture);
    painter.drawPixmap(0, kTitleBar, content);
    QFont font = window.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    const bool rightToLeft = window.layoutDirection() == Qt::RightToLeft;
    // Ten pixels are left free at each end. The side has already been chosen for the direction of
    // the window, and AlignAbsolute stops Qt from mirroring it a second time.
    painter.drawText(QRect(10, 0, content.width() - 20, kTitleBar),
                     Qt::AlignVCenter | Qt::AlignAbsolute | (rightToLeft ? Qt::AlignRight : Qt::AlignLeft),
                     window.windowTitle());
    return picture;
}

// The window's picture with the menus and message boxes shown over it drawn where they stand.
QPixmap withOpenedOver(QWidget& window) {
    QPixmap picture = framed(window);
    QPainter painter(&picture);
    // The screen position of the picture's top left corner, title bar included. For a titled
    // window at (0, 0) it is (0, -26), so a menu at (60, 90) on the screen is drawn at (60, 116),
    // the same spot of the content once the bar has pushed it down.
    const QPoint origin = window.mapToGlobal(QPoint(0, hasTitleBar(window) ? -kTitleBar : 0));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible())
            continue;
        QWidget* owner = top->parentWidget();
        // Climbs through the parents, across window borders too, because a menu often belongs to a
        // button or to another menu and not to the window directly. A window whose chain does not
        // reach this one is left out.
        while (owner && owner != &window)
            owner = owner->parentWidget();
        if (owner)
            painter.drawPixmap(top->mapToGlobal(QPoint(0, hasTitleBar(*top) ? -kTitleBar : 0)) - origin,
                               framed(*top));
    }
    return picture;
}

// Takes one picture in one language, with a context of its own that is destroyed on return, after
// the file has been written. Returns false when the factory fails, when it gives no window or when
// the file cannot be saved; main counts these and goes on with the next picture.
bool saveShot(const Screenshot& shot, DataModule1& dm, Language language, const QString& workingFolder,
              const QString& outputFolder) {
    // The shop prints in the picture's language: the previews show each print in both.
    print_language::write(dm, language == Language::Arabic ? print_language::Choice::Arabic
                                                           : print_language::Choice::French);
    ShotContext ctx(dm, language, workingFolder);
    QWidget* window = nullptr;
    // A factory that fails is stopped here, so the remaining pictures are still taken.
    const bool made = guarded(nullptr, [&] { window = shot.make(ctx); });
    if (!made || !window)
        return false;
    // Has to come before the wait and the event rounds, as a window is laid out once it is shown.
    // For a main window that its factory has already shown this changes nothing.
    window->show();
    ctx.waitForTheMainWindowsLists();
    // Handling events can post new ones, such as a layout after a resize or the zero timer of
    // THisto, so one pass may not be enough.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // TPassw in French becomes TPassw_fr.png in the output folder.
    const QString file =
        QDir(outputFolder)
            .filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(shot.name), ctx.languageSuffix()));
    const bool saved = withOpenedOver(*window).save(file);
    QTextStream(stdout) << (saved ? "saved " : "FAILED ") << file << '\n';
    window->hide();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    // Must be done before QApplication is built, since it chooses its platform then. A value
    // already set is respected, so the run can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlantis Crédit - Versement"));
    useLedgerStyle();
    // Taken from the application and not from argv, because QApplication has removed the options
    // meant for Qt itself. mid(1) drops the program's own name.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: ledger_screenshots OUTPUT_FOLDER [WINDOW...]\n";
        // 2 stands for a wrong call; 1 for a demo database that could not be made or at least one
        // failed picture; 0 for a run without failures.
        return 2;
    }
    // Takes the folder off the list, so that what is left in args is the window names alone. An
    // empty rest means all the windows.
    const QString outputFolder = args.takeFirst();
    QDir().mkpath(outputFolder);
    ConsoleDialogs dialogs;
    // Installed before the demo database is made, so that a message from that stage already goes
    // to the console.
    Dialogs::install(&dialogs);

    // Declared before dm so that it is destroyed after it: the data module goes first, and the
    // folder holding its database is removed afterwards.
    QTemporaryDir temporary;
    const QString folder = withTrailingSeparator(temporary.path());
    DataModule1 dm;
    try {
        // A throw-away demo installation: its passwords protect nothing.
        createWorkingFolder(folder, QStringLiteral("DEMO1"), QStringLiteral("1234"));
        // The order is fixed: the folder must exist before its settings can be loaded, and the
        // module has its settings before it opens the folder. The demo data comes last, through
        // the opened module.
        dm.setSettings(InstallationSettings::load(InstallationSettings::fileFor(folder)));
        dm.DataModuleCreate(folder);
        fillDemoDatabase(dm);
    } catch (const fb::Error& e) {
        QTextStream(stderr) << "cannot make the demo database: " << e.text() << '\n';
        return 1;
    }
    QDir::setCurrent(folder);

    int failures = 0;
    for (const Screenshot& shot : screenshotList()) {
        // The names must match exactly, capitals included.
        if (!args.isEmpty() && !args.contains(QString::fromLatin1(shot.name)))
            continue;
        for (Language language : {Language::French, Language::Arabic})
            if (!saveShot(shot, dm, language, folder, outputFolder))
                ++failures;
    }
    // The object installed above is a local of main, so it is withdrawn before it goes out of
    // scope.
    Dialogs::install(nullptr);
    return failures == 0 ? 0 : 1;
}
