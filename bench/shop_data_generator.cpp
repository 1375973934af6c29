/*
 * Fills a new ledger database with five years of made-up shop books, ending on the current date.
 * The database is created first and its sum and log triggers are switched off; the generator then
 * walks the calendar day by day, writing each day's new tiers before that day's entries, each with
 * its own log row. One random engine feeds the choices, and inserts share large transactions. Once
 * the rows are committed, the file is reattached, the triggers are switched on and the kept sums
 * are built in one pass from the finished entries. The steps depend on this order, since later
 * ones use keys and rows made by earlier ones.
 */
#include "bench/shop_data_generator.h"

#include "data/action_log.h"
#include "data/password_hash.h"
#include "db/database_creator.h"
#include "platform/firebird/fb_connection.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>

namespace {

// pick() gives each element of these lists the same chance, so a repeated entry would come up more
// often. Changing a list's length also changes what the fixed seed draws from it.
const QStringList kFrenchLastNames = {
    "BENALI",   "BOUDIAF", "HAMIDI",   "BELKACEM", "MANSOURI", "SAIDI",     "KACI",     "MEZIANE",
    "CHERIF",   "BOUZID",  "LAHLOU",   "TOUATI",   "BRAHIMI",  "AMRANI",    "ZERROUKI", "HADDAD",
    "BENSALEM", "MEBARKI", "AOUDIA",   "GHERBI",   "KHELIFI",  "DJEBBAR",   "REZGUI",   "OUALI",
    "BENYAHIA", "SLIMANI", "MAHDI",    "TAHAR",    "BOUAZZA",  "FERHAT",    "NAIT",     "CHAOUI",
    "DUBOIS",   "MARTIN",  "BERNARD",  "LEFEBVRE", "MOREAU",   "GARNIER",   "ROUSSEL",  "FONTAINE",
    "BELAID",   "ZITOUNI", "HAMMOUDI", "LARBI",    "BOUKHARI", "MESSAOUDI", "TALEB",    "YAHIAOUI"};
const QStringList kFrenchFirstNames = {
    "MOHAMED", "AHMED",  "KARIM",  "SAMIR", "NADIA", "FATIMA", "AMINE",  "YACINE", "SOFIANE", "LEILA",
    "RACHID",  "MOURAD", "NASSIM", "AMEL",  "SARA",  "OMAR",   "ALI",    "HOCINE", "DJAMEL",  "SALIMA",
    "FARID",   "KAMEL",  "WALID",  "IMANE", "NABIL", "RYAD",   "YOUCEF", "HAKIM",  "ZINEB",   "SAMIA",
    "PIERRE",  "JEAN",   "MARIE",  "LOUIS", "ANNE",  "PAUL",   "LUCAS",  "EMMA",   "HUGO",    "CLARA"};
const QStringList kArabicLastNames = {
    "بن علي", "بوضياف", "حميدي",   "بلقاسم", "منصوري",  "سعيدي",   "قاسي",    "مزيان",  "شريف",   "بوزيد",
    "لحلو",   "تواتي",  "براهيمي", "عمراني", "زروقي",   "حداد",    "بن سالم", "مباركي", "عودية",  "غربي",
    "خليفي",  "جبار",   "رزقي",    "والي",   "بن يحيى", "سليماني", "مهدي",    "طاهر",   "بوعزة",  "فرحات",
    "شاوي",   "بلعيد",  "زيتوني",  "حمودي",  "العربي",  "بوخاري",  "مسعودي",  "طالب",   "يحياوي", "بن عيسى"};
const QStringList kArabicFirstNames = {"محمد",  "أحمد", "كريم", "سمير",  "نادية", "فاطمة", "أمين", "ياسين",
                                       "سفيان", "ليلى", "رشيد", "مراد",  "نسيم",  "أمال",  "سارة", "عمر",
                                       "علي",   "حسين", "جمال", "سليمة", "فريد",  "كمال",  "وليد", "إيمان",
                                       "نبيل",  "رياض", "يوسف", "حكيم",  "زينب",  "سامية"};
const QStringList kTrades = {"EPICERIE", "QUINCAILLERIE", "BOULANGERIE", "CAFE",  "PHARMACIE",
                             "DEPOT",    "GARAGE",        "BOUCHERIE",   "TABAC", "LIBRAIRIE"};
const QStringList kArabicTrades = {"مقهى", "بقالة", "مخبزة", "صيدلية", "مستودع", "جزارة"};

// Holds UTF-8 bytes, as some names are Arabic; writeLibraries() converts both fields with
// fromUtf8, and a Latin-1 conversion would garble them.
struct Family {
    const char* code;
    const char* name;
};
const Family kFamilies[] = {
    {"QRT", "QUARTIER"},       {"VOI", "VOISINS"},       {"GRS", "GROSSISTES"},  {"FRN", "FOURNISSEURS"},
    {"ADM", "ADMINISTRATION"}, {"ECO", "ECOLE"},         {"MOS", "MOSQUEE"},     {"MAR", "MARCHE"},
    {"CHA", "CHANTIER"},       {"TRA", "TRANSPORTEURS"}, {"FAM", "FAMILLE"},     {"AMI", "AMIS"},
    {"CAF", "CAFES"},          {"RES", "RESTAURANTS"},   {"HOP", "HOPITAL"},     {"MAI", "MAIRIE"},
    {"CIT", "حي الأمل"},       {"JAR", "الجيران"},       {"TJR", "تجار الجملة"}, {"SOU", "السوق"}};

// Used twice: each text becomes a library row whose key entries can refer to, and is also copied
// into some credits as free text, cut to 30 characters.
const QStringList kCreditObservations = {"MARCHANDISE", "PRODUITS ALIMENTAIRES", "BOISSONS",  "سلعة",
                                         "مواد غذائية", "PIECES DETACHEES",      "MATERIAUX", "DIVERS"};
const QStringList kPaymentObservations = {"REGLEMENT PARTIEL", "SOLDE",          "ACOMPTE", "دفعة",
                                          "تسديد كلي",         "CHEQUE BANCAIRE"};
// Plain, accented and Arabic texts in mixed case, so the stored remarks are not limited to ASCII.
const QStringList kRemarks = {"Reste à payer",         "Livré",       "À relancer",
                              "PAYE EN DEUX FOIS",     "باقي الحساب", "تم التسليم",
                              "Commande téléphonique", "FIN DE MOIS"};
// The order matters: writeLibraries() skips the first name when it inserts user rows, while
// entries and log rows draw from the whole list.
const QStringList kUsers = {"ADMIN", "KARIM", "SAMIA"};

// Writes in transactions of a few thousand statements: one commit per batch, not per row.
class BatchWriter {
public:
    // Keeps a reference, so the connection must outlive the writer. batchSize counts statements,
    // not entries: an entry takes two, itself and its log row, so 5000 is about 2500 entries.
    BatchWriter(fb::Connection& c, int batchSize) : connection_(c), batchSize_(batchSize) {}

