// Pictures of the windows in French and in Arabic, over a small demo database.
//   ledger_screenshots OUTPUT_FOLDER [WINDOW...]   saves <Window>_fr.png and <Window>_ar.png
// Runs offscreen (QT_QPA_PLATFORM=offscreen) in a temporary working folder that is removed afterwards.
//
// To add a window: one line in screenshotList() below. Its factory builds the window, not shown and
// not executed (no exec()): the command shows it, lets it lay out and grabs it. Build it through
// ctx.make<W>(...) so it is deleted after the picture; ctx.mainWindow() gives the main window, logged
// in as ADMIN in the picture's language, with its datasets open and the first tiers selected.
#include "app/login_window.h"
#include "app/splash_window.h"
#include "data/action_log.h"
#include "data/data_module.h"
#include "data/installation_settings.h"
#include "data/options.h"
#include "data/working_folder.h"
#include "db/database_creator.h"
#include "db/upgrade_steps.h"
#include "entry/entry_windows.h"
#include "ledger/TMenu_principale.h"
#include "platform/amount_box.h"
#include "platform/dialogs.h"
#include "platform/firebird/fb_error.h"
#include "platform/language.h"
#include "tiers/TFclient.h"
#include "tiers/TFclient_modifier.h"
#include "tiers/TFtier_globale.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace {

// What a window of a picture may need.
class ShotContext {
public:
    ShotContext(DataModule1& dm, Language language, QString workingFolder)
        : dm(dm), language(language), workingFolder(std::move(workingFolder)) {}
    ~ShotContext() {
        // Windows first, newest first, the main window last: dialogs may refer to it.
        while (!owned_.empty())
            owned_.pop_back();
        main_.reset();
    }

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
        auto window = std::make_unique<W>(std::forward<Args>(args)...);
        W* raw = window.get();
        owned_.push_back(std::move(window));
        return raw;
    }

    TMenu_principale& mainWindow() {
        if (!main_) {
            main_ = std::make_unique<TMenu_principale>(dm);
            main_->setWorkingFolder(workingFolder);
            main_->setWritingMarker(language == Language::Arabic ? language_option::kArabicWriting
                                                                 : language_option::kFrenchWriting);
            main_->setInterfaceLanguage(language);
            main_->setCurrentUser(QStringLiteral("ADMIN"));
            main_->openDatasets();
        }
        return *main_;
    }

private:
    std::vector<std::unique_ptr<QWidget>> owned_;
    std::unique_ptr<TMenu_principale> main_;
};

struct Screenshot {
    const char* name;
    std::function<QWidget*(ShotContext&)> make;
};

// The windows, in the order they are pictured. Add yours here.
std::vector<Screenshot> screenshotList() {
    return {
        {"TSplash", [](ShotContext& ctx) { return ctx.make<TSplash>(); }},
        {"TPassw",
         [](ShotContext& ctx) {
             writeString(ctx.dm, language_option::kInterfaceKey, ctx.interfaceOption());
             writeString(ctx.dm, language_option::kWritingKey,
                         ctx.language == Language::Arabic ? language_option::kArabicWriting
                                                          : language_option::kFrenchWriting);
             return ctx.make<TPassw>(ctx.dm, nullptr);
         }},
        {"TMenu_principale", [](ShotContext& ctx) -> QWidget* { return &ctx.mainWindow(); }},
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
    };
}

// ---- the demo database ----

int lastKey(DataModule1& dm, const QString& table, const QString& key) {
    return dm.connection()
        .query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, table))
        .values.front()[0]
        .toInt();
}

int addFamily(DataModule1& dm, const QString& code, const QString& name) {
    dm.callProcedure(QStringLiteral("FAMILLE_TIERS_IU"), {QVariant(), code, name});
    return lastKey(dm, QStringLiteral("FAMILLE_TIERS"), QStringLiteral("CLE_FAMILLE_TIERS"));
}

int addTiers(DataModule1& dm, const QString& number, const QString& name, const QString& type,
             const QString& phone, double maxCredit, int family, const QString& observation = {}) {
    dm.callProcedure(QStringLiteral("TIERS_INS"),
                     {QVariant(), number, name, phone, maxCredit, 0.0, observation, QVariant(),
                      QStringLiteral("0"), type, QStringLiteral("1"), QVariant(), QVariant(), family});
    return lastKey(dm, QStringLiteral("TIERS"), QStringLiteral("NUM_CLIENT_AUTO"));
}

void addEntry(DataModule1& dm, int tiers, const QString& tiersType, const QString& kind, double amount,
              const QDate& date, const QString& observation, const QString& mode, const QString& remark) {
    const bool credit = kind == entry_kind::kCredit;
    dm.callProcedure(QStringLiteral("CREDIT_INS"),
                     {QVariant(), tiers, credit ? amount : 0.0, date, observation, 1, QStringLiteral("ADMIN"),
                      QTime(9, 30).addSecs(tiers * 600 + int(amount) % 3600), credit ? 0.0 : amount, kind,
                      tiersType, QStringLiteral("1"), QVariant(), QVariant(), mode, QVariant(), remark});
}