    // Opens a transaction on the first statement after a commit and returns the statement's row,
    // from which callers read RETURNING keys.
    QVector<QVariant> execute(const QString& sql, const QVariantList& params) {
        if (!transaction_)
            transaction_ = std::make_unique<fb::Transaction>(connection_);
        // Taken before the possible commit below, so the statement that fills a batch still hands
        // its key back to the caller.
        QVector<QVariant> row = connection_.execute(sql, params);
        if (++pending_ >= batchSize_)
            flush();
        return row;
    }
    // Commits a batch that is not yet full. The caller has to do this after the last statement,
    // because execute() commits by itself only when the count reaches batchSize_. Returns false
    // when no transaction is open.
    bool flush() {
        if (!transaction_)
            return false;
        transaction_->commit();
        transaction_.reset();
        pending_ = 0;
        return true;
    }

private:
    fb::Connection& connection_;
    int batchSize_;
    int pending_ = 0;
    std::unique_ptr<fb::Transaction> transaction_;
};

// Makes the rows and remembers what later rows need: library keys, tiers keys with their names and
// types, and the two plans that say how much to write on which day. Nothing is read back from the
// database apart from RETURNING values.
class Generator {
public:
    // The seed is fixed, so the same build run with the same size on the same date draws the same
    // values. Adding, removing or reordering a single draw shifts everything drawn after it.
    Generator(fb::Connection& c, const ShopDataSize& size,
              const std::function<void(const ShopDataProgress&)>& p)
        : connection_(c), writer_(c, 5000), size_(size), onProgress_(p), random_(20240611) {}

    // Libraries come first because tiers and entries pick from their keys, and both plans must be
    // ready before the loop. Going by date puts the entries in the table in chronological order.
    void run() {
        const QDate today = QDate::currentDate();
        const QDate start = today.addYears(-5);
        // Plus one to count both ends: from the 1st to the 3rd daysTo() gives 2, but there are 3
        // days to fill. Index days - 1 is therefore today.
        const int days = int(start.daysTo(today)) + 1;
        writeLibraries();
        planTiersCreation(days);
        planEntriesPerDay(start, days);
        progress_.stage = QStringLiteral("tiers, entries and log");
        int nextTiers = 0;
        for (int day = 0; day < days; ++day) {
            const QDate date = start.addDays(day);
            // Stops at the first tiers not yet due, which works because creationDay_ never
            // decreases. Tiers due today are written before writeDay(), so they can receive
            // entries on their first day.
            while (nextTiers < size_.tiers && creationDay_[size_t(nextTiers)] <= day)
                writeTiers(nextTiers++, date, today);
            writeDay(date, entriesPerDay_[size_t(day)], nextTiers);
        }
        while (nextTiers < size_.tiers)
            writeTiers(nextTiers++, today, today);
        // Commits the last, partly filled batch; without it those rows would still be uncommitted
        // when the caller closes the connection.
        writer_.flush();
        report();
    }

    // Tells what the generator is doing after the rows are written.
    void reportStage(const QString& stage) {
        progress_.stage = stage;
        report();
    }

private:
    double uniform() { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); }
    // Gives 0 to n - 1, as the distribution includes both its bounds. n must be at least 1, so
    // pick() needs a list that is not empty.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <class T> const T& pick(const QList<T>& list) { return list[below(int(list.size()))]; }

    void writeLibraries() {
        progress_.stage = QStringLiteral("families and libraries");
        // The keys are kept as the database returns them rather than assumed to run from 1, since
        // tiers and entries store them as references.
        for (const Family& f : kFamilies)
            families_.push_back(
                writer_
                    .execute(QStringLiteral("INSERT INTO FAMILLE_TIERS (COD_FAMI, NOM_FAMILLE_TIERS) "
                                            "VALUES (?, ?) RETURNING CLE_FAMILLE_TIERS"),
                             {QString::fromUtf8(f.code), QString::fromUtf8(f.name)})
                    .value(0)
                    .toInt());
        for (const QString& o : kCreditObservations)
            creditObservations_.push_back(
                writer_
                    .execute(
                        QStringLiteral("INSERT INTO BIB_OBSERVATION_CREDIT (OBSERVATION1_CREDIT, "
                                       "OBSERVATION2_CREDIT) VALUES (?, ?) RETURNING CLE_OBSERVATION_CREDIT"),
                        {o, o + QStringLiteral(" - détail")})
                    .value(0)
                    .toInt());
        for (const QString& o : kPaymentObservations)
            paymentObservations_.push_back(
                writer_
                    .execute(QStringLiteral(
                                 "INSERT INTO BIB_OBSERVATION_VERSEMENT (OBSERVATION1_VERSEMENT, "
                                 "OBSERVATION2_VERSEMENT) VALUES (?, ?) RETURNING CLE_OBSERVATION_VERSEMENT"),
                             {o, o + QStringLiteral(" - détail")})
                    .value(0)
                    .toInt());
        writer_.execute(
            QStringLiteral("INSERT INTO ENTETE_ENTREPRISE (LIBELLE_ENTREPRISE, ADRESSE_ENTREPRISE, "
                           "TEL_ENTREPRISE, WILAYA_ENTREPRISE) VALUES (?, ?, ?, ?)"),
            {QStringLiteral("SUPERETTE EL AMEL"), QStringLiteral("12 RUE DES FRERES BOUADOU"),
             QStringLiteral("021 45 67 89"), QStringLiteral("ALGER")});
        // Ends the batch here because the user rows below go straight to the connection, outside
        // the writer's transaction.
        writer_.flush();
        for (const QString& user : kUsers.mid(1))
            connection_.execute(QStringLiteral("INSERT INTO UTILISATEUR (NOM_USER, MOT_PASS) VALUES (?, ?)"),
                                {user, password_hash::hash(user.left(3) + QStringLiteral("12"))});
    }