void fillDemoDatabase(DataModule1& dm) {
    const QDate today = QDate::currentDate();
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
        addEntry(dm, key, type, entry_kind::kCredit, 12500.0 * n, today.addDays(-40 + n),
                 client ? QStringLiteral("Marchandise") : QStringLiteral("Achat stock"),
                 QStringLiteral("Espèce"), QStringLiteral("Bon n° %1").arg(100 + n));
        addEntry(dm, key, type, entry_kind::kCredit, 3250.75 * n, today.addDays(-12 + n),
                 QStringLiteral("مواد غذائية"), QStringLiteral("Espèce"), QString());
        addEntry(dm, key, type, entry_kind::kPayment, 8000.0 * n, today.addDays(-5 + n / 2),
                 QStringLiteral("Versement"), n % 2 ? QStringLiteral("Chèque") : QStringLiteral("Espèce"),
                 QString());
        if (n % 2 == 0)
            addEntry(dm, key, type, entry_kind::kPayment, 1500.0, today, QStringLiteral("تسديد جزئي"),
                     QStringLiteral("Espèce"), QString());
        writeLogRow(dm, QStringLiteral("ADMIN"),
                    {action_text::kNewTiers, QString::fromUtf8(t.name), QString()});
        writeLogRow(dm, QStringLiteral("ADMIN"),
                    {action_text::kNewCredit, QString::fromUtf8(t.name), entry_kind::kCredit});
    }

    for (const auto& [label, text] :
         {std::pair{"Marchandise", "Achat de marchandise à crédit"},
          std::pair{"مواد غذائية", "شراء مواد غذائية بالدين"}, std::pair{"Gaz", "Bouteilles de gaz"}})
        dm.callProcedure(QStringLiteral("BIB_OBSERVATION_CREDIT_INS"),
                         {QVariant(), QString::fromUtf8(label), QString::fromUtf8(text)});
    for (const auto& [label, text] :
         {std::pair{"Espèce", "Versement en espèces"}, std::pair{"صك", "تسديد بصك بنكي"}})
        dm.callProcedure(QStringLiteral("BIB_OBSERVATION_VERSEMENT_INS"),
                         {QVariant(), QString::fromUtf8(label), QString::fromUtf8(text)});

    dm.callProcedure(
        QStringLiteral("ENTETE_ENTREPRISE_INS"),
        {QVariant(), QStringLiteral("Alimentation Générale Orlantis"),
         QStringLiteral("مواد غذائية عامة أورلانتيس"), QStringLiteral("12, rue Didouche Mourad, Alger"),
         QStringLiteral("021 63 00 00"), QStringLiteral("0550 00 11 22"), QStringLiteral("021 63 00 01"),
         QStringLiteral("Alger"), QStringLiteral("16/00-1234567B22"), QStringLiteral("000216012345678"),
         QStringLiteral("001216012345678"), QStringLiteral("16012345678"), QStringLiteral("Benmoussa Yacine"),
         QStringLiteral("Le gérant"), QString()});
    dm.connection().execute(QStringLiteral("EXECUTE PROCEDURE UTILISATEUR_IU(NULL, 'VENDEUR', 'DEMO2')"));
    hashClearPasswords(dm.connection());
}

// Errors go to the console instead of a box: nothing may wait for a click here.
class ConsoleDialogs : public Dialogs {
public:
    void information(QWidget*, const QString& text) override { say("information", text); }
    void warning(QWidget*, const QString& text) override { say("warning", text); }
    bool question(QWidget*, const QString& text, Title) override {
        say("question", text);
        return false;
    }
    void yesOnly(QWidget*, const QString& text) override { say("message", text); }
    void error(QWidget*, const QString& text) override { say("error", text); }
    QString password(QWidget*, const QString& title, const QString&) override {
        say("password prompt", title);
        return {};
    }

private:
    static void say(const char* kind, const QString& text) {
        QTextStream(stderr) << kind << ": " << text << '\n';
    }
};

bool saveShot(const Screenshot& shot, DataModule1& dm, Language language, const QString& workingFolder,
              const QString& outputFolder) {
    ShotContext ctx(dm, language, workingFolder);
    QWidget* window = nullptr;
    const bool made = guarded(nullptr, [&] { window = shot.make(ctx); });
    if (!made || !window)
        return false;
    window->show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    const QString file =
        QDir(outputFolder)
            .filePath(QStringLiteral("%1_%2.png").arg(QString::fromLatin1(shot.name), ctx.languageSuffix()));
    const bool saved = window->grab().save(file);
    QTextStream(stdout) << (saved ? "saved " : "FAILED ") << file << '\n';
    window->hide();
    return saved;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: ledger_screenshots OUTPUT_FOLDER [WINDOW...]\n";
        return 2;
    }
    const QString outputFolder = args.takeFirst();
    QDir().mkpath(outputFolder);
    ConsoleDialogs dialogs;
    Dialogs::install(&dialogs);

    QTemporaryDir temporary;
    const QString folder = withTrailingSeparator(temporary.path());
    DataModule1 dm;
    try {
        // A throw-away demo installation: its passwords protect nothing.
        createWorkingFolder(folder, QStringLiteral("DEMO1"), QStringLiteral("1234"));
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
        if (!args.isEmpty() && !args.contains(QString::fromLatin1(shot.name)))
            continue;
        for (Language language : {Language::French, Language::Arabic})
            if (!saveShot(shot, dm, language, folder, outputFolder))
                ++failures;
    }
    Dialogs::install(nullptr);
    return failures == 0 ? 0 : 1;
}