    // A third of the tiers were there when the shop started keeping its books; the rest arrive over the
    // years.
    void planTiersCreation(int days) {
        // The result is in ascending order, as run() requires. With 1000 tiers, indexes 0 to 299
        // get day 0; index 650 has share 0.65, and 0.35 / 0.7 puts it about halfway through the
        // period. The share stays below 1, so no day falls past the last.
        creationDay_.resize(size_t(size_.tiers));
        for (int i = 0; i < size_.tiers; ++i) {
            const double share = double(i) / std::max(1, size_.tiers);
            creationDay_[size_t(i)] = share < 0.3 ? 0 : int((share - 0.3) / 0.7 * (days - 1));
        }
    }

    // Busier towards the end of the week, quiet on Fridays; the whole count spread over the days.
    void planEntriesPerDay(const QDate& start, int days) {
        std::vector<double> weight(static_cast<size_t>(days));
        double total = 0;
        for (int d = 0; d < days; ++d) {
            const int dow = start.addDays(d).dayOfWeek();
            // Relative weights, made into shares by dividing by their total. A full week weighs
            // 6.5, so a Friday gets about 3% of its entries and a Thursday 20%.
            weight[size_t(d)] = dow == Qt::Friday ? 0.2 : dow == Qt::Thursday ? 1.3 : 1.0;
            total += weight[size_t(d)];
        }
        entriesPerDay_.assign(size_t(days), 0);
        double carried = 0;
        int written = 0;
        for (int d = 0; d < days; ++d) {
            // Carries the fractions forward instead of rounding each day alone, which could lose
            // or add many entries over the years. For 10 entries on 4 days of equal weight,
            // carried goes 2.5, 5, 7.5 and the days get 2, 3, 2.
            carried += weight[size_t(d)] / total * size_.entries;
            // The last day takes whatever is left, 3 in that example, so the plan adds up to
            // size_.entries despite floating-point error.
            const int n = d == days - 1 ? size_.entries - written : int(carried) - written;
            entriesPerDay_[size_t(d)] = std::max(0, n);
            written += entriesPerDay_[size_t(d)];
        }
    }

    QString frenchName() {
        QString name = pick(kFrenchLastNames) + ' ' + pick(kFrenchFirstNames);
        // One draw decides the form, so a name gets a second first name (25%) or a trade in front
        // (10%), not both; the other 65% stay plain.
        const double u = uniform();
        if (u < 0.25)
            name += ' ' + pick(kFrenchFirstNames);
        else if (u < 0.35)
            name = pick(kTrades) + ' ' + name;
        return name;
    }
    QString arabicName() {
        QString name = pick(kArabicLastNames) + ' ' + pick(kArabicFirstNames);
        // The same scheme as frenchName(), with 7% rather than 10% given a trade.
        const double u = uniform();
        if (u < 0.25)
            name += QStringLiteral(" بن ") + pick(kArabicFirstNames);
        else if (u < 0.32)
            name = pick(kArabicTrades) + ' ' + name;
        return name;
    }
    QString phone() {
        static const char* prefixes[] = {"05", "06", "07", "021", "023"};
        // The bound 5 has to match the number of prefixes. The loop then pads to ten digits: "05"
        // receives eight more, "021" seven.
        QString p = QString::fromLatin1(prefixes[below(5)]);
        while (p.size() < 10)
            p += QChar('0' + below(10));
        return p;
    }

    // date is the day the tiers joins the books and dates its log row; today is the real current
    // day, used for the payment deadline.
    void writeTiers(int index, const QDate& date, const QDate& today) {
        const bool supplier = uniform() < 0.1;
        const QString type = supplier ? QStringLiteral("FOURNISSEUR") : QStringLiteral("CLIENT");
        // Names are kept in upper case, as the tiers windows store them.
        const QString name = (uniform() < 0.55 ? frenchName() : arabicName()).toUpper().left(60);
        const bool hasDueDate = uniform() < 0.4;
        // Spread around today, not around the creation date: draws 0 to 269 give 90 days ago to
        // 179 days ahead, so about a third of the deadlines have already passed.
        const QVariant dueDate = hasDueDate ? QVariant(today.addDays(below(270) - 90)) : QVariant();
        // About 30% of the tiers have no family, stored as 0 and not as NULL.
        const int family = uniform() < 0.7 ? families_[size_t(below(int(families_.size())))] : 0;
        const QVariant second = uniform() < 0.2 ? QVariant(phone()) : QVariant();
        const QVariant fax = uniform() < 0.03 ? QVariant(phone()) : QVariant();
        // The customer number is the type's letter and the index plus one on six digits: index 0
        // gives C000001 or F000001. Both types share one count, so a number is not reused under
        // the other letter.
        const int key =
            writer_
                .execute(QStringLiteral("INSERT INTO TIERS (NUM_CLIENT, NOM_PRENOM, TELEPHONE, SOLDE_MAX, "
                                        "DATE_LIMITE_REGLEMENT, CHOIX_DATE_LIMITE, TYPE_TIERS, TELEPHONE2, "
                                        "FAX, CLE_FAMILLE_TIERS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                                        "RETURNING NUM_CLIENT_AUTO"),
                         {QStringLiteral("%1%2").arg(supplier ? 'F' : 'C').arg(index + 1, 6, 10, QChar('0')),
                          name, phone(), double((1 + below(20)) * 5000), dueDate,
                          hasDueDate ? QStringLiteral("1") : QStringLiteral("0"), type, second, fax, family})
                .value(0)
                .toInt();
        // Appended in creation order, which writeDay() relies on to favour the oldest tiers.
        tiers_.push_back({key, name, type});
        writeLog(action_text::kNewTiers, name, {}, date, QTime(8, 0).addSecs(below(11 * 3600)));
        ++progress_.tiers;
    }

    // Stands in for the log triggers, which are inactive during the run, and lets a row carry its
    // simulated date. An empty kind is stored as NULL, as for a new tiers.
    void writeLog(const QString& action, const QString& tiersName, const QString& kind, const QDate& date,
                  const QTime& time) {
        writer_.execute(
            QStringLiteral("INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, DATE_ACTION, TIME_ACTION, "
                           "NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION) VALUES (?, ?, ?, ?, ?, ?)"),
            {action, date, time, pick(kUsers), tiersName, kind.isEmpty() ? QVariant() : QVariant(kind)});
        // Each tiers and each entry writes one log row, so progress is reported once per 20,000 of
        // the two together.
        if (++progress_.logRows % 20000 == 0)
            report();
    }

    double amount() {
        // Mostly small amounts, some large ones; whole dinars, now and then with centimes.
        const double raw = std::exp(std::normal_distribution<double>(7.6, 1.1)(random_));
        double a = std::max(50.0, std::round(raw / 10.0) * 10.0);
        if (uniform() < 0.1)
            a += 0.5;
        return a;
    }

    void writeDay(const QDate& date, int count, int tiersKnown) {
        // Happens only when no tiers were asked for, since the first one is created on day 0; the
        // day's entries are then not written.
        if (tiersKnown == 0)
            return;
        std::vector<int> seconds(static_cast<size_t>(count));
        for (int& s : seconds)
            s = 8 * 3600 + below(12 * 3600);
        // Times run from 08:00:00 to 19:59:59; sorting them makes the day's rows go in by time as
        // well as by date.
        std::sort(seconds.begin(), seconds.end());
        for (int i = 0; i < count; ++i) {
            // The oldest tiers buy most: index = known * u^2.
            const double u = uniform();
            // Squaring u crowds the draws towards 0: with 1000 tiers known, u = 0.5 gives index
            // 250, so half the entries go to the oldest quarter. The min keeps the index inside
            // the list should the product reach tiersKnown.
            const auto& t = tiers_[size_t(std::min(tiersKnown - 1, int(tiersKnown * u * u)))];
            const bool credit = uniform() < 0.6;
            const double a = amount();
            const QTime time = QTime(0, 0).addSecs(seconds[size_t(i)]);
            const double mode = uniform();
            const QString piece = credit
                                      ? (mode < 0.85 ? QStringLiteral("A TERME") : QStringLiteral("ESPECE"))
                                      : (mode < 0.75   ? QStringLiteral("ESPECE")
                                         : mode < 0.93 ? QStringLiteral("CHEQUE")
                                                       : QStringLiteral("VIREMENT"));
            // Only payments can be a CHEQUE or VIREMENT, so credits keep a NULL number; the others
            // get seven digits.
            const QVariant pieceNumber =
                piece == QLatin1String("CHEQUE") || piece == QLatin1String("VIREMENT")
                    ? QVariant(QString::number(1000000 + below(9000000)))
                    : QVariant();
            // A single draw serves both kinds. At most one of the two library keys below is set,
            // the one matching the entry's kind, and the other stays NULL.
            const bool observed = uniform() < 0.25;
            const QVariant creditObservation =
                credit && observed
                    ? QVariant(creditObservations_[size_t(below(int(creditObservations_.size())))])
                    : QVariant();
            const QVariant paymentObservation =
                !credit && observed
                    ? QVariant(paymentObservations_[size_t(below(int(paymentObservations_.size())))])
                    : QVariant();
            const QVariant observationText =
                uniform() < 0.2
                    ? QVariant((credit ? pick(kCreditObservations) : pick(kPaymentObservations)).left(30))
                    : QVariant();
            const QVariant remark = uniform() < 0.3 ? QVariant(pick(kRemarks)) : QVariant();
            const QString user = pick(kUsers);
            const QString kind = credit ? entry_kind::kCredit : entry_kind::kPayment;
            // The amount goes in one column and 0.0, not NULL, in the other: in SQL a difference
            // with a NULL is NULL, and the totals made at the end sum and count SOMME_CREDIT -
            // SOMME_VSERMENT.
            writer_.execute(
                QStringLiteral("INSERT INTO CREDIT (NUM_CLIENT_AUTO, SOMME_CREDIT, DATE_CREDIT, "
                               "OBSERVATION_CREDIT, NOM_USER, TIME_CREDIT, SOMME_VSERMENT, TYPE_VERSEMENT, "
                               "TYPE_TIERS, CLE_OBSERVATION_CREDIT, CLE_OBSERVATION_VERSEMENT, TYPE_PIECE, "
                               "NUM_PIECE, REMARQUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {t.key, credit ? a : 0.0, date, observationText, user, time, credit ? 0.0 : a, kind, t.type,
                 creditObservation, paymentObservation, piece, pieceNumber, remark});
            ++progress_.entries;
            writeLog(credit ? action_text::kNewCredit : action_text::kNewPayment, t.name, kind, date, time);
        }
    }

    void report() {
        // The callback may be empty; the generator then works without reporting.
        if (onProgress_)
            onProgress_(progress_);
    }

    // What an entry and its log row repeat about their tiers, held in memory so that no query is
    // needed per entry.
    struct TiersRow {
        int key;
        QString name;
        QString type;
    };
    fb::Connection& connection_;
    BatchWriter writer_;
    ShopDataSize size_;
    std::function<void(const ShopDataProgress&)> onProgress_;
    ShopDataProgress progress_;
    std::mt19937_64 random_;
    std::vector<int> families_, creditObservations_, paymentObservations_;
    // creationDay_ is indexed by tiers and entriesPerDay_ by day; both count days from the start
    // date, 0 being the first.
    std::vector<int> creationDay_, entriesPerDay_;
    std::vector<TiersRow> tiers_;
};

} // namespace

// Sets up the database around the generator's run. The same settings object serves all three
// openings, so forcedWrites stays off through the rebuilds and is turned on only for the last one.
void generateShopData(const QString& file, const QString& adminPassword, const ShopDataSize& size,
                      const std::function<void(const ShopDataProgress&)>& progress) {
    createLedgerDatabase(file, adminPassword);
    fb::Connection connection;
    fb::ConnectionSettings settings;
    settings.database = QFileInfo(file).absoluteFilePath();
    // A file being made needs no write to wait for the disk: on a busy disk those waits were most of
    // the time (S: 67 s, 8 s of it working). Its writes wait again once it is made, as a shop's do.
    settings.forcedWrites = false;
    connection.open(settings);
    // The sums kept for statistics, long lists and the totals are made once from all the entries at
    // the end: appending millions of rows of differences one entry at a time, then folding them,
    // takes longer and leaves millions of deleted rows for the first reader to collect.
    // The log rows of generated books are generated too: the database's own log triggers stay off.
    const QStringList keptSumsTriggers = {
        QStringLiteral("CREDIT_SUMS_AIUD"),     QStringLiteral("CREDIT_TIERS_SUMS_AIUD"),
        QStringLiteral("CREDIT_TOTALS_AIUD"),   QStringLiteral("CREDIT_LATE_MARKS_AIUD"),
        QStringLiteral("CREDIT_LOG_AIUD"),      QStringLiteral("TIERS_LOG_AIUD"),
        QStringLiteral("UTILISATEUR_LOG_AIUD"), QStringLiteral("ENTETE_ENTREPRISE_LOG_AIUD")};
    // Must come before the first generated row. The same list switches the triggers back on later,
    // so a trigger added to it is handled at both ends.
    for (const QString& trigger : keptSumsTriggers)
        connection.executeScript(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(trigger));
    // Lives until the function ends, past the closing of the connection below. That works because
    // run() has committed its last batch and only reportStage() is called afterwards, which
    // touches no database.
    Generator generator(connection, size, progress);
    generator.run();
    // Attached again: the generator's prepared statements would keep CREDIT in use.
    connection.close();
    connection.open(settings);
    for (const QString& trigger : keptSumsTriggers)
        connection.executeScript(QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(trigger));
    generator.reportStage(QStringLiteral("kept sums"));
    // Needs the complete set of entries: with the triggers off, none of them was added to the kept
    // sums as it was inserted.
    connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_SUMS_REBUILD"));
    // The late figures after the kept sums they are made for.
    connection.execute(QStringLiteral("EXECUTE PROCEDURE CREDIT_LATE_FIGURES_REBUILD"));
    // The running totals: one row per type, as a fold leaves them.
    connection.execute(QStringLiteral(
        "INSERT INTO CREDIT_TOTALS (CLE_CREDIT_TOTALS, TYPE_TIERS, SUM_C, N_C, SUM_V, N_V, SUM_T, N_T) "
        "SELECT NEXT VALUE FOR GEN_CREDIT_TOTALS, G.* FROM (SELECT TYPE_TIERS, "
        "SUM(CAST(COALESCE(SOMME_CREDIT, 0) AS NUMERIC(18, 4))), COUNT(SOMME_CREDIT), "
        "SUM(CAST(COALESCE(SOMME_VSERMENT, 0) AS NUMERIC(18, 4))), COUNT(SOMME_VSERMENT), "
        "SUM(CAST(COALESCE(SOMME_CREDIT - SOMME_VSERMENT, 0) AS NUMERIC(18, 4))), "
        "COUNT(SOMME_CREDIT - SOMME_VSERMENT) FROM CREDIT GROUP BY TYPE_TIERS) "
        "G (TYPE_TIERS, SUM_C, N_C, SUM_V, N_V, SUM_T, N_T)"));
    connection.close();
    // Forced writes are a lasting property of a Firebird database, so this last opening does no
    // other work than to put the setting back before the file is used.
    settings.forcedWrites = true;
    connection.open(settings);
    connection.close();
}
